// Tests of the booklet command: logical page lists, sheet orders, the turn
// of pages and the page count it leaves in the page-info file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BookletCTMCalculator.h"
#include "BookletRenderCmd.h"
#include "PrintOption.h"
#include "RecordingEngine.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// A booklet command over a recording engine with n pages of one size.
struct Booklet {
  // Runs the booklet command against an engine that records its calls, so the tests can compare
  // page lists, sheet orders and drawing steps as plain values. The fixture turns argument texts
  // into real options and wires calculator and command to them. calculatePage has to come before
  // execute, and run does both for a whole document. Tests that look at a single page clear the
  // recorded calls in between.
  Booklet(int pages, std::vector<std::string> args, double width = 612, double height = 792,
          int rotation = 0)
      : strings(std::move(args)) {
    for (int i = 0; i < pages; ++i) engine.sourcePages.push_back({0, 0, height, width, rotation});
    std::vector<const char*> argv = {"renderer"};
    for (const std::string& s : strings) argv.push_back(s.c_str());
    options = std::make_unique<PrintOption>(static_cast<int>(argv.size()), argv.data());
    calculator = std::make_unique<BookletCTMCalculator>(options.get());
    command = std::make_unique<BookletRenderCmd>(&engine, options.get(), calculator.get());
  }
  // Runs every output page and returns the source pages drawn.
  std::vector<int> run() {
    int count = command->calculatePage();
    for (int page = 1; page <= count; ++page) command->execute(page);
    return engine.renderedPages();
  }

  // The strings come first because the options are built from pointers into them. Members are
  // destroyed in reverse order, so the command goes before the calculator, options and engine it
  // borrows.
  std::vector<std::string> strings;
  RecordingEngine engine;
  std::unique_ptr<PrintOption> options;
  std::unique_ptr<BookletCTMCalculator> calculator;
  std::unique_ptr<BookletRenderCmd> command;
};

// The order is the sheet order in one test and the logical list before reordering in the other.
struct OrderCase {
  int pages;
  std::vector<std::string> args;
  std::vector<int> order;
};

// With signature=1 a bundle is one sheet of four pages: pages 1 to 4 come out as 2 3 4 1, then 5
// to 8 as 6 7 8 5. Five pages are padded to eight, so the blanks take the places of pages 6, 7 and
// 8.
TEST(BookletRenderCmdTest, SheetOrderOfTheExamples) {
  const OrderCase cases[] = {
      {8, {}, {4, 5, 6, 3, 2, 7, 8, 1}},
      {8, {"rtl=1"}, {5, 4, 3, 6, 7, 2, 1, 8}},
      {8, {"signature=1"}, {2, 3, 4, 1, 6, 7, 8, 5}},
      {12, {"signature=2"}, {4, 5, 6, 3, 2, 7, 8, 1, 10, 11, 12, 9}},
      {1, {}, {0, 0, 0, 1}},
      {2, {}, {2, 0, 0, 1}},
      {3, {}, {2, 3, 0, 1}},
      {5, {}, {4, 5, 0, 3, 2, 0, 0, 1}},
      {8, {"signature=5"}, {4, 5, 6, 3, 2, 7, 8, 1}},
      {8, {"signature=0"}, {4, 5, 6, 3, 2, 7, 8, 1}},
      {10, {"signature=2"}, {4, 5, 6, 3, 2, 7, 8, 1, 10, 0, 0, 9}},
  };
  for (const OrderCase& c : cases) {
    Booklet booklet(c.pages, c.args);
    std::string what = std::to_string(c.pages) + " pages " + (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(booklet.run(), c.order) << what;
    // The drawn pages and the stored order must agree, blanks included, since a blank is drawn as
    // page 0.
    EXPECT_EQ(booklet.command->getSheetOrder(), c.order) << what;
  }
}

// The four letters stand for outside front, inside front, inside back and outside back. With
// "nnnn", six pages get two blanks in front and two behind, ten entries, and padPage adds two
// more. The "yyxy" and "yy" cases match no back cover branch, so their blanks end up last.
TEST(BookletRenderCmdTest, CoversAndPaddingInTheLogicalList) {
  const OrderCase cases[] = {
      {6, {"cover=nnnn"}, {0, 0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0}},
      {6, {"cover=yyyy"}, {1, 2, 3, 4, 0, 0, 5, 6}},
      {6, {"cover=yyny"}, {1, 2, 3, 4, 5, 0, 0, 6}},
      {6, {"cover=yyyn"}, {1, 2, 3, 4, 5, 0, 6, 0}},
      {6, {"cover=ynyy"}, {1, 0, 2, 3, 4, 0, 5, 6}},
      {6, {"cover=yyxy"}, {1, 2, 3, 4, 5, 6, 0, 0}},
      {6, {"cover=yy"}, {1, 2, 3, 4, 5, 6, 0, 0}},
      {8, {"cover=yyyy"}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {5, {}, {1, 2, 3, 4, 5, 0, 0, 0}},
      {4, {}, {1, 2, 3, 4}},
      {0, {}, {}},
      {0, {"cover=ynyy"}, {0, 0, 0, 0}},
      {0, {"cover=nnnn"}, {0, 0, 0, 0}},
  };
  for (const OrderCase& c : cases) {
    Booklet booklet(c.pages, c.args);
    booklet.command->calculatePage();
    EXPECT_EQ(booklet.command->getLogicalPages(), c.order)
        << c.pages << " pages " << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(BookletRenderCmdTest, WritesThePageCountToThePageInfoFile) {
  const std::pair<int, const char*> cases[] = {{1, "4"}, {2, "4"}, {3, "4"}, {5, "8"}, {0, "0"}};
  for (const auto& [pages, count] : cases) {
    testsupport::TempDir dir;
    std::string info = dir.file("pageinfo");
    {
      // The inner scope ends the booklet and its options before the file is read back.
      Booklet booklet(pages, {"tmpfile=" + info});
      booklet.command->calculatePage();
    }
    EXPECT_EQ(testsupport::readFile(info), std::string("PAGE_COUNT=") + count) << pages;
  }
}

// Right to left swaps the order on the sheet for both shapes, but the turn depends on width being
// greater than height.
TEST(BookletRenderCmdTest, RightToLeftTurnsLandscapePagesOnly) {
  Booklet portrait(8, {"rtl=1", "landscape-orientation=0"});
  EXPECT_EQ(portrait.run(), (std::vector<int>{5, 4, 3, 6, 7, 2, 1, 8}));
  EXPECT_EQ(portrait.engine.count("setCTM"), 0);

  Booklet landscape(4, {"rtl=1"}, 792, 612);
  landscape.run();
  // The recorded values are the angle, the two offsets and the scale; four source pages without
  // blanks give four turns.
  EXPECT_EQ(landscape.engine.count("setCTM 180 -792 -612 1"), 4);
}

TEST(BookletRenderCmdTest, OrientationTwoSeventyTurnsEveryPageAndNinetyNone) {
  Booklet turned(4, {"landscape-orientation=270"});
  turned.run();
  EXPECT_EQ(turned.engine.count("setCTM 180 -612 -792 1"), 4);
  EXPECT_EQ(turned.engine.count("saveState"), 4);
  EXPECT_EQ(turned.engine.count("restoreState"), 4);

  // An orientation of 90 turns a page only together with rtl, which is absent here.
  Booklet upright(4, {"landscape-orientation=90"});
  upright.run();
  EXPECT_EQ(upright.engine.count("setCTM"), 0);
}

TEST(BookletRenderCmdTest, TurnedPageIsDrawnBetweenSaveAndRestore) {
  Booklet booklet(2, {"landscape-orientation=270"});
  booklet.command->calculatePage();
  // Drops what calculatePage recorded, leaving the calls of execute alone.
  booklet.engine.calls.clear();
  // Two pages are padded to 1 2 0 0 and ordered 2 0 0 1, so output page 1 draws source page 2.
  booklet.command->execute(1);
  EXPECT_EQ(booklet.engine.calls,
            (std::vector<std::string>{"pageSize 2 1", "saveState", "setCTM 180 -612 -792 1",
                                      "renderPage 2", "restoreState"}));
}

TEST(BookletRenderCmdTest, BlankEntryAsksNoPageSizeAndSetsNoTransformation) {
  Booklet booklet(1, {"landscape-orientation=270"});
  booklet.command->calculatePage();
  booklet.engine.calls.clear();
  // One page is ordered 0 0 0 1, so output page 2 is a blank even though the orientation would
  // turn a real page.
  booklet.command->execute(2);
  EXPECT_EQ(booklet.engine.calls, (std::vector<std::string>{"renderPage 0"}));
}

TEST(BookletRenderCmdTest, PagePastItsListDrawsNothing) {
  Booklet booklet(2, {});
  EXPECT_EQ(booklet.command->calculatePage(), 4);
  booklet.engine.calls.clear();
  // Output pages run from 1 to 4 here; 0 and 5 are the nearest values outside that range.
  for (int page : {0, -1, 5, 1000}) booklet.command->execute(page);
  EXPECT_TRUE(booklet.engine.calls.empty());
}

// Negative sizes take the whole list as one bundle. 2147483647 sheets would be far more than eight
// entries, so the bundle is capped at eight and the order equals that without a signature.
TEST(BookletRenderCmdTest, NegativeOrHugeSignatureGivesOneBundle) {
  for (const char* signature :
       {"signature=-1", "signature=-2147483648", "signature=2147483647", "signature=99999999999"}) {
    Booklet booklet(8, {signature});
    EXPECT_EQ(booklet.run(), (std::vector<int>{4, 5, 6, 3, 2, 7, 8, 1})) << signature;
  }
}

}  // namespace
