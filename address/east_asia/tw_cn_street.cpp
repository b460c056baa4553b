// Chinese street cutting (Taiwan, mainland China, Hong Kong, Singapore): a
// backward scan that keeps the field up to the house number or lane standing
// right after a road, lane or village.
#include <cstdint>
#include <string_view>

#include "address/core.h"
#include "address/country_codes.h"
#include "address/east_asia.h"
#include "street_scan.h"

namespace addr::east_asia {
namespace {

constexpr int kHongKong = addr::kHK;

enum class Kind { kNone, kLane, kNumber, kRoad, kVillage };

constexpr std::u16string_view kLaneKeywords = u"鄰邻巷弄";
constexpr char16_t kBareLane = u'巷';
constexpr std::u16string_view kHouseKeywords = u"號号";
constexpr std::u16string_view kContinuationMarks = u"之";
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

class ChineseScan : BackwardScan<IsChiFloorKW> {
 public:
  ChineseScan(const char16_t* street, int& slice_start, int& slice_length, int country)
      : BackwardScan(street, slice_start, slice_length), country_(country) {}

  void Run() {
    Scan([this](int p) {
      kind_ = Kind::kNone;
      ReadKeywordNumber(p);
      if (!ReadRoad(p)) ReadUnit(p);
      if (kind_ == Kind::kVillage || kind_ == Kind::kRoad || kind_ == Kind::kLane) {
        return CutAtAnchor();
      }
      return false;
    });
  }

 private:
  bool IsRoadKeyword(int i) const { return OneOf(s_[i], kRoadKeywords); }
  bool IsDirection(int i) const { return OneOf(s_[i], kDirections); }

  // A number followed by a lane keyword (鄰, 巷, 弄) or by 號/号.
  void ReadKeywordNumber(int p) {
    const bool lane = OneOf(s_[p], kLaneKeywords);
    const bool house = OneOf(s_[p], kHouseKeywords);
    if (p == 0 || !(lane || house)) return;
    const int n =
        MeasureBackward(s_, p - 1, nullptr, house ? kHouseNumberSeparators : nullptr);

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
    // 12號之3 is one house number, but in 12號之3樓 the 3 is a floor.
    if (house) ExtendAfterContinuation(p + 1, kContinuationMarks, number_);
  }

  // Length of the road keyword ending at p with its direction or section
  // (路, 路東, 路二段, 路東二段); 0 when there is none.  A road with a
  // direction is recorded from the road keyword, two units to the right.
  int RoadLength(int p) const {
    if (IsRoadKeyword(p)) return p < last_ && IsDirection(p + 1) ? 2 : 1;
    if (s_[p] != kSection || p < 2 || !IsDigitAt(p - 1)) return 0;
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
    } else if (IsDigitAt(p)) {
      ReadNumber(p);
    }
  }

  // A number ending at p: a floor number cuts the field provisionally; next
  // to Latin letters only the Hong Kong house number with one letter (12A)
  // counts; anything else is a house number without keyword.
  void ReadNumber(int p) {
    const BareNumber number = ReadBareNumber(p, nullptr);
    switch (number.role) {
      case NumberRole::kFloor:
        Write(number.first);
        break;
      case NumberRole::kLatin:
        if (IsHongKongLetterNumber(p, number.next)) {
          kind_ = Kind::kNumber;
          number_.start = number.first;
          number_.length = number.length + 1;
        }
        break;
      case NumberRole::kPlain:
        // The keyword position of the record is left as it was.
        kind_ = Kind::kNumber;
        number_.start = number.first;
        number_.length = number.length;
        break;
    }
  }

  // The number ending at p is followed by exactly one Latin letter, written
  // against it.
  bool IsHongKongLetterNumber(int p, int next) const {
    if (country_ != kHongKong || !LatinTouchesEnd(s_, p, next)) return false;
    return next == last_ || !IsLatin(s_, next + 1);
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

  const int country_;
  Record number_, lane_, road_, village_;
  Kind kind_ = Kind::kNone;
};

}  // namespace

bool IsChiFloorKW(char16_t unit) {
  return OneOf(unit, kFloorKeywords);
}

}  // namespace addr::east_asia

extern "C" void TW_CN_Street(const char16_t* street, int& slice_start, int& slice_length,
                             int country_index) {
  if (street == nullptr) return;
  addr::east_asia::ChineseScan(street, slice_start, slice_length, country_index).Run();
}
