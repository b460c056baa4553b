// Country names, the country decision and the format decision on arbitrary
// names, codes and language numbers.  Every output buffer is a heap block of
// exactly the documented size, so a write past it is caught.
#include <cstdint>
#include <memory>
#include <string>

#include "address/countries.h"
#include "fuzz_input.h"

namespace {

constexpr int kLanguageFlags = 64;

// Two letters make a code that is valid often enough to reach the tables;
// other picks give empty, lower-case, one-unit or overlong codes.
std::u16string Code(fuzz::Input& in) {
  const uint8_t kind = in.Byte() % 8;
  if (kind == 0) return in.Utf16(4);
  if (kind == 1) return u"";
  const char16_t base = kind == 2 ? u'a' : u'A';
  std::u16string code;
  code.push_back(static_cast<char16_t>(base + in.Byte() % 26));
  if (kind != 3) code.push_back(static_cast<char16_t>(base + in.Byte() % 26));
  if (kind == 4) code.push_back(static_cast<char16_t>(u'A' + in.Byte() % 26));
  return code;
}

std::unique_ptr<char16_t[]> NameBuffer() {
  return std::make_unique<char16_t[]>(kCountryNameUnits);  // value-initialised: cleared
}

bool Terminated(const char16_t* out) { return out[kCountryNameUnits - 1] == 0; }

std::u16string Text(const char16_t* out) {
  std::u16string s;
  for (int i = 0; i < kCountryNameUnits && out[i] != 0; ++i) s.push_back(out[i]);
  return s;
}

// Every name the tables hand out must be found again by the name lookup.
void CheckNameIsKnown(const std::u16string& name) {
  if (name.empty()) return;
  int index = -1;
  auto languages = std::make_unique<bool[]>(kLanguageFlags);
  if (!GetCtryCodeByCtryName(name.c_str(), index, languages.get())) __builtin_trap();
  if (index < 0 || index >= kCountryCount) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const std::u16string code = Code(in);
  const int language = in.Int(-3, 70);
  const int default_language = in.Int(-3, 70);
  const int identifier = in.Int(-1, 0x0900);
  const short raw_index = static_cast<short>(in.Int(-40000, 40000));
  const bool english = in.Byte() & 1;
  const std::u16string first = in.Utf16(), second = in.Utf16();
  const std::u16string name = in.Utf16();
  const std::u16string third = in.RestUtf16();

  // Lookup by name: the index is a table row or untouched.
  {
    int index = -7;
    auto languages = std::make_unique<bool[]>(kLanguageFlags);
    const bool found = GetCtryCodeByCtryName(name.c_str(), index, languages.get());
    if (found && (index < 0 || index >= kCountryCount)) __builtin_trap();
    if (!found && index != -7) __builtin_trap();
    int plain = -7;
    if (GetCtryCodeByCtryName(name.c_str(), plain, nullptr) != found) __builtin_trap();
    if (found && plain != index) __builtin_trap();
  }

  // Name by language.
  {
    auto out = NameBuffer();
    GetCountryNameByLang(out.get(), code.c_str(), language);
    if (!Terminated(out.get())) __builtin_trap();
    if (GetCountryCodeIndex(code.c_str()) < 0 && out[0] != 0) __builtin_trap();
    CheckNameIsKnown(Text(out.get()));
  }

  // Language mappings stay inside the recognizer's numbering.
  const int mapped = MappingLang(identifier);
  if (mapped < -1 || mapped >= kLanguageFlags) __builtin_trap();
  const int own = GetLanguageByCtryCode(raw_index);
  if (own < -1 || own >= kLanguageFlags) __builtin_trap();
  {
    int index = -7;
    const bool found = GetCtryCodeByBCRLang(language, index);
    if (found != (index >= 0 && index < kCountryCount)) __builtin_trap();
    if (!found && index >= 0) __builtin_trap();
  }

  // Country decision: a known code always gets a name, the buffer never
  // loses its terminator.
  {
    auto out = NameBuffer();
    DecideCountryName(first.empty() ? nullptr : first.c_str(), second.c_str(), third.c_str(),
                      code.c_str(), out.get(), language, default_language);
    if (!Terminated(out.get())) __builtin_trap();
    if (GetCountryCodeIndex(code.c_str()) >= 0 && out[0] == 0) __builtin_trap();
    if (GetCountryCodeIndex(code.c_str()) < 0 && out[0] != 0) __builtin_trap();
    CheckNameIsKnown(Text(out.get()));
  }

  // Format decisions.
  {
    int format = 0;
    const bool ok = GetFormatIDByCtryCode(raw_index, format, nullptr, english);
    if (ok != (format >= 1 && format <= 10)) __builtin_trap();
    if (!ok && format != -1) __builtin_trap();
  }
  {
    // The code buffer has room for a two-letter code and its terminator.
    auto buffer = std::make_unique<char16_t[]>(3);
    const std::u16string shown = code.substr(0, 2);
    for (size_t i = 0; i < shown.size(); ++i) buffer[i] = shown[i];
    const int second_language = in.Int(-3, 70);
    const int format = DecideFormatID(buffer.get(), name.empty() ? nullptr : name.c_str(),
                                      language, second_language, english);
    if (format < 1 || format > 10) __builtin_trap();
    if (buffer[2] != 0) __builtin_trap();
    if (shown.empty() && buffer[0] != 0) {
      // Filled in from the name: it must be a code of the table.
      if (GetCountryCodeIndex(buffer.get()) < 0) __builtin_trap();
    }
    if (!shown.empty() && std::u16string(buffer.get()) != shown) __builtin_trap();
  }
  return 0;
}
