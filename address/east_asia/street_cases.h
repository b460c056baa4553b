// Test helpers for the street extractors: a case names a field and the text
// the extractor keeps from it (a prefix of the field), or says that the
// caller's slice stays untouched.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testing/utf16_text.h"

namespace addr::east_asia::street_cases {

// The slice a caller presets before calling an extractor.
inline constexpr int kPreset = -1;

struct StreetCase {
  std::u16string_view street;
  // The kept text; nullptr when the slice stays as the caller preset it.
  const char16_t* kept;
};

struct Slice {
  int start = kPreset;
  int length = kPreset;
};

using addr::test_support::Utf8;

// Runs `extract(street, start, length)` on a terminated copy of the field and
// checks the slice against the case.
template <typename Extract>
void ExpectCut(const StreetCase& c, Extract extract) {
  const std::u16string field(c.street);
  Slice got;
  extract(field.c_str(), got.start, got.length);
  SCOPED_TRACE(Utf8(c.street));
  if (c.kept == nullptr) {
    EXPECT_EQ(got.start, kPreset);
    EXPECT_EQ(got.length, kPreset);
    return;
  }
  const std::u16string_view kept(c.kept);
  ASSERT_TRUE(c.street.starts_with(kept)) << "bad case: kept text is not a prefix";
  EXPECT_EQ(got.start, 0);
  EXPECT_EQ(got.length, static_cast<int>(kept.size()))
      << "kept " << (got.length >= 0 ? Utf8(c.street.substr(0, got.length)) : "nothing");
}

}  // namespace addr::east_asia::street_cases
