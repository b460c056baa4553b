// The UTF-8 entry into the engine: the fields decoded into one fixed buffer,
// the country code put in the engine's form, DecideAddress, and the line and
// the name encoded into the caller's buffers.
#include "address/utf8_entry.h"

#include <cstring>
#include <span>
#include <string_view>

#include "address/country_codes.h"
#include "address/countries.h"
#include "address/decisions.h"
#include "utf8_fields.h"

namespace {

// Resets the outputs but keeps the caller's pointers and sizes. It must cope with null or
// zero-sized buffers, since Fail also runs for those arguments.
void Clear(AddressUtf8Result& r) {
  if (r.line != nullptr && r.line_size > 0) r.line[0] = 0;
  if (r.country_name != nullptr && r.country_name_size > 0) r.country_name[0] = 0;
  r.line_length = 0;
  r.country_name_length = 0;
  r.slice_start = 0;
  r.slice_length = 0;
  r.format_id = 0;
  r.unknown_country = false;
  r.bad_field = -1;
}

int Fail(AddressUtf8Result& r, int status) {
  Clear(r);
  return status;
}

std::string_view View(const AddressUtf8Text& t) {
  return t.size == 0 ? std::string_view() : std::string_view(t.data, t.size);
}

}  // namespace

extern "C" int NormalizeAddressUtf8(const AddressUtf8Fields* fields,
                                    const AddressUtf8Options* options,
                                    AddressUtf8Result* result) {
  // A null result has to be caught before the other checks, because Fail writes through it.
  if (result == nullptr) return kAddressUtf8BadArgument;
  if (fields == nullptr || result->line == nullptr || result->country_name == nullptr) {
    return Fail(*result, kAddressUtf8BadArgument);
  }
  const AddressUtf8Text* texts[5] = {&fields->street, &fields->city, &fields->state,
                                     &fields->zip, &fields->country};
  for (const AddressUtf8Text* t : texts) {
    // Null data is accepted only with size 0, where View turns it into an empty field.
    if (t->data == nullptr && t->size != 0) return Fail(*result, kAddressUtf8BadArgument);
  }

  // The five fields back to back, each with its terminator.
  char16_t units[kAddressUtf8FieldUnits];
  std::size_t offsets[5];
  std::size_t lengths[5];
  std::size_t used = 0;
  for (int i = 0; i < 5; ++i) {
    // Each field gets what the earlier ones left: "Main" at offset 0 uses 4 units and a
    // terminator, so the next field starts at 5.
    const std::span<char16_t> room(units + used, kAddressUtf8FieldUnits - used);
    switch (addr::text::DecodeUtf8Field(View(*texts[i]), room, lengths[i])) {
      case addr::text::FieldStatus::kOk:
        break;
      case addr::text::FieldStatus::kInvalid:
        // Clear sets bad_field to -1, so the index has to be stored after it.
        Clear(*result);
        result->bad_field = i;
        return kAddressUtf8InvalidText;
      case addr::text::FieldStatus::kTooLong:
        return Fail(*result, kAddressUtf8FieldsTooLong);
    }
    offsets[i] = used;
    used += lengths[i] + 1;
  }
  // The code is rewritten in place, and the returned length says where its new terminator goes.
  // This changes only the decoded copy, not the caller's text.
  char16_t* const country = units + offsets[4];
  country[addr::CanonicalCountryCode({country, lengths[4]}, country)] = 0;

  addr::DecisionOptions o;
  if (options != nullptr) {
    o.language = options->language;
    o.default_language = options->default_language;
    o.second_language = options->second_language;
    o.english = options->english;
  }
  char16_t line[kComposedLineUnits];
  char16_t name[kCountryNameUnits];
  const addr::Decisions d = addr::DecideAddress(
      {units + offsets[0], units + offsets[1], units + offsets[2], units + offsets[3], country}, o,
      line, name);

  std::size_t line_bytes = 0;
  std::size_t name_bytes = 0;
  // The line is written before the name is tried. If the name then does not fit, Fail empties the
  // line again, so the caller never sees half a result.
  if (!addr::text::EncodeUtf8(std::u16string_view(line), {result->line, result->line_size},
                              line_bytes) ||
      !addr::text::EncodeUtf8(std::u16string_view(name),
                              {result->country_name, result->country_name_size}, name_bytes)) {
    return Fail(*result, kAddressUtf8BufferTooSmall);
  }
  // These lengths count UTF-8 bytes, while the slice below counts UTF-16 units of the street.
  result->line_length = line_bytes;
  result->country_name_length = name_bytes;
  result->slice_start = d.slice.start;
  result->slice_length = d.slice.length;
  result->format_id = d.format_id;
  // An empty country counts as known in DecideAddress, so it is not reported here.
  result->unknown_country = !d.known_country;
  result->bad_field = -1;
  return kAddressUtf8Ok;
}
