// The booklet's page slots: how many blank slots a job gets for its cover
// modes and page count, and what each slot carries in printing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "psjobfilter/BookletSlots.h"

namespace {

constexpr int kBlank = -1;

// What the slots carry in the order they are written: a page index of the
// job or kBlank.
std::vector<int> printingOrder(int front, int back, int pages, bool forward) {
  int64_t total = iBookletSlotCount(front, back, pages);
  std::vector<int> order;
  for (int64_t n = 0; n < total; ++n) {
    int page = kBlank;
    if (!bJudgementDetailOfWriteToPage(front, back, iBookletSlotAt(n, total, forward), total, pages,
                                       &page)) {
      page = kBlank;
    }
    order.push_back(page);
  }
  return order;
}

// Cover modes: 0 none, 1 blank, 2 printed on one side, 3 on both.
struct SlotCase {
  const char* name;
  int front, back, pages;
  int blanks;
  std::vector<int> forward;  // what the slots carry, forward layout
};

TEST(BookletSlots, BlankCountAndSlotOrderFollowTheCovers) {
  const int B = kBlank;
  const SlotCase cases[] = {
      {"no pages, no covers", 0, 0, 0, 0, {}},
      {"four pages, no covers", 0, 0, 4, 0, {3, 0, 1, 2}},
      // The first side carries a blank back and the first page.
      {"five pages, no covers", 0, 0, 5, 3, {B, 0, 1, B, B, 2, 3, 4}},
      {"seven pages, no covers", 0, 0, 7, 1, {B, 0, 1, 6, 5, 2, 3, 4}},
      {"thirteen pages, no covers",
       0,
       0,
       13,
       3,
       {B, 0, 1, B, B, 2, 3, 12, 11, 4, 5, 10, 9, 6, 7, 8}},
      // A blank cover is a blank outer sheet.
      {"blank front cover, one page", 1, 0, 1, 7, {B, B, B, B, B, 0, B, B}},
      {"blank front and back covers, four pages", 1, 1, 4, 4, {B, B, B, B, 3, 0, 1, 2}},
      {"blank back cover, six pages", 0, 1, 6, 6, {B, B, B, B, B, 0, 1, B, 5, 2, 3, 4}},
      {"front printed on one side, four pages", 2, 0, 4, 4, {B, 0, B, B, B, 1, 2, 3}},
      {"front printed on both sides, five pages", 3, 0, 5, 3, {B, 0, 1, B, B, 2, 3, 4}},
      {"both printed on one side, seven pages", 2, 2, 7, 5, {6, 0, B, B, B, 1, 2, B, B, 3, 4, 5}},
      {"both printed on one side, five pages", 2, 2, 5, 3, {4, 0, B, B, B, 1, 2, 3}},
      {"back printed on both sides, six pages", 0, 3, 6, 2, {5, B, B, 4, 3, 0, 1, 2}},
      {"front on both sides, back on one, four pages", 3, 2, 4, 4, {3, 0, 1, B, B, 2, B, B}},
      {"front on one side, back on both, three pages", 2, 3, 3, 1, {2, 0, B, 1}},
      {"both printed on both sides, six pages", 3, 3, 6, 2, {5, 0, 1, 4, B, 2, 3, B}},
      {"both printed on both sides, two pages", 3, 3, 2, 2, {1, B, B, 0}},
      // Modes outside 0 to 3 count as no cover.
      {"unknown cover modes", 9, -1, 3, 1, {B, 0, 1, 2}},
  };
  for (const SlotCase& c : cases) {
    EXPECT_EQ(iBookletSlotCount(c.front, c.back, c.pages), int64_t{c.pages} + c.blanks) << c.name;
    EXPECT_EQ(printingOrder(c.front, c.back, c.pages, true), c.forward) << c.name;
    // The reverse layouts print the same slots backwards.
    std::vector<int> reverse(c.forward.rbegin(), c.forward.rend());
    EXPECT_EQ(printingOrder(c.front, c.back, c.pages, false), reverse) << c.name;
  }
}

TEST(BookletSlots, SlotOrderTakesTheSheetsFromTheOutsideIn) {
  std::vector<int64_t> forward, reverse;
  for (int64_t n = 0; n < 8; ++n) {
    forward.push_back(iBookletSlotAt(n, 8, true));
    reverse.push_back(iBookletSlotAt(n, 8, false));
  }
  EXPECT_EQ(forward, (std::vector<int64_t>{7, 0, 1, 6, 5, 2, 3, 4}));
  EXPECT_EQ(reverse, (std::vector<int64_t>{4, 3, 2, 5, 6, 1, 0, 7}));
  EXPECT_TRUE(bBookletForward(2));   // BookletL
  EXPECT_TRUE(bBookletForward(3));   // BookletD
  EXPECT_FALSE(bBookletForward(1));  // BookletR
  EXPECT_FALSE(bBookletForward(4));  // BookletU
}

// Whatever the covers, a job with at least the pages its printed covers
// take puts every page in exactly one slot, on whole sheets.
TEST(BookletSlots, EveryPageLandsInExactlyOneSlot) {
  for (int front = 0; front <= 3; ++front) {
    for (int back = 0; back <= 3; ++back) {
      int coverPages = (front >= 2 ? front - 1 : 0) + (back >= 2 ? back - 1 : 0);
      for (int pages = coverPages; pages <= 12; ++pages) {
        std::string name = "front " + std::to_string(front) + ", back " + std::to_string(back) +
                           ", " + std::to_string(pages) + " pages";
        std::vector<int> order = printingOrder(front, back, pages, true);
        EXPECT_EQ(order.size() % 4, 0u) << name;
        std::vector<int> seen(pages, 0);
        for (int page : order) {
          if (page != kBlank) ++seen[page];
        }
        EXPECT_EQ(seen, std::vector<int>(pages, 1)) << name;
      }
    }
  }
}

}  // namespace
