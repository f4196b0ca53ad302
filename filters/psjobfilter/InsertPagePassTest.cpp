// The cover, interleave and N-up pass on whole jobs, each output checked by
// Ghostscript: sheet counts, the cell each page lands in, the order of the
// cover and interleave sheets with their setpagedevice lines, blank sides
// of duplex jobs, borders, and the body's page count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/InsertPagePass.h"
#include "psjobfilter/PostPass.h"
#include "psjobfilter/SpoolFile.h"
#include "support/Ghostscript.h"

namespace {

using psjobtest::readFixture;
using psjobtest::sheetEvents;
using psjobtest::sheetTexts;
using testsupport::GsTextSpan;

// Sends seven-page fixture jobs through the whole filter with option strings put together from
// small helpers, and checks the printer data that comes back. run already fails a test when the
// exit status is not 0, a temporary file is left or Ghostscript cannot render the output. The
// tests then count sheets, turn the position of a page's text into a cell with cellOf, or search
// for exact PostScript lines. Many jobs ask for a blank front cover, which puts their body on
// sheet 2 and later. The last test calls the post-pass directly, with a spool path that cannot be
// opened.
const char kBlankFront[] = "FrontCoverPage=True FrontCoverOption=BlankPrinter";

std::string nup(int rows, int columns) {
  return "com.apple.print.PrintSettings.PMLayoutRows..n.=" + std::to_string(rows) +
         " com.apple.print.PrintSettings.PMLayoutColumns..n.=" + std::to_string(columns);
}

std::string direction(int code) {
  // The leading blank lets the result follow nup directly in one option string.
  return " com.apple.print.PrintSettings.PMLayoutDirection..n.=" + std::to_string(code);
}

std::string run(const std::string& fixture, const std::string& options,
                const std::string& version = "") {
  return psjobtest::renderedOutput(readFixture(fixture), options, version);
}

// Sheets count from 1 in Ghostscript's page order, columns from the left and rows from the bottom.
// On a 2-up sheet the columns run down the paper and the row is 1.
struct Cell {
  int sheet, column, row;
  bool operator==(const Cell& o) const {
    return sheet == o.sheet && column == o.column && row == o.row;
  }
};

std::ostream& operator<<(std::ostream& os, const Cell& c) {
  // GoogleTest prints a cell through this when a comparison fails; otherwise it would show raw
  // bytes.
  return os << "sheet " << c.sheet << " column " << c.column << " row " << c.row;
}

// The cell of an A4 sheet (12-point margins) that holds the text: the grid
// of 4-, 9- and 16-up sheets, or the turned 2-up sheet (two columns
// running down the portrait sheet).
Cell cellOf(const std::vector<GsTextSpan>& spans, const std::string& text, int faces) {
  for (const GsTextSpan& s : spans) {
    // The first match wins, so a page that is printed again on a later sheet is reported where it
    // first appears.
    if (s.text != text) continue;
    if (faces == 2) {
      // Two cells share the 842 - 24 = 818 points between the margins, 409 each. A text with its
      // top at 431 gives 419 / 409, cut to 1, and so column 2.
      return {s.page, static_cast<int>((s.top - 12) / 409) + 1, 1};
    }
    double scale = faces == 4 ? 0.48 : faces == 9 ? 0.32 : 0.24;
    // Tops are measured downwards from the upper edge, so y is turned round to count rows from the
    // bottom. On a 4-up sheet a cell is 285.6 by 404.2 points: a text at left 400 and top 100
    // gives x 388 and y 730, which is column 2, row 2, the upper right cell.
    double x = s.left - 12, y = 842 - s.top - 12;
    return {s.page, static_cast<int>(x / (595 * scale)) + 1,
            static_cast<int>(y / (842 * scale)) + 1};
  }
  // No expected cell has zeros, so a page whose text is missing fails its comparison.
  return {0, 0, 0};
}

std::string pageText(int page) {
  return "Page" + std::to_string(page);
}

TEST(InsertPagePass, SheetCountIsThePagesDividedByTheFacesRoundedUp) {
  const struct {
    int rows, columns, sheets;
  } cases[] = {
      {1, 1, 7},
      {1, 2, 4},
      {2, 2, 2},
      {2, 3, 2},
      {3, 3, 1},
      {4, 4, 1},
      {1, 3, 3},
      // Rows and columns are kept to 1 to 4.
      {100, 100, 1},
      {0, 2, 4},
      {-3, -3, 7},
  };
  for (const auto& c : cases) {
    std::string options = nup(c.rows, c.columns) + " " + kBlankFront;
    std::string out = run("pstops/seven-pages-1up.ps", options);
    // The 1 is the blank front cover. Two rows by three columns hold six pages, so seven need two
    // sheets; zero rows by two columns counts as one by two and needs four.
    EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(out)), 1 + c.sheets) << options;
  }
}

struct OrderCase {
  const char* name;
  const char* fixture;
  std::string options;
  // This has to agree with the rows and columns in options, because cellOf chooses its grid by it.
  int faces;
  std::vector<Cell> cells;  // pages 1 to 7
};

TEST(InsertPagePass, EachPageLandsInTheCellOfItsOrder) {
  const std::string front = std::string(" ") + kBlankFront;
  // Row 2 is the upper one, so page 1 is upper left, page 2 upper right and page 3 lower left;
  // page 5 opens the next sheet. The same list serves the jobs that name no direction, which shows
  // that Z is the default.
  const std::vector<Cell> z4 = {{2, 1, 2}, {2, 2, 2}, {2, 1, 1}, {2, 2, 1},
                                {3, 1, 2}, {3, 2, 2}, {3, 1, 1}};
  // Rotate180 runs the Z order from the opposite corner, so page 1 lands lower right at column 2,
  // row 1. In the 2-up cases page 7 has sheet 5 to itself.
  const OrderCase cases[] = {
      {"4-up Z", "pstops/seven-pages-1up.ps", nup(2, 2) + direction(1) + front, 4, z4},
      {"4-up Z from ps2write", "ps2write/seven-pages.ps", nup(2, 2) + front, 4, z4},
      {"4-up Z from pdftops", "pdftops/seven-pages.ps", nup(2, 2) + front, 4, z4},
      {"4-up RZ",
       "pstops/seven-pages-1up.ps",
       nup(2, 2) + direction(3) + front,
       4,
       {{2, 2, 2}, {2, 1, 2}, {2, 2, 1}, {2, 1, 1}, {3, 2, 2}, {3, 1, 2}, {3, 2, 1}}},
      {"4-up N",
       "pstops/seven-pages-1up.ps",
       nup(2, 2) + direction(5) + front,
       4,
       {{2, 1, 2}, {2, 1, 1}, {2, 2, 2}, {2, 2, 1}, {3, 1, 2}, {3, 1, 1}, {3, 2, 2}}},
      {"4-up RN",
       "pstops/seven-pages-1up.ps",
       nup(2, 2) + direction(6) + front,
       4,
       {{2, 2, 2}, {2, 2, 1}, {2, 1, 2}, {2, 1, 1}, {3, 2, 2}, {3, 2, 1}, {3, 1, 2}}},
      {"4-up Z rotated",
       "pstops/seven-pages-1up.ps",
       nup(2, 2) + " Rotate180=True" + front,
       4,
       {{2, 2, 1}, {2, 1, 1}, {2, 2, 2}, {2, 1, 2}, {3, 2, 1}, {3, 1, 1}, {3, 2, 2}}},
      {"9-up Z",
       "pstops/seven-pages-1up.ps",
       nup(3, 3) + front,
       9,
       {{2, 1, 3}, {2, 2, 3}, {2, 3, 3}, {2, 1, 2}, {2, 2, 2}, {2, 3, 2}, {2, 1, 1}}},
      {"16-up N",
       "pstops/seven-pages-1up.ps",
       nup(4, 4) + direction(5) + front,
       16,
       {{2, 1, 4}, {2, 1, 3}, {2, 1, 2}, {2, 1, 1}, {2, 2, 4}, {2, 2, 3}, {2, 2, 2}}},
      {"2-up Z",
       "pstops/seven-pages-1up.ps",
       nup(1, 2) + front,
       2,
       {{2, 1, 1}, {2, 2, 1}, {3, 1, 1}, {3, 2, 1}, {4, 1, 1}, {4, 2, 1}, {5, 1, 1}}},
      {"2-up RZ",
       "pstops/seven-pages-1up.ps",
       nup(1, 2) + direction(3) + front,
       2,
       {{2, 2, 1}, {2, 1, 1}, {3, 2, 1}, {3, 1, 1}, {4, 2, 1}, {4, 1, 1}, {5, 2, 1}}},
  };
  for (const OrderCase& c : cases) {
    std::string out = run(c.fixture, c.options);
    std::vector<GsTextSpan> spans = testsupport::gsTextSpans(testsupport::stripPjl(out));
    for (int page = 1; page <= 7; ++page) {
      // The cell lists start at index 0 and pages at 1, so each case needs seven entries in page
      // order.
      EXPECT_EQ(cellOf(spans, pageText(page), c.faces), c.cells[page - 1])
          << c.name << ", page " << page;
    }
  }
}

TEST(InsertPagePass, CoverInterleaveAndBackCoverSheetsComeInOrderFromTheirTrays) {
  // The front cover takes page 1 and the back cover page 7, which leaves pages 2 to 6 for the
  // body: two full 2-up sheets and one with page 6 alone.
  std::string out = run("pstops/seven-pages-1up.ps",
                        nup(1, 2) +
                            " FrontCoverPage=True FrontCoverOption=PrintedSingle "
                            "FrontCoverTray=Tray2 OHPInterleave=True OHPInterOption=PrintedSingle "
                            "OHPOpTray=Tray5 BackCoverPage=True BackCoverOption=PrintedSingle "
                            "BackCoverTray=Manual VDInputSlot=Tray3 MediaType=Thick");
  const std::string plain = "<</MediaType (plain)>>setpagedevice";
  const std::string thick = "<</MediaType (Thick)>>setpagedevice";
  const std::string simplex[] = {"<</Duplex false>>setpagedevice",
                                 "<</Tumble false>>setpagedevice"};
  // A cover sets tray, media type, duplex and tumble ahead of its page, and the same four lines
  // bring back the body's settings behind it.
  std::vector<std::string> expected = {
      // The front cover: the document's first page on its own sheet.
      "tray 0>>setpagedevice", plain, simplex[0], simplex[1], "%%Page: 1 1", "ESPshowpage",
      "tray 1>>setpagedevice", thick, simplex[0], simplex[1]};
  // Two body pages a sheet, each sheet printed again on the interleave
  // tray with the same page comments.
  for (const std::vector<int>& sheet : std::vector<std::vector<int>>{{2, 3}, {4, 5}, {6}}) {
    for (int copy = 0; copy < 2; ++copy) {
      if (copy == 1) {
        expected.push_back("tray 38>>setpagedevice");
        expected.push_back(plain);
      }
      for (int page : sheet) {
        expected.push_back("%%Page: " + std::to_string(page) + " " + std::to_string(page));
      }
      expected.push_back("ESPshowpage");
    }
    // Behind an interleave sheet only the tray and the media type are set back; the duplex lines
    // belong to the covers.
    expected.push_back("tray 1>>setpagedevice");
    expected.push_back(thick);
  }
  // The back cover: the document's last page, fed by hand.
  for (const std::string& e :
       {std::string("tray 3>>setpagedevice"), plain, simplex[0], simplex[1],
        std::string("%%Page: 7 7"), std::string("ESPshowpage"),
        std::string("tray 1>>setpagedevice"), thick, simplex[0], simplex[1]}) {
    expected.push_back(e);
  }
  EXPECT_EQ(sheetEvents(out), expected);
  // One front cover, three body sheets printed twice and one back cover make eight sheets.
  EXPECT_EQ(sheetTexts(out),
            (std::vector<std::string>{"Page1", "Page2 Page3", "Page2 Page3", "Page4 Page5",
                                      "Page4 Page5", "Page6", "Page6", "Page7"}));
}

TEST(InsertPagePass, BlankCoversOfADuplexJobTakeBothSides) {
  // Seven one-sided body pages leave an odd side count: a blank side goes
  // in front of the back cover.
  std::string out = run("pstops/seven-pages-1up.ps",
                        std::string(kBlankFront) +
                            " BackCoverPage=True BackCoverOption=BlankPrinter VDDuplex=Duplex "
                            "Binding=Long");
  // Ghostscript counts sides as pages here: two for each blank cover, seven for the body and one
  // that makes the body even, twelve in all.
  EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(out)), 2 + 7 + 1 + 2);
  // The same with two pages a side: four sides, none added.
  out = run("pstops/seven-pages-1up.ps",
            nup(1, 2) + " " + kBlankFront +
                " BackCoverPage=True BackCoverOption=BlankPrinter VDDuplex=Duplex Binding=Long");
  EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(out)), 2 + 4 + 2);
}

TEST(InsertPagePass, TwoSidedFrontCoverPrecedesTheFirstTwoUpSheet) {
  std::string out = run("pstops/seven-pages-1up.ps",
                        nup(1, 2) + " FrontCoverPage=True FrontCoverOption=PrintedDouble");
  EXPECT_EQ(sheetTexts(out),
            (std::vector<std::string>{"Page1", "Page2", "Page3 Page4", "Page5 Page6", "Page7"}));
  // The cells of the body count from its first page.
  std::vector<GsTextSpan> spans = testsupport::gsTextSpans(testsupport::stripPjl(out));
  // Sheet 3 is the third rendered page, because the two sides of the cover count as pages 1 and 2.
  EXPECT_EQ(cellOf(spans, "Page3", 2), (Cell{3, 1, 1}));
  EXPECT_EQ(cellOf(spans, "Page4", 2), (Cell{3, 2, 1}));
  // The options ask for no duplex printing, but the cover needs both sides of its sheet, so duplex
  // has to be on directly before the first page comment.
  EXPECT_NE(out.find("<</Duplex true>>setpagedevice\n<</Tumble false>>setpagedevice\n"
                     "%%Page: 1 1\n"),
            std::string::npos);
}

TEST(InsertPagePass, BodyPagesComeFromThePrintSettingsOrTheDocument) {
  const std::string back = "BackCoverPage=True BackCoverOption=PrintedSingle";
  // Without the print settings' count (the print system on Linux sets
  // none) the back cover is the document's last page.
  EXPECT_EQ(
      sheetTexts(run("pstops/seven-pages-1up.ps", back)),
      (std::vector<std::string>{"Page1", "Page2", "Page3", "Page4", "Page5", "Page6", "Page7"}));
  // A count of 5 ends the document early: page 5 becomes the back cover, and pages 6 and 7 are not
  // printed.
  EXPECT_EQ(sheetTexts(run("pstops/seven-pages-1up.ps",
                           back + " com.apple.print.PrintSettings.PMTotalBeginPages..n.=5")),
            (std::vector<std::string>{"Page1", "Page2", "Page3", "Page4", "Page5"}));
  // The body ends at 7 - 1 = 6 pages, so the second 4-up sheet closes after two cells and page 7
  // is left for the back cover.
  EXPECT_EQ(sheetTexts(run("pstops/seven-pages-1up.ps", nup(2, 2) + " " + back)),
            (std::vector<std::string>{"Page1 Page2 Page3 Page4", "Page5 Page6", "Page7"}));
}

TEST(InsertPagePass, LastSheetEndsAfterTheLastBodyPage) {
  std::string out = run("pstops/seven-pages-1up.ps", nup(2, 2) + " " + kBlankFront);
  const std::string sheetEnd =
      "userdict /ESPsave get restore\ngsave\n595.0 842.0 translate 180 rotate\nESPwl\n"
      "grestore\nESPshowpage\n";
  // The text must occur exactly twice. The first sheet closes at its fourth cell; the second has
  // only three, so it closes because the written count has reached the end of the body.
  size_t first = out.find(sheetEnd);
  ASSERT_NE(first, std::string::npos);
  size_t second = out.find(sheetEnd, first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(out.find(sheetEnd, second + 1), std::string::npos);
  // Page 4 comes before the first sheet end and page 5 after it, while page 7 still comes before
  // the second, so no sheet is ejected too early.
  EXPECT_LT(out.find("(Page4)"), first);
  EXPECT_GT(out.find("(Page5)"), first);
  EXPECT_LT(out.find("(Page7)"), second);
}

TEST(InsertPagePass, FourUpPagesGetTheirPlacementAndBorders) {
  std::string out =
      run("pstops/seven-pages-1up.ps", nup(2, 2) + " " + kBlankFront +
                                           " com.apple.print.PrintSettings.PMBorder..b.=true "
                                           "com.apple.print.PrintSettings.PMBorderType..n.=2");
  // The second page belongs in the upper right cell, whose origin is 595 * 0.48 = 285.6 across and
  // 842 * 0.48 = 404.2 up. The clip comes after the scale and is therefore given in full page
  // size.
  EXPECT_NE(out.find("%%Page: 2 2\nuserdict/ESPsave save put\n12.0 12.0 translate\n"
                     "285.6 404.2 translate 0.480 0.480 scale\n0 0 595.0 842.0 ESPrc\n"),
            std::string::npos);
  // Both rectangles are centred on the page: an inset of 8.9 leaves 595 - 17.8 = 577.2 of the
  // width, and one of 4.7 leaves 585.6.
  const std::string border =
      "gsave\n0.50 setlinewidth 0 setgray newpath\n8.90 8.90 577.20 824.20 ESPrs\n"
      "0.500 setlinewidth 0 setgray newpath\n4.70 4.70 585.60 832.60 ESPrs\ngrestore\n"
      "userdict /ESPsave get restore\n";
  int borders = 0;
  for (size_t at = out.find(border); at != std::string::npos; at = out.find(border, at + 1)) {
    ++borders;
  }
  // One frame for each page; the free eighth cell gets none, as the sheet stops at the last body
  // page.
  EXPECT_EQ(borders, 7);
}

TEST(InsertPagePass, LandscapePagesAreTurnedOntoTheSheet) {
  // Below 10.5.0 the orientation comes from the dialog's own option.
  std::string out = run("pstops/seven-pages-1up.ps",
                        std::string(kBlankFront) + " VDDocumentOrientation=2", "10.4.11");
  // A single page is not shifted by the margins first, but its origin still sits 24 points below
  // the upper edge, at 842 - 24 = 818.
  EXPECT_NE(out.find("%%Page: 1 1\nuserdict/ESPsave save put\n0.0 818.0 translate -90 rotate\n"),
            std::string::npos);
  // The sheet end uses the full height of 842, since restoring the page's state has already
  // dropped the shift to 818.
  EXPECT_NE(out.find("gsave\n0.0 842.0 translate -90 rotate\nESPwl\n"), std::string::npos);
  EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(out)), 8);
}

// A sheet whose pages all went elsewhere (here: six body pages after the
// cover fill the first sheet) is not followed by an interleave sheet.
TEST(InsertPagePass, InterleaveSheetsFollowOnlySheetsWithPages) {
  std::string out =
      run("pstops/seven-pages-1up.ps", nup(2, 3) +
                                           " FrontCoverPage=True FrontCoverOption=PrintedSingle "
                                           "OHPInterleave=True OHPInterOption=BlankPrinter");
  // The cover, one body sheet and its interleave sheet. Seven pages round up to a total of 12, so
  // the loop starts another sheet at source page 7, where nothing is left to place.
  EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(out)), 3);
}

// Each printed back cover page is a sheet of its own, also where the sheet
// end depends on the cell count (borders on).
TEST(InsertPagePass, PrintedBackCoverWithBordersEndsItsSheet) {
  std::string out = run("pstops/seven-pages-1up.ps",
                        "BackCoverPage=True BackCoverOption=PrintedDouble "
                        "com.apple.print.PrintSettings.PMBorder..b.=true "
                        "com.apple.print.PrintSettings.PMBorderType..n.=1");
  // The back cover takes pages 6 and 7. If a sheet end were missing between them, their texts
  // would share one entry, "Page6 Page7".
  EXPECT_EQ(sheetTexts(out), (std::vector<std::string>{"Page1", "Page2", "Page3", "Page4", "Page5",
                                                       "Page6", "Page7"}));
}

TEST(InsertPagePass, UnreadableSpoolFileFailsThePass) {
  vResetFilterGlobals();
  // Created after the reset, so that the reset cannot touch the gpStdout set here.
  psjobtest::CapturedOutput out;
  cpSpoolFileAwithPID = "/nonexistent/pstoMacRud2SpoolA.tmp.1";
  stJobValues job;
  job.spooling = true;
  psjobtest::Options options{{"FrontCoverPage", "True"}, {"FrontCoverOption", "BlankPrinter"}};
  vRunPostPass(job, options.n(), options.opts());
  EXPECT_TRUE(bPostPassFailed());
  // The open fails before the pass writes anything, so the output has to stay empty.
  EXPECT_EQ(out.take(), "");
  // The path is a global and would otherwise reach the tests that run later in this process.
  cpSpoolFileAwithPID.clear();
}

}  // namespace
