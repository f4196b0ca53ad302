// The job-option accessors: prefix and truth rules, defaults for absent
// options, and the edge cases of layout, covers and custom sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/JobOptions.h"
#include "common/SystemVersion.h"
#include "plist/FakePlistReader.h"

namespace {

using platform::plist::FakePlistReader;
using platform::values::Value;

// Parsed CUPS options for one test.
class Options {
 public:
  // Runs in the constructor body, after opts_ has been set to null, because cupsParseOptions
  // writes the new array through its address. The returned count must stay with the pointer: the
  // destructor needs both to free the array.
  explicit Options(const std::string& text) { n_ = cupsParseOptions(text.c_str(), 0, &opts_); }
  ~Options() { cupsFreeOptions(n_, opts_); }
  // A copy would hold the same array, and the second destructor would free it again.
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  int n() const { return n_; }
  cups_option_t* opts() const { return opts_; }

 private:
  int n_ = 0;
  cups_option_t* opts_ = nullptr;
};

using Accessor = std::function<long long(int, cups_option_t*)>;

// One accessor call and its expected result. Results are held as long long, so booleans, small
// codes and the packed 64-bit paper size fit in the same table.
struct Case {
  const char* accessor;
  Accessor call;
  std::string options;
  long long expected;
};

// googletest finds this by argument-dependent lookup and uses it to name a failing row; without it
// a Case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.accessor << "(" << c.options << ")";
}

// Expands to two initialisers, the accessor's name as text and a lambda that widens its result, so
// Case{ACC(f), text, value} fills all four fields.
#define ACC(f) #f, [](int n, cups_option_t* o) { return static_cast<long long>(f(n, o)); }

const char kRows[] = "com.apple.print.PrintSettings.PMLayoutRows..n.";
const char kCols[] = "com.apple.print.PrintSettings.PMLayoutColumns..n.";

// Joins both layout options with a space, the separator cupsParseOptions splits on: nup(2, 3) sets
// rows to 2 and columns to 3.
std::string nup(int rows, int cols) {
  return std::string(kRows) + "=" + std::to_string(rows) + " " + kCols + "=" + std::to_string(cols);
}

class JobOptionCases : public ::testing::TestWithParam<Case> {
 protected:
  // Gives each row a reader to which no file was added, so no row depends on the host's system
  // version or on a source set by another test. The Orientation rows rely on this: with no version
  // to read they expect the behaviour from 10.5.0 on.
  void SetUp() override { vSetSystemVersionSource("/absent/SystemVersion.plist", &none_); }
  FakePlistReader none_;
};

// The options are parsed anew for each row and live until the comparison is done, since the
// accessor reads the array that o owns.
TEST_P(JobOptionCases, MapsTheOptionText) {
  const Case& c = GetParam();
  Options o(c.options);
  EXPECT_EQ(c.call(o.n(), o.opts()), c.expected) << c.accessor << " with " << c.options;
}

// Pins which spellings count as true: "TRUEish" passes on its prefix, while "tRUE" and "yes" do
// not. Case is free in the option's name, as the rotate180 row shows, but not in its value.
INSTANTIATE_TEST_SUITE_P(
    Booleans, JobOptionCases,
    ::testing::Values(
        Case{ACC(bGetRotate180), "Rotate180=TRUEish", 1},
        Case{ACC(bGetRotate180), "Rotate180=yes", 0}, Case{ACC(bGetRotate180), "Rotate180=tRUE", 0},
        Case{ACC(bGetRotate180), "", 0}, Case{ACC(bGetRotate180), "rotate180=True", 1},
        Case{ACC(bGetWakeOnLan), "WoLEnable=true", 1},
        Case{ACC(bGetBorderLine), "VDBorderLine=True", 1},
        Case{ACC(bGetVDCollate), "VDCollate=False", 0},
        Case{ACC(bGetLayoutNup), "com.apple.print.PrintSettings.PMLayoutNUp..b.=true", 1}));

// The kind of sheet counts only while its switch is on, so "no" with BlankPrinter gives 0.
// BlankPrinter is 1 and PrintedSingle 2 for interleaves and covers alike, but PrintedDouble is 3
// for a front cover and 0 for an interleave.
INSTANTIATE_TEST_SUITE_P(
    Sheets, JobOptionCases,
    ::testing::Values(
        Case{ACC(iGetTransparencyInterleave), "OHPInterleave=True OHPInterOption=BlankPrinter", 1},
        Case{ACC(iGetTransparencyInterleave), "OHPInterleave=True OHPInterOption=PrintedSingle", 2},
        Case{ACC(iGetTransparencyInterleave), "OHPInterleave=True OHPInterOption=PrintedDouble", 0},
        Case{ACC(iGetTransparencyInterleave), "OHPInterleave=True OHPInterOption=Off", 0},
        Case{ACC(iGetTransparencyInterleave), "OHPInterleave=True", 0},
        Case{ACC(iGetTransparencyInterleave), "OHPInterleave=no OHPInterOption=BlankPrinter", 0},
        Case{ACC(iGetFrontCoverPage), "FrontCoverPage=true FrontCoverOption=PrintedDouble", 3},
        Case{ACC(iGetFrontCoverPage), "FrontCoverPage=TRUE FrontCoverOption=BlankPrinter", 1},
        Case{ACC(iGetFrontCoverPage), "FrontCoverPage=False FrontCoverOption=PrintedSingle", 0},
        Case{ACC(iGetBackCoverPage), "BackCoverPage=True BackCoverOption=PrintedSingle", 2},
        Case{ACC(iGetBackCoverPage), "BackCoverPage=True BackCoverOption=Other", 0}));

// Duplex needs a binding: LongEdge gives 2 and ShortEdge 3, while Duplex alone stays at 1. A
// booklet counts as duplex too, so BookletR with LongEdge is 2. For bSpoolSetting, a poster,
// booklet, back cover or interleave is enough, but plain duplex with rotation is not.
INSTANTIATE_TEST_SUITE_P(
    DuplexBookletPoster, JobOptionCases,
    ::testing::Values(
        Case{ACC(iGetDuplex), "VDDuplex=BookletR Binding=LongEdge", 2},
        Case{ACC(iGetDuplex), "VDDuplex=BookletR Binding=ShortEdge", 3},
        Case{ACC(iGetDuplex), "VDDuplex=Single Binding=LongEdge", 1},
        Case{ACC(iGetDuplex), "VDDuplex=Duplex", 1}, Case{ACC(iGetDuplex), "Binding=Long", 1},
        Case{ACC(iGetBooklet), "VDDuplex=BookletR", 1},
        Case{ACC(iGetBooklet), "VDDuplex=BookletL", 2},
        Case{ACC(iGetBooklet), "VDDuplex=BookletD", 3},
        Case{ACC(iGetBooklet), "VDDuplex=BookletU", 4},
        Case{ACC(iGetBooklet), "VDDuplex=Booklet", 0}, Case{ACC(iGetBooklet), "", 0},
        Case{ACC(iGetPoster), "Combination=1x2", 1}, Case{ACC(iGetPoster), "Combination=2x2", 2},
        Case{ACC(iGetPoster), "Combination=3x3", 3}, Case{ACC(iGetPoster), "Combination=4x4", 4},
        Case{ACC(iGetPoster), "Combination=2x3", 0}, Case{ACC(bSpoolSetting), "Combination=2x2", 1},
        Case{ACC(bSpoolSetting), "VDDuplex=BookletL", 1},
        Case{ACC(bSpoolSetting), "BackCoverPage=True BackCoverOption=BlankPrinter", 1},
        Case{ACC(bSpoolSetting), "OHPInterleave=True OHPInterOption=BlankPrinter", 1},
        Case{ACC(bSpoolSetting), "VDDuplex=Duplex Binding=Long Rotate180=True", 0}));

// The face counts fit each factor being held to 1..4 before multiplying: 99999 by 99999 becomes 4
// * 4 = 16, 5 by 1 becomes 4, and 0 by 3 becomes 3. Rows without columns give 1. Absent options
// differ in their defaults: the last page is the largest 32-bit int, so no page is cut off, while
// copies is 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, JobOptionCases,
    ::testing::Values(
        Case{ACC(iGetNupFaces), nup(2, 3), 6},
        Case{ACC(iGetNupFaces), std::string(kRows) + "=2", 1},
        Case{ACC(iGetNupFaces), nup(1, 1), 1}, Case{ACC(iGetNupFaces), nup(99999, 99999), 16},
        Case{ACC(iGetNupFaces), nup(0, 3), 3}, Case{ACC(iGetNupFaces), nup(-2, 2), 2},
        Case{ACC(iGetNupFaces), nup(5, 1), 4},
        Case{ACC(iGetNupOrder), "com.apple.print.PrintSettings.PMLayoutDirection..n.=6", 6},
        Case{ACC(iGetNupOrder), "com.apple.print.PrintSettings.PMLayoutDirection..n.=2", 1},
        Case{ACC(iGetNupOrder), "com.apple.print.PrintSettings.PMLayoutDirection..n.=4", 1},
        Case{ACC(iGetNupOrder), "", 1},
        Case{ACC(iGetPMBorderLine),
             "com.apple.print.PrintSettings.PMBorder..b.=true "
             "com.apple.print.PrintSettings.PMBorderType..n.=4",
             4},
        Case{ACC(iGetPMBorderLine),
             "com.apple.print.PrintSettings.PMBorder..b.=true "
             "com.apple.print.PrintSettings.PMBorderType..n.=5",
             0},
        Case{ACC(iGetPMBorderLine), "com.apple.print.PrintSettings.PMBorder..b.=true", 0},
        Case{ACC(iGetPMBorderLine),
             "com.apple.print.PrintSettings.PMBorder..b.=false "
             "com.apple.print.PrintSettings.PMBorderType..n.=2",
             0},
        Case{ACC(iGetFirstPage), "", 1}, Case{ACC(iGetLastPage), "", 2147483647},
        Case{ACC(iGetLastPage), "com.apple.print.PrintSettings.PMLastPage..n.=9", 9},
        Case{ACC(iGetCopies), "", 0},
        Case{ACC(iGetCopies), "com.apple.print.PrintSettings.PMCopies..n.=3", 3},
        Case{ACC(iGetBeginPages), "com.apple.print.PrintSettings.PMTotalBeginPages..n.=12", 12}));

// The packed size holds the first number in the low 32 bits and the second in the high 32, both
// without their fraction: 595.5x842.2 becomes 595 and 842. The LL suffix matters, as shifting a
// 32-bit int by 32 is undefined. With "Custom.300" the high half is 0, so the result is plain 300.
INSTANTIATE_TEST_SUITE_P(CustomSize, JobOptionCases,
                         ::testing::Values(Case{ACC(bGetCustomPaperSize),
                                                "media=Custom.595.5x842.2", 1},
                                           Case{ACC(bGetCustomPaperSize), "media=A4", 0},
                                           Case{ACC(sGetCustomPaperSize),
                                                "media=Custom.595.5x842.2", (842LL << 32) | 595},
                                           Case{ACC(sGetCustomPaperSize), "media=Custom.300", 300},
                                           Case{ACC(sGetCustomPaperSize), "media=A4", 0},
                                           Case{ACC(sGetCustomPaperSize), "", 0}));

// Kept apart from its value so that the rows below and the version test can each append their own.
const char kPageOrient[] =
    "com.apple.print.subTicket.page_format_ticket..d.com.apple.print.PageFormat.PMOrientation..n.";

// The page format value wins over orientation-requested: 1 together with 4 gives 1, though 4 alone
// gives 2. The IPP values are renumbered, 3 to 1, 4 to 2, 5 to 4 and 6 to 3, so they can't be
// passed through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Orientation, JobOptionCases,
    ::testing::Values(Case{ACC(iGetOrient), std::string(kPageOrient) + "=2", 2},
                      Case{ACC(iGetOrient), std::string(kPageOrient) + "=4", 4},
                      Case{ACC(iGetOrient), std::string(kPageOrient) + "=3", 1},
                      Case{ACC(iGetOrient), std::string(kPageOrient) + "=1 orientation-requested=4",
                           1},
                      Case{ACC(iGetOrient), "orientation-requested=4", 2},
                      Case{ACC(iGetOrient), "orientation-requested=5", 4},
                      Case{ACC(iGetOrient), "orientation-requested=6", 3},
                      Case{ACC(iGetOrient), "orientation-requested=3", 1},
                      Case{ACC(iGetOrient), "", 1},
                      // From 10.5.0 an N-up page is always laid out portrait.
                      Case{ACC(iGetOrient), std::string(kPageOrient) + "=2 " + nup(2, 2), 1},
                      Case{ACC(iGetOrient), "VDDocumentOrientation=2", 1}));

// In duplex, 1 is expected when the pages fill an odd number of sides. 8 pages at 2-up fill 4
// sides and give 0; a single page with nup(-1, 2) fills one side and gives 1. One-sided printing
// and a total of 0 pages give 0 as well.
INSTANTIATE_TEST_SUITE_P(
    BackCoverBlank, JobOptionCases,
    ::testing::Values(
        // 7 pages, printed front cover, 2-up: 6 pages on 3 sides.
        Case{ACC(bNeedToAddEmptyPageWithBackCoverPage),
             "VDDuplex=Duplex Binding=Long FrontCoverPage=True FrontCoverOption=PrintedSingle "
             "com.apple.print.PrintSettings.PMTotalBeginPages..n.=7 " +
                 nup(1, 2),
             1},
        Case{ACC(bNeedToAddEmptyPageWithBackCoverPage),
             "VDDuplex=Duplex Binding=Long com.apple.print.PrintSettings.PMTotalBeginPages..n.=8 " +
                 nup(1, 2),
             0},
        Case{ACC(bNeedToAddEmptyPageWithBackCoverPage),
             "VDDuplex=Single Binding=Long com.apple.print.PrintSettings.PMTotalBeginPages..n.=7",
             0},
        Case{ACC(bNeedToAddEmptyPageWithBackCoverPage),
             "VDDuplex=Duplex Binding=Short FrontCoverPage=True FrontCoverOption=PrintedDouble "
             "BackCoverPage=True BackCoverOption=PrintedDouble "
             "com.apple.print.PrintSettings.PMTotalBeginPages..n.=7",
             1},
        Case{ACC(bNeedToAddEmptyPageWithBackCoverPage),
             "VDDuplex=Duplex Binding=Long com.apple.print.PrintSettings.PMTotalBeginPages..n.=1 " +
                 nup(-1, 2),
             1},
        Case{ACC(bNeedToAddEmptyPageWithBackCoverPage),
             "VDDuplex=Duplex Binding=Long com.apple.print.PrintSettings.PMTotalBeginPages..n.=0",
             0}));

// Covers the other side of the 10.5.0 limit, which the parameterised rows can't reach because
// their SetUp supplies no version.
TEST(iGetOrient, BelowTenFiveReadsTheDocumentOrientation) {
  // Declared first so that it outlives every accessor call below; the version source is given only
  // its address.
  FakePlistReader fake;
  auto root = Value::makeDictionary();
  root->set("ProductVersion", Value::makeString("10.4.11"));
  fake.add("/sv", std::move(root));
  vSetSystemVersionSource("/sv", &fake);
  // N-up is set on purpose: from 10.5.0 on it would force 1, but here the document orientation of
  // 2 must stand.
  Options landscape("VDDocumentOrientation=2 " + nup(2, 2));
  EXPECT_EQ(iGetOrient(landscape.n(), landscape.opts()), 2);
  // The page format value, which gives 4 in the rows above, is expected to be ignored here and
  // leave the default of 1.
  Options page(std::string(kPageOrient) + "=4");
  EXPECT_EQ(iGetOrient(page.n(), page.opts()), 1);
  // orientation-requested maps as it does on later systems, 5 to 4.
  Options ipp("orientation-requested=5");
  EXPECT_EQ(iGetOrient(ipp.n(), ipp.opts()), 4);
}

}  // namespace
