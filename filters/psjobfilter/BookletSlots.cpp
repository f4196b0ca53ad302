// The page slots of a booklet.
#include "psjobfilter/BookletSlots.h"

namespace {

// What a slot of the outer sheet carries.
enum eOuterSlot : signed char {
  kBody,        // as the slots between: the body rule decides
  kBlank,       // nothing
  kFirstPage,   // page 0
  kSecondPage,  // page 1
  kLastPage,    // page P-1
  kLastButOne,  // page P-2
};

// The rule of one pair of cover modes: slots 0 and 1, slots T-2 and T-1,
// and the body: slot s carries page s - shift while that is below P -
// backPages.
struct stSlotRule {
  eOuterSlot front[2];
  eOuterSlot back[2];
  int shift;
  int backPages;
};

const stSlotRule kNoCoverRule = {{kBody, kBody}, {kBody, kBody}, 0, 0};
const stSlotRule kBlankRule = {{kBlank, kBlank}, {kBlank, kBlank}, 2, 0};
const stSlotRule kFrontSingleRule = {{kFirstPage, kBlank}, {kBlank, kBlank}, 1, 0};
const stSlotRule kFrontDoubleRule = {{kFirstPage, kSecondPage}, {kBlank, kBlank}, 0, 0};
const stSlotRule kBackSingleRule = {{kBlank, kBlank}, {kBlank, kLastPage}, 2, 1};
const stSlotRule kSingleSingleRule = {{kFirstPage, kBlank}, {kBlank, kLastPage}, 1, 1};
const stSlotRule kDoubleSingleRule = {{kFirstPage, kSecondPage}, {kBlank, kLastPage}, 0, 1};
const stSlotRule kBackDoubleRule = {{kBlank, kBlank}, {kLastButOne, kLastPage}, 2, 2};
const stSlotRule kSingleDoubleRule = {{kFirstPage, kBlank}, {kLastButOne, kLastPage}, 1, 2};
const stSlotRule kDoubleDoubleRule = {{kBody, kBody}, {kLastButOne, kLastPage}, 0, 2};

// [back][front]: a blank cover shares the rule of no cover, except where
// neither side has one.
const stSlotRule* const bJudgementMatrix[4][4] = {
    {&kNoCoverRule, &kBlankRule, &kFrontSingleRule, &kFrontDoubleRule},
    {&kBlankRule, &kBlankRule, &kFrontSingleRule, &kFrontDoubleRule},
    {&kBackSingleRule, &kBackSingleRule, &kSingleSingleRule, &kDoubleSingleRule},
    {&kBackDoubleRule, &kBackDoubleRule, &kSingleDoubleRule, &kDoubleDoubleRule},
};

int coverMode(int mode) {
  return mode >= 0 && mode <= 3 ? mode : 0;
}

// The page an outer slot names (-1 for none).
int64_t outerPage(eOuterSlot kind, int pages) {
  switch (kind) {
    case kFirstPage:
      return 0;
    case kSecondPage:
      return 1;
    case kLastPage:
      return int64_t{pages} - 1;
    case kLastButOne:
      return int64_t{pages} - 2;
    default:
      return -1;
  }
}

}  // namespace

// [back][front][pages mod 4]; 0 pads to the next multiple of 4. A cover
// keeps the outer sheet for itself, so the body needs room between.
const signed char iAddWriteMatrix[4][4][4] = {
    // no back cover; front: none, blank, one side, both sides
    {{0, 0, 0, 0}, {4, 7, 6, 5}, {4, 3, 6, 5}, {4, 3, 2, 5}},
    // blank back cover
    {{4, 7, 6, 5}, {4, 7, 6, 5}, {4, 3, 6, 5}, {4, 3, 2, 5}},
    // back cover printed on one side
    {{4, 3, 6, 5}, {4, 3, 6, 5}, {4, 0, 0, 5}, {4, 3, 2, 1}},
    // back cover printed on both sides
    {{4, 3, 2, 5}, {4, 3, 2, 5}, {4, 3, 2, 1}, {0, 0, 0, 0}},
};

int64_t iBookletSlotCount(int frontMode, int backMode, int pages) {
  int64_t p = pages > 0 ? pages : 0;
  int added = iAddWriteMatrix[coverMode(backMode)][coverMode(frontMode)][p % 4];
  if (added < 1) added = static_cast<int>((4 - p % 4) % 4);
  return p + added;
}

bool bBookletForward(int booklet) {
  return booklet == 2 || booklet == 3;
}

int64_t iBookletSlotAt(int64_t n, int64_t total, bool forward) {
  int64_t i = forward ? n : total - 1 - n;
  int64_t side = i % 4;
  return side == 1 || side == 2 ? i / 2 : total - 1 - i / 2;
}

bool bJudgementDetailOfWriteToPage(int frontMode, int backMode, int64_t slot, int64_t total,
                                   int pages, int* page) {
  const stSlotRule& rule = *bJudgementMatrix[coverMode(backMode)][coverMode(frontMode)];
  eOuterSlot kind = kBody;
  if (slot == 0 || slot == 1) kind = rule.front[slot];
  if (slot == total - 2 || slot == total - 1) kind = rule.back[slot - (total - 2)];
  int64_t index = -1;
  if (kind == kBody) {
    index = slot - rule.shift;
    if (index >= int64_t{pages} - rule.backPages) index = -1;
  } else {
    index = outerPage(kind, pages);
  }
  if (index < 0 || index >= pages) return false;
  *page = static_cast<int>(index);
  return true;
}
