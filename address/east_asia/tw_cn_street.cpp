// Chinese street cutting (Taiwan, mainland China, Hong Kong, Singapore): a
// backward scan that keeps the field up to the house number or lane standing
// right after a road, lane or village.
#include <cstdint>
#include <string_view>

#include "address/core.h"
#include "address/country_codes.h"
#include "address/east_asia.h"
#include "street_scan.h"

using east_asia::kNone;
using east_asia::OneOf;

namespace {

constexpr int kHongKong = addr::kHK;

enum class Kind { kNone, kLane, kNumber, kRoad, kVillage };

constexpr std::u16string_view kLaneKeywords = u"鄰邻巷弄";
constexpr char16_t kBareLane = u'巷';
constexpr std::u16string_view kHouseKeywords = u"號号";
constexpr char16_t kContinuationMark = u'之';
constexpr std::u16string_view kRoadKeywords = u"路街道";
constexpr std::u16string_view kDirections = u"東西南北中东";
constexpr char16_t kSection = u'段';
constexpr std::u16string_view kVillageCharacters = u"村里\uF9E9";
constexpr std::u16string_view kFloorKeywords = u"樓層室房棟座幢館楼层栋馆";
// Groups of a house number may also be separated by a comma.
constexpr char16_t kHouseNumberSeparators[] = u",";

// How far after a village a number or lane may start and still belong to it.
constexpr int kReachAfterVillage = 4;
constexpr int kBareLaneReach = 3;

struct Record {
  int start = kNone;
  int length = kNone;
  int keyword = kNone;
  int End() const { return start + length; }
};

class ChineseScan {
 public:
  ChineseScan(const char16_t* street, int& slice_start, int& slice_length, int country)
      : s_(street),
        last_(wcslena(street) - 1),
        slice_start_(slice_start),
        slice_length_(slice_length),
        country_(country) {}

  void Run() {
    for (int p = last_; p >= 0; p -= step_) {
      step_ = 1;
      kind_ = Kind::kNone;
      ReadKeywordNumber(p);
      if (!ReadRoad(p)) ReadUnit(p);
      if (kind_ == Kind::kVillage || kind_ == Kind::kRoad || kind_ == Kind::kLane) {
        if (CutAtAnchor()) return;
      }
    }
  }

 private:
  bool IsDigitUnit(int i) const { return east_asia::IsDigitUnit(s_, i); }
  bool IsRoadKeyword(int i) const { return OneOf(s_[i], kRoadKeywords); }
  bool IsDirection(int i) const { return OneOf(s_[i], kDirections); }

  // A number followed by a lane keyword (鄰, 巷, 弄) or by 號/号.
  void ReadKeywordNumber(int p) {
    const bool lane = OneOf(s_[p], kLaneKeywords);
    const bool house = OneOf(s_[p], kHouseKeywords);
    if (p == 0 || !(lane || house)) return;
    const int n =
        east_asia::MeasureBackward(s_, p - 1, nullptr, house ? kHouseNumberSeparators : nullptr);

    if (n == 0) {
      // A lane name without a number (大同巷).
      if (s_[p] == kBareLane) {
        kind_ = Kind::kLane;
        lane_ = {p, 1, p};
      }
      return;
    }

    kind_ = lane ? Kind::kLane : Kind::kNumber;
    // Joining: 12巷5弄 becomes one lane once 5弄 is recorded.
    if (lane && lane_.start == p + 1) {
      lane_.start = p - n;
      lane_.length += n + 1;
      if (lane_.keyword == kNone) lane_.keyword = p;
    } else {
      (lane ? lane_ : number_) = {p - n, n + 1, p};
    }
    step_ = 1 + n;
    if (house) ExtendAfterContinuation(p);
  }

  // 12號之3 is one house number, but in 12號之3樓 the 3 is a floor.
  void ExtendAfterContinuation(int p) {
    if (p >= last_ || s_[p + 1] != kContinuationMark) return;
    const int t = p + 2;
    const int m = east_asia::MeasureForward(s_, t, last_);
    if (m > 0 && (t + m > last_ || !IsChiFloorKW(s_[t + m]))) number_.length += m + 1;
  }

  // Length of the road keyword ending at p with its direction or section
  // (路, 路東, 路二段, 路東二段); 0 when there is none.  A road with a
  // direction is recorded from the road keyword, two units to the right.
  int RoadLength(int p) const {
    if (IsRoadKeyword(p)) return p < last_ && IsDirection(p + 1) ? 2 : 1;
    if (s_[p] != kSection || p < 2 || !IsDigitUnit(p - 1)) return 0;
    if (IsRoadKeyword(p - 2)) return 3;
    if (p >= 3 && IsDirection(p - 2) && IsRoadKeyword(p - 3)) return 4;
    return 0;
  }

  bool ReadRoad(int p) {
    const int r = RoadLength(p);
    if (r == 0) return false;
    kind_ = Kind::kRoad;
    if (r == 2) {
      road_ = {p, 2, kNone};
    } else {
      road_ = {p - r + 1, r, kNone};
      step_ = r;
    }
    return true;
  }

  void ReadUnit(int p) {
    if (OneOf(s_[p], kVillageCharacters)) {
      kind_ = Kind::kVillage;
      village_ = {p, 1, kNone};
    } else if (IsDigitUnit(p)) {
      ReadNumber(p);
    }
  }

  // A number ending at p: a floor number cuts the field provisionally; next
  // to Latin letters only the Hong Kong house number with one letter (12A)
  // counts; anything else is a house number without keyword.
  void ReadNumber(int p) {
    const int n = east_asia::MeasureBackward(s_, p, nullptr, nullptr);
    step_ = n;
    const int next = east_asia::NextAfterNumber(s_, p, last_);

    if (east_asia::InFloorOrLatinContext(s_, p, n, next, IsChiFloorKW)) {
      if (east_asia::IsFloorMark(s_, next, IsChiFloorKW)) {
        Write(p - n + 1);
      } else if (IsHongKongLetterNumber(p, next)) {
        kind_ = Kind::kNumber;
        number_.start = p - n + 1;
        number_.length = n + 1;
      }
      return;
    }

    kind_ = Kind::kNumber;
    number_.start = p - n + 1;
    number_.length = n;
  }

  // The number ending at p is followed by exactly one Latin letter, written
  // against it.
  bool IsHongKongLetterNumber(int p, int next) const {
    if (country_ != kHongKong || !east_asia::LatinTouchesEnd(s_, p, next)) return false;
    return next == last_ || !east_asia::IsLatin(s_, next + 1);
  }

  Record& AnchorRecord() {
    switch (kind_) {
      case Kind::kVillage:
        return village_;
      case Kind::kRoad:
        return road_;
      default:
        return lane_;
    }
  }

  // The anchor tests in order of preference; the first match decides.
  bool CutAtAnchor() {
    const int e = AnchorRecord().End();
    const bool at_village = kind_ == Kind::kVillage;
    const bool at_road = kind_ == Kind::kRoad;

    const Record* found = nullptr;
    if (number_.start >= 0 &&
        (at_village ? number_.start <= e + kReachAfterVillage : number_.start == e)) {
      found = &number_;
    } else if (lane_.start >= 0 && lane_.length > 1 && (at_road || at_village) &&
               (at_village ? lane_.start <= e + kReachAfterVillage : lane_.start == e)) {
      found = &lane_;
    } else if (lane_.start >= 0 && lane_.length == 1 && (at_road || at_village) &&
               lane_.start <= e + kBareLaneReach) {
      found = &lane_;
    } else if (at_road && road_.length > 2) {
      // A road with its section and no number after it (和平東路一段).
      found = &road_;
    }
    if (found == nullptr) return false;
    Write(found->End());
    return true;
  }

  void Write(int length) {
    slice_start_ = 0;
    slice_length_ = length;
  }

  const char16_t* s_;
  const int last_;
  int& slice_start_;
  int& slice_length_;
  const int country_;
  Record number_, lane_, road_, village_;
  Kind kind_ = Kind::kNone;
  int step_ = 1;
};

}  // namespace

bool IsChiFloorKW(char16_t unit) {
  return OneOf(unit, kFloorKeywords);
}

extern "C" void TW_CN_Street(const char16_t* street, int& slice_start, int& slice_length,
                             int country_index) {
  if (street == nullptr) return;
  ChineseScan(street, slice_start, slice_length, country_index).Run();
}
