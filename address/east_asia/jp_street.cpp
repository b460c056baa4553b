// Japanese street cutting: a backward scan that keeps the field up to the
// rightmost block, lot or house number standing right after a ward, town or
// village character, or right after a block or lot.
#include <cstdint>
#include <string_view>

#include "address/core.h"
#include "address/east_asia.h"
#include "street_scan.h"

using east_asia::kNone;
using east_asia::OneOf;

namespace {

enum class Kind { kNone, kBlock, kLot, kHouseNumber, kLocality, kPlain };

struct TwoUnitKeyword {
  std::u16string_view text;
  Kind kind;
};

constexpr TwoUnitKeyword kTwoUnitKeywords[] = {
    {u"丁目", Kind::kBlock},
    {u"番町", Kind::kBlock},
    {u"番地", Kind::kLot},
};
constexpr std::u16string_view kHouseKeywords = u"番号號";
constexpr std::u16string_view kLocalityCharacters = u"区町村";
constexpr std::u16string_view kFloorKeywords = u"階館棟";
constexpr std::u16string_view kContinuationMarks = u"のノ";

// How far after the end of an anchor a number may start and still belong to
// it, at a ward, town or village character.
constexpr int kHouseReachAfterLocality = 8;
constexpr int kLotReachAfterLocality = 5;

// The prefix rule: a short field that opens with kanji or kana and ends with a
// dash-written number (銀座1-2-3).
constexpr int kPrefixMinStart = 2;
constexpr int kPrefixMaxStart = 14;

using east_asia::Record;

bool IsIdeographOrKana(char16_t unit) {
  return (unit >= 0x4E00 && unit <= 0x9FA5) || (unit >= 0x3041 && unit <= 0x30FE);
}

class JapaneseScan : east_asia::BackwardScan<IsJpnFloorKW> {
 public:
  JapaneseScan(const char16_t* street, int& slice_start, int& slice_length)
      : BackwardScan(street, slice_start, slice_length) {}

  void Run() {
    Scan([this](int p) {
      kind_ = Kind::kNone;
      ReadKeywordNumber(p);
      ReadUnit(p);
      if (kind_ == Kind::kLocality || kind_ == Kind::kBlock || kind_ == Kind::kLot) {
        return CutAtAnchor();
      }
      // The prefix rule, where the first unit anchors nothing.  Only a ward,
      // town or village character anchors there: a block or lot keyword at
      // the first unit has no number before it (番地1-2 keeps 番地1-2).
      return p == 0 && CutAtPrefix();
    });
  }

 private:
  Record& RecordOf(Kind kind) {
    switch (kind) {
      case Kind::kBlock:
        return block_;
      case Kind::kLot:
        return lot_;
      case Kind::kLocality:
        return locality_;
      case Kind::kPlain:
        return plain_;
      default:
        return house_;
    }
  }

  // The keyword starting at p and its length; Kind::kNone and 0 when none does.
  Kind KeywordAt(int p, int& k) const {
    if (p < last_) {
      for (const TwoUnitKeyword& kw : kTwoUnitKeywords) {
        if (s_[p] == kw.text[0] && s_[p + 1] == kw.text[1]) {
          k = 2;
          return kw.kind;
        }
      }
    }
    k = 1;
    if (OneOf(s_[p], kHouseKeywords)) return Kind::kHouseNumber;
    k = 0;
    return Kind::kNone;
  }

  // A number followed by 丁目, 番町, 番地, 番, 号 or 號.
  void ReadKeywordNumber(int p) {
    int k = 0;
    const Kind kind = KeywordAt(p, k);
    if (kind == Kind::kNone || p == 0) return;
    const int n = east_asia::MeasureBackward(s_, p - 1, groups_, nullptr);
    if (n <= 0) return;
    kind_ = kind;
    Record& r = RecordOf(kind);

    // Joining: 2番3号 becomes one house number once 3号 is recorded.
    if ((kind == Kind::kBlock || kind == Kind::kHouseNumber) && r.start == p + k) {
      r.start = p - n;
      r.length += k + n;
      if (r.keyword == kNone) r.keyword = p;
    } else {
      r = {p - n, k + n, p};
      // 1番地の3 is one lot, but in 1番地の3階 the 3 is a floor.
      if (kind == Kind::kLot || kind == Kind::kHouseNumber) {
        ExtendAfterContinuation(p + k, kContinuationMarks, r);
      }
      if (kind == Kind::kHouseNumber && IsValidNumber(groups_, 2, 4, 8)) saved_ = r;
    }
    step_ = 1 + n;
  }

  void ReadUnit(int p) {
    if (OneOf(s_[p], kLocalityCharacters)) {
      kind_ = Kind::kLocality;
      locality_ = {p, 1, p};
    } else if (IsDigitAt(p)) {
      ReadNumber(p);
    }
  }

  // A number ending at p: a floor number cuts the field provisionally, a
  // number next to Latin letters is ignored, anything else is a plain number.
  void ReadNumber(int p) {
    const east_asia::BareNumber number = ReadBareNumber(p, groups_);
    if (number.role == east_asia::NumberRole::kFloor) {
      Write(number.first);
      floor_cut_ = true;
    }
    if (number.role != east_asia::NumberRole::kPlain) return;

    kind_ = Kind::kPlain;
    plain_ = {number.first, number.length, kNone};
    if (IsValidNumber(groups_, 2, 4, 8)) saved_ = plain_;
  }

  // Whether a record starting at `start` belongs to the anchor ending at E:
  // right at E after a block or lot, within `reach` after a locality.
  bool Follows(int start, int reach) const {
    if (start < 0) return false;
    if (kind_ == Kind::kLocality) return start <= anchor_end_ + reach;
    return start == anchor_end_;
  }

  // The anchor tests in order of preference; the first match decides.
  bool CutAtAnchor() {
    anchor_end_ = RecordOf(kind_).End();
    const bool at_locality = kind_ == Kind::kLocality;
    const bool at_block = kind_ == Kind::kBlock;

    const Record* found = nullptr;
    if (house_.keyword >= 0 && Follows(house_.start, kHouseReachAfterLocality)) {
      found = &house_;
    } else if (Follows(saved_.start, kHouseReachAfterLocality)) {
      found = &saved_;
    } else if ((at_block || at_locality) && Follows(lot_.start, kLotReachAfterLocality)) {
      found = &lot_;
    } else if (at_locality && Follows(block_.start, kLotReachAfterLocality)) {
      found = &block_;
    } else if (Follows(plain_.start, kLotReachAfterLocality)) {
      found = &plain_;
    }
    if (found != nullptr) {
      Write(found->End());
      return true;
    }

    // Nothing after a block or lot: keep the field up to it for now.
    if (!at_locality && (slice_start_ < 0 || floor_cut_)) {
      Write(anchor_end_);
      floor_cut_ = false;
    }
    return false;
  }

  bool CutAtPrefix() {
    const int s = saved_.start;
    if (s < kPrefixMinStart || s > kPrefixMaxStart) return false;
    int count = 0;
    for (int i = 0; i < s; ++i) {
      if (IsIdeographOrKana(s_[i])) ++count;
    }
    if (count < 2 || count < s - 2) return false;
    Write(s + saved_.length);
    return true;
  }

  Record block_, lot_, house_, locality_, plain_, saved_;
  int16_t groups_[5] = {0, 0, 0, 0, 0};
  bool floor_cut_ = false;
  Kind kind_ = Kind::kNone;
  int anchor_end_ = kNone;
};

}  // namespace

bool IsJpnFloorKW(char16_t unit) {
  return OneOf(unit, kFloorKeywords);
}

extern "C" void JP_Street(const char16_t* street, int& slice_start, int& slice_length) {
  if (street == nullptr) return;
  JapaneseScan(street, slice_start, slice_length).Run();
}
