// The country-name lookup against a plain scan of the name table, for every
// name in the table and for variants of each (folded, upper-cased, changed,
// shortened, lengthened): the indexed lookup must find exactly what a scan of
// the name's length group finds, with the same country and languages.
//
// The digests were taken from the binary-search lookup that preceded the
// hashed one, so they also pin the results to those of earlier releases.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "address/core.h"
#include "address/countries.h"
#include "countries/country_name_tab.h"
#include "countries/name_index.h"

namespace {

using addr::countries::CountryNameTab;
using addr::countries::CtryLenPos;
using addr::countries::kEntryOverhead;
using addr::countries::kLanguageCount;
using addr::countries::kMaxCountryNameLength;

struct Entry {
  std::u16string name;
  int country;
  int language;
};

std::vector<Entry> AllEntries() {
  std::vector<Entry> entries;
  for (int length = 1; length <= kMaxCountryNameLength; ++length) {
    for (int p = CtryLenPos[length]; p < CtryLenPos[length + 1]; p += length + kEntryOverhead) {
      entries.push_back({std::u16string(CountryNameTab + p, length),
                         static_cast<int16_t>(CountryNameTab[p + length + 1]),
                         CountryNameTab[p + length + 2]});
    }
  }
  return entries;
}

struct Answer {
  bool found = false;
  int country = -12345;  // untouched unless found
  bool languages[kLanguageCount] = {};

  bool operator==(const Answer& o) const {
    return found == o.found && country == o.country &&
           std::memcmp(languages, o.languages, sizeof languages) == 0;
  }
};

bool FoldEqual(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower_add(a[i]) != ToLower_add(b[i])) return false;
  }
  return true;
}

// A scan of every entry: found when one folds equal to the name; its country
// (all such entries name one country); the languages of the exact matches.
Answer Scan(const std::vector<Entry>& entries, const std::u16string& name) {
  Answer a;
  if (name.empty() || name.size() > static_cast<std::size_t>(kMaxCountryNameLength)) return a;
  for (const Entry& e : entries) {
    if (!FoldEqual(e.name, name)) continue;
    if (a.found) {
      EXPECT_EQ(a.country, e.country) << "two countries fold to one name";
    }
    a.found = true;
    a.country = e.country;
    if (e.name == name && e.language >= 0 && e.language < kLanguageCount) {
      a.languages[e.language] = true;
    }
  }
  return a;
}

Answer Lookup(const std::u16string& name) {
  Answer a;
  std::memset(a.languages, 0xAA, sizeof a.languages);  // the lookup must clear them
  a.found = GetCtryCodeByCtryName(name.c_str(), a.country, a.languages);
  return a;
}

std::u16string AsciiUpper(std::u16string s) {
  for (auto& c : s) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
  }
  return s;
}

std::u16string Folded(std::u16string s) {
  for (auto& c : s) c = ToLower_add(c);
  return s;
}

std::vector<std::u16string> Queries(const std::vector<Entry>& entries) {
  std::vector<std::u16string> queries = {u"", u"Nowhere Land", u"Deutschlandx", u"\x00D7",
                                         u"\x00F7", std::u16string(78, u'a'),
                                         std::u16string(77, u'a'), u"USA ", u" USA"};
  for (const Entry& e : entries) {
    const std::u16string& n = e.name;
    queries.push_back(n);
    queries.push_back(Folded(n));
    queries.push_back(AsciiUpper(n));
    std::u16string changed = n;
    changed.back() = static_cast<char16_t>(changed.back() + 1);
    queries.push_back(changed);
    queries.push_back(n.substr(0, n.size() - 1));
    queries.push_back(n + u"s");
  }
  return queries;
}

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
  return text;
}

// The index lives in fixed storage; the table must fit it.
TEST(NameLookupIdentity, TheIndexHasRoomForEveryName) {
  int names = 0;
  for (int length = 1; length <= kMaxCountryNameLength; ++length) {
    names += (CtryLenPos[length + 1] - CtryLenPos[length]) / (length + kEntryOverhead);
  }
  EXPECT_EQ(names, 6686);
  EXPECT_LE(names, addr::countries::kMaxIndexedCountryNames);
}

TEST(NameLookupIdentity, EveryNameAndVariantAsAScanFindsIt) {
  const auto entries = AllEntries();
  ASSERT_EQ(entries.size(), 6686u);

  // The scan is slow, so it runs per length group.
  std::vector<std::vector<Entry>> by_length(kMaxCountryNameLength + 1);
  for (const Entry& e : entries) by_length[e.name.size()].push_back(e);

  uint64_t digest = 14695981039346656037ull;
  auto mix = [&](uint64_t v) { digest = (digest ^ v) * 1099511628211ull; };
  int found = 0;
  for (const std::u16string& q : Queries(entries)) {
    const Answer got = Lookup(q);
    const Answer want =
        q.size() <= static_cast<std::size_t>(kMaxCountryNameLength) ? Scan(by_length[q.size()], q)
                                                                    : Answer{};
    ASSERT_TRUE(got == want) << "name of " << q.size() << " units, first unit U+" << std::hex
                             << (q.empty() ? 0 : int{q[0]}) << ": found " << got.found << "/"
                             << want.found << ", country " << std::dec << got.country << "/"
                             << want.country;
    found += got.found;
    mix(got.found);
    mix(static_cast<uint64_t>(got.country));
    for (bool l : got.languages) mix(l);
  }
  EXPECT_GT(found, 20000);
  EXPECT_EQ(Hex(digest), "0xd5e2af7a3ca10a56") << "lookup digest";
}

TEST(NameLookupIdentity, NameByLanguageForEveryCountryAndLanguage) {
  uint64_t digest = 14695981039346656037ull;
  for (int c = 0; c < 26 * 26; ++c) {
    const char16_t code[3] = {static_cast<char16_t>(u'A' + c / 26),
                              static_cast<char16_t>(u'A' + c % 26), 0};
    for (int language = -2; language < 66; ++language) {
      char16_t out[80] = {};
      GetCountryNameByLang(out, code, language);
      for (char16_t u : out) digest = (digest ^ u) * 1099511628211ull;
    }
  }
  EXPECT_EQ(Hex(digest), "0x2d58a03a42f7f28a") << "name-by-language digest";
}

}  // namespace
