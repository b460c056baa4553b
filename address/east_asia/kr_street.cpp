// Korean street cutting: a backward scan that keeps the field up to the house
// number standing right after a locality keyword (동, 로, 가, 리 and kin).
#include <cstdint>
#include <string_view>

#include "address/core.h"
#include "address/east_asia.h"
#include "street_scan.h"

using east_asia::kNone;
using east_asia::OneOf;

namespace {

constexpr std::u16string_view kLotKeywords[] = {u"번지", u"番地"};
constexpr std::u16string_view kHouseKeywords = u"호號号";
// District and road group, then the village group; both are handled alike.
constexpr std::u16string_view kLocalityKeywords =
    u"洞\uFA05동路로街가邑읍面면"
    u"里\uF9E9리";
constexpr std::u16string_view kFloorKeywords = u"층樓層";
constexpr std::u16string_view kMountainLotMarkers = u"산山";
constexpr char16_t kRoadBranchMarker = u'길';

bool IsHangulSyllable(char16_t unit) {
  return unit >= 0xAC00 && unit <= 0xD7A3;
}
// Groups of a keyword number may also be separated by a comma (12,13번지).
constexpr char16_t kKeywordNumberSeparators[] = u",";

// The latest plain number whose digit groups passed the validity test; it
// stays when the number record moves on to another number.
struct SavedNumber {
  int start = kNone;
  int length = kNone;
};

class KoreanScan : east_asia::BackwardScan<IsKorFloorKW> {
 public:
  KoreanScan(const char16_t* street, int& slice_start, int& slice_length)
      : BackwardScan(street, slice_start, slice_length) {}

  void Run() {
    Scan([this](int p) {
      ReadHouseNumberKeyword(p);
      if (IsLocalityKeyword(p)) return CutAtLocality(p);
      if (IsDigitAt(p)) ReadNumber(p);
      return false;
    });
  }

 private:
  bool IsLocalityKeyword(int p) const { return OneOf(s_[p], kLocalityKeywords); }

  // Length of the house-number keyword starting at p, 0 when there is none.
  int HouseKeywordLength(int p) const {
    if (p < last_) {
      for (std::u16string_view kw : kLotKeywords) {
        if (s_[p] == kw[0] && s_[p + 1] == kw[1]) return 2;
      }
    }
    return OneOf(s_[p], kHouseKeywords) ? 1 : 0;
  }

  // A number followed by 번지 or 호: joined to the keyword number recorded
  // right after it (1번지 2호), or recorded as a new keyword number.
  void ReadHouseNumberKeyword(int p) {
    const int k = HouseKeywordLength(p);
    if (k == 0 || p == 0) return;
    const int n = east_asia::MeasureBackward(s_, p - 1, nullptr, kKeywordNumberSeparators);
    if (n <= 0) return;
    if (record_.start == p + k) {
      record_.start = p - n;
      record_.length += k + n;
      if (record_.keyword == kNone) record_.keyword = p;
    } else {
      record_ = {p - n, k + n, p};
    }
    step_ = 1 + n;
  }

  // A number ending at p: a floor number cuts the field provisionally, a
  // number next to Latin letters is ignored, anything else is a plain number.
  void ReadNumber(int p) {
    const east_asia::BareNumber number = ReadBareNumber(p, groups_);
    if (number.role == east_asia::NumberRole::kFloor) Write(number.first);
    if (number.role != east_asia::NumberRole::kPlain) return;

    // The number of a branch road (테헤란로12길, 부산대학로63번길, 새문안로5가길)
    // is part of the road's name, never a house number.
    if (IsRoadBranchNumber(number.next)) return;

    record_ = {number.first, number.length, kNone};
    if (IsValidNumber(groups_, 1, 1, 5) || IsValidNumber(groups_, 2, 2, 8)) {
      saved_ = {record_.start, record_.length};
    }
  }

  // A number followed by 길, or by one syllable and 길 (번길, 가길, 마길).
  bool IsRoadBranchNumber(int next) const {
    if (next == kNone) return false;
    if (s_[next] == kRoadBranchMarker) return true;
    return IsHangulSyllable(s_[next]) && next < last_ && s_[next + 1] == kRoadBranchMarker;
  }

  // Whether a record beginning at b stands right after the keyword at u,
  // optionally after a space and a mountain-lot marker (동 산12, 동 산 12).
  bool AdjoinsLocality(int u, int b) const {
    if (b == u + 1) return true;
    if (u + 1 > last_ || s_[u + 1] != u' ') return false;
    if (b == u + 2) return true;
    if (u + 2 > last_ || !OneOf(s_[u + 2], kMountainLotMarkers)) return false;
    if (b == u + 3) return true;
    return u + 3 <= last_ && s_[u + 3] == u' ' && b == u + 4;
  }

  // At a locality keyword the keyword number wins over the saved plain number.
  bool CutAtLocality(int u) {
    if (record_.start >= 0 && record_.keyword >= 0 && AdjoinsLocality(u, record_.start)) {
      Write(record_.End());
      return true;
    }
    if (saved_.start >= 0 && AdjoinsLocality(u, saved_.start)) {
      Write(saved_.start + saved_.length);
      return true;
    }
    return false;
  }

  // The latest house-number candidate; its keyword is kNone for a plain number.
  east_asia::Record record_;
  SavedNumber saved_;
  // Filled by the number measure and never cleared between numbers: a number
  // of five or more groups leaves the previous number's counts in place.
  int16_t groups_[5] = {0, 0, 0, 0, 0};
};

}  // namespace

bool IsKorFloorKW(char16_t unit) {
  return OneOf(unit, kFloorKeywords);
}

extern "C" void KR_Street(const char16_t* street, int& slice_start, int& slice_length) {
  if (street == nullptr) return;
  KoreanScan(street, slice_start, slice_length).Run();
}
