// Booklet and manual-duplex jobs, their page counts and booklet copies.
#include <gtest/gtest.h>

#include <climits>

#include "JobFacts.h"

namespace psfinisher {
namespace {

// Fills the store from an option string through the same call as the driver, so the cases also
// cover how options are parsed.
argumentStore storeFrom(const std::string& options) {
  argumentStore store;
  store.initWithOptionString(options);
  return store;
}

// The table fills the fields by position: options, number-up, pages, instruction page, blank page.
// A new field or another order changes the meaning of every row.
struct CountCase {
  const char* options;
  int numberUp, pages, instructionPage, blankPage;
};

// With 2 up, 13 pages give 13 / 2 = 6, blank page 5 gives 5 / 2 + 1 = 3, and instruction pages 7
// and 8 both give 4, from 6 / 2 + 1 and 7 / 2 + 1. A number-up of 0 divides nothing. In the last
// row, -2147483648 / -1 is 2147483648, one more than an int holds, so the result is clamped to
// INT_MAX.
const CountCase kCountCases[] = {
    {"", 1, 0, 1, 0},
    {"PAGE_COUNT=12", 1, 12, 1, 0},
    {"PAGE_COUNT=12 number-up=2", 2, 6, 1, 0},
    {"PAGE_COUNT=13 number-up=2", 2, 6, 1, 0},
    {"PAGE_COUNT=12 number-up=0", 0, 12, 1, 0},
    {"MDUPLX_BLANK_PAGE=5 number-up=2", 2, 0, 1, 3},
    {"MDUPLX_BLANK_PAGE=5", 1, 0, 1, 5},
    {"MDUPLX_BLANK_PAGE=5 number-up=0", 0, 0, 1, 5},
    {"MDUPLX_INSTR_PAGE=7", 1, 0, 7, 0},
    // The instruction page is a page of the imposed job: with 2 up it is on sheet 4.
    {"MDUPLX_INSTR_PAGE=7 number-up=2", 2, 0, 4, 0},
    {"MDUPLX_INSTR_PAGE=8 number-up=2", 2, 0, 4, 0},
    {"MDUPLX_INSTR_PAGE=1 number-up=4", 4, 0, 1, 0},
    {"MDUPLX_INSTR_PAGE=9 number-up=4", 4, 0, 3, 0},
    {"MDUPLX_INSTR_PAGE=9 number-up=0", 0, 0, 9, 0},
    {"PAGE_COUNT=' 12pages' number-up=+2", 2, 6, 1, 0},
    {"PAGE_COUNT=none", 1, 0, 1, 0},
    {"PAGE_COUNT=-12 number-up=2", 2, -6, 1, 0},
    {"PAGE_COUNT=99999999999999999999", 1, INT_MAX, 1, 0},
    {"PAGE_COUNT=-2147483648 number-up=-1", -1, INT_MAX, 1, 0},
};

TEST(JobFacts, ComputesPageCountsFromTheMergedOptions) {
  for (const auto& c : kCountCases) {
    JobFacts facts;
    computePageCounts(storeFrom(c.options), facts);
    EXPECT_EQ(facts.numberUp, c.numberUp) << c.options;
    EXPECT_EQ(facts.pages, c.pages) << c.options;
    EXPECT_EQ(facts.instructionPage, c.instructionPage) << c.options;
    EXPECT_EQ(facts.blankPage, c.blankPage) << c.options;
  }
}

// An option without a value counts as on, the prefix "no" switches it off, and False does so in
// either spelling. The cover-page option alone does not make a job a booklet.
TEST(JobFacts, SettlesBookletManualDuplexAndHoldMode) {
  struct Case {
    const char* options;
    bool booklet, manualDuplex;
    const char* hold;
  } cases[] = {
      {"", false, false, nullptr},
      {"QNBookletFold=True", true, false, nullptr},
      {"QNBookletFold=False QNBookletCoverPage=True", false, false, nullptr},
      {"QNBookletFold=false", false, false, nullptr},
      {"QNBookletFold", true, false, nullptr},
      {"manualduplex", false, true, nullptr},
      {"nomanualduplex", false, false, nullptr},
      {"manualduplex=Yes QNBookletFold=1", true, true, nullptr},
      {"PrintTo=JRPrinter", false, false, "JRPrinter"},
  };
  for (const auto& c : cases) {
    JobFacts facts = settleJobFacts(storeFrom(c.options));
    EXPECT_EQ(facts.booklet, c.booklet) << c.options;
    EXPECT_EQ(facts.manualDuplex, c.manualDuplex) << c.options;
    EXPECT_EQ(facts.holdMode.has_value(), c.hold != nullptr) << c.options;
    // A null hold stands for a job without PrintTo; there is no text to compare then, and a string
    // must not be compared with a null pointer.
    if (c.hold) {
      EXPECT_EQ(*facts.holdMode, c.hold) << c.options;
    }
  }
}

// The copies argument is compared as a number, so "01" counts as one copy. An option value of 1
// gives 0, since a copies line is added only from 2 upwards. Any PrintTo value stops it, whatever
// its text.
TEST(JobFacts, BookletCopiesOnlyWithOneCopyAndNothingHeld) {
  struct Case {
    const char* options;
    const char* copiesArgument;
    int copies;
  } cases[] = {
      {"QNBookletFold=True com.apple.print.PrintSettings.PMCopies..n.=3", "1", 3},
      {"QNBookletFold=True com.apple.print.PrintSettings.PMCopies..n.=2", "01", 2},
      {"QNBookletFold=True com.apple.print.PrintSettings.PMCopies..n.=1", "1", 0},
      {"QNBookletFold=True com.apple.print.PrintSettings.PMCopies..n.=3", "2", 0},
      {"QNBookletFold=True", "1", 0},
      {"QNBookletFold=True PrintTo=JRPrinter com.apple.print.PrintSettings.PMCopies..n.=3", "1", 0},
      {"QNBookletFold=True PrintTo=JRConf com.apple.print.PrintSettings.PMCopies..n.=3", "1", 0},
      {"QNBookletFold=False com.apple.print.PrintSettings.PMCopies..n.=3", "1", 0},
      {"com.apple.print.PrintSettings.PMCopies..n.=3", "1", 0},
  };
  for (const auto& c : cases) {
    argumentStore store = storeFrom(c.options);
    // The facts come from settleJobFacts, not from hand-set fields, so each row runs the same two
    // steps as the driver.
    EXPECT_EQ(bookletCopies(store, settleJobFacts(store), c.copiesArgument), c.copies)
        << c.options << " copies " << c.copiesArgument;
  }
}

}  // namespace
}  // namespace psfinisher
