// Tests of the poster command: what it draws on each tile, the crop-mark
// list, the overlap marks by the tile's neighbours, and its page count.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PosterCTMCalculator.h"
#include "PosterRenderCmd.h"
#include "RecordingEngine.h"
#include "TestOptions.h"

namespace {

// A poster command over a recording engine with n Letter pages.
struct Poster {
  // The command is handed bare pointers to the engine, options and calculator, so all three are
  // set up before it is built. Each source page is 612 wide and 792 high.
  Poster(int pages, const std::vector<std::string>& args) : options(optionsFrom(args)) {
    engine.sourcePages.assign(static_cast<size_t>(pages), PageRect{0, 0, 792, 612, 0});
    calculator = std::make_unique<PosterCTMCalculator>(options.get());
    command = std::make_unique<PosterRenderCmd>(&engine, options.get(), calculator.get());
  }
  // The calls of each output page.
  std::vector<std::vector<std::string>> run() {
    // Runs the job as a caller would: the page count first, because execute draws nothing until it
    // is known, then the pages in order.
    std::vector<std::vector<std::string>> pages;
    int count = command->calculatePage();
    for (int page = 1; page <= count; ++page) {
      // Emptying the record before each page keeps the calls of calculatePage and of earlier pages
      // out of the result.
      engine.calls.clear();
      command->execute(page);
      pages.push_back(engine.calls);
    }
    return pages;
  }

  // The members are destroyed in reverse order, so the command goes before the objects it points
  // to. Moving it up would leave it holding dangling pointers during destruction.
  RecordingEngine engine;
  std::unique_ptr<PrintOption> options;
  std::unique_ptr<PosterCTMCalculator> calculator;
  std::unique_ptr<PosterRenderCmd> command;
};

// Fixes the full order of calls for one tile. The clip has to precede the matrix to stay in
// output-page coordinates, and the marks have to follow the restore to escape the enlargement. The
// setCTM entry shows rotation, x, y and scale.
TEST(PosterRenderCmdTest, DrawsEachTileClippedThenTransformedThenItsCropMarks) {
  Poster poster(1, {"poster-size=2", "cropmarks=1"});
  std::vector<std::vector<std::string>> pages = poster.run();
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0],
            (std::vector<std::string>{"pageSize 1 1", "saveState", "clip 25.2 25.2 561.6 741.6",
                                      "setCTM 0 25.2 -716.4 1.83529", "renderPage 1",
                                      "restoreState", "lineParam 1", "drawLineSegments 16 16"}));
  // The last page is the bottom-right tile, row 0 and column 1: x is 25.2 - 561.6 = -536.4 and y
  // is the bare margin.
  EXPECT_EQ(pages[3][3], "setCTM 0 -536.4 25.2 1.83529");
}

// The printable area runs from 25.2 to 586.8 across and from 25.2 to 766.8 up. At the left top
// corner the horizontal mark starts a gap of 5.4 further left, at 19.8, and ends 12.24 beyond, at
// 7.56; the vertical one climbs from 772.2 to 784.44.
TEST(PosterRenderCmdTest, CropMarksLeaveAGapAtEachCornerAndPointAway) {
  Poster poster(1, {"poster-size=2", "cropmarks=1"});
  poster.run();
  const std::vector<Offset>& marks = poster.command->getCropmarkList();
  // Left top, left bottom, right top, right bottom: horizontal, vertical.
  const Offset expected[16] = {{19.8, 766.8},  {7.56, 766.8},   {25.2, 772.2},  {25.2, 784.44},
                               {19.8, 25.2},   {7.56, 25.2},    {25.2, 19.8},   {25.2, 7.56},
                               {592.2, 766.8}, {604.44, 766.8}, {586.8, 772.2}, {586.8, 784.44},
                               {592.2, 25.2},  {604.44, 25.2},  {586.8, 19.8},  {586.8, 7.56}};
  ASSERT_EQ(marks.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_NEAR(marks[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(marks[i].y, expected[i].y, 1e-9) << i;
  }
  EXPECT_NEAR(poster.command->getRightBottomCorner().x, 586.8, 1e-9);
  EXPECT_NEAR(poster.command->getLeftTopCorner().y, 766.8, 1e-9);
}

// A shared side takes two marks, one at each of its ends, and a mark is two points, so a neighbour
// adds 4 points. Two neighbours give 8, three give 12 and four give 16.
TEST(PosterRenderCmdTest, OverlapMarksOnTheSidesATileSharesWithANeighbour) {
  Poster poster(1, {"poster-size=3", "cropmarks=1", "overlap=0.25"});
  std::vector<std::vector<std::string>> pages = poster.run();
  ASSERT_EQ(pages.size(), 9u);
  // Top row first: corners 8 points, edge middles 12, the middle tile 16.
  const int overlapPoints[9] = {8, 12, 8, 12, 16, 12, 8, 12, 8};
  for (size_t i = 0; i < 9; ++i) {
    std::string expected = "drawLineSegments " + std::to_string(overlapPoints[i]) + " " +
                           std::to_string(overlapPoints[i]);
    // Eight calls as for a tile without overlap, plus one for the overlap marks, which come after
    // the crop marks.
    ASSERT_EQ(pages[i].size(), 9u) << i;
    EXPECT_EQ(pages[i][7], "drawLineSegments 16 16") << i;
    EXPECT_EQ(pages[i][8], expected) << "tile " << i + 1;
  }
}

// With an overlap of 18 the horizontal marks move down from 766.8 to 748.8 and the vertical ones
// right from 25.2 to 43.2. Their distance from the printable area, and so the gap of 5.4, stays
// that of the crop marks.
TEST(PosterRenderCmdTest, OverlapMarksStandAtTheInnerEdgeOfTheStrip) {
  Poster poster(1, {"poster-size=2", "cropmarks=1", "overlap=0.25"});
  poster.run();
  // The last tile (row 0, column 1) has neighbours above and to the left:
  // marks 18 points in from its top and left edges.
  const Offset expected[8] = {{19.8, 748.8}, {7.56, 748.8},  {592.2, 748.8}, {604.44, 748.8},
                              {43.2, 772.2}, {43.2, 784.44}, {43.2, 19.8},   {43.2, 7.56}};
  // The engine holds the segments of the latest draw call, which after the whole run are the
  // overlap marks of page 4.
  const std::vector<Offset>& marks = poster.engine.lastSegments;
  ASSERT_EQ(marks.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(marks[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(marks[i].y, expected[i].y, 1e-9) << i;
  }
}

// The overlap is set on purpose: even then a cropmarks value of 0 must suppress both the strokes
// and the line setting. The comparison looks at the start of a call, since the numbers behind it
// vary.
TEST(PosterRenderCmdTest, NoMarksOfEitherKindWithoutCropmarks) {
  Poster poster(1, {"poster-size=3", "cropmarks=0", "overlap=0.25"});
  for (const std::vector<std::string>& calls : poster.run()) {
    for (const std::string& call : calls) {
      EXPECT_NE(call.rfind("drawLineSegments", 0), 0u) << call;
      EXPECT_NE(call.rfind("lineParam", 0), 0u) << call;
    }
  }
}

// With one tile the poster shrinks the page: 561.6 / 612 = 0.917647. Output page 2 is source page
// 2, and there is no neighbour to mark.
TEST(PosterRenderCmdTest, OneTileAPageScaledIntoItsPrintableArea) {
  Poster poster(2, {"poster-size=1", "cropmarks=1"});
  std::vector<std::vector<std::string>> pages = poster.run();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1][3], "setCTM 0 25.2 25.2 0.917647");
  EXPECT_EQ(pages[1][4], "renderPage 2");
  EXPECT_EQ(pages[1].back(), "drawLineSegments 16 16");
}

// Source pages, the poster-size text, and the output pages expected.
struct CountCase {
  int sources;
  std::string size;
  int pages;
};

// The count is sources x N x N, cut to whole posters. 3000 pages at 7 x 7 would be 147000 and
// become 99960; 2040 pages reach 99960 without being cut, and 2039 stay just below at 99911. A
// huge size is first reduced to 10, so three sources give 300.
TEST(PosterRenderCmdTest, CountsTilesOfEverySourcePageWithinABound) {
  const CountCase cases[] = {
      {3, "2", 12},       {3, "3", 27},           {1, "1", 1},        {3, "0", 0},
      {3, "-2", 0},       {3, "2147483647", 300}, {0, "4", 0},        {3000, "10", 100000},
      {2040, "7", 99960}, {3000, "7", 99960},     {2039, "7", 99911},
  };
  for (const CountCase& c : cases) {
    Poster poster(c.sources, {"poster-size=" + c.size});
    EXPECT_EQ(poster.command->calculatePage(), c.pages) << c.sources << " x " << c.size;
  }
}

TEST(PosterRenderCmdTest, PagesPastItsOwnCountDrawNothing) {
  // Another command of the pass (a booklet) asks for more pages.
  for (const char* size : {"poster-size=2", "poster-size=0"}) {
    Poster poster(1, {size, "cropmarks=1"});
    int count = poster.command->calculatePage();
    poster.engine.calls.clear();
    // With size 0 the count is 0, so this range begins at page 1 and shows that even the first
    // page is refused.
    for (int page = count + 1; page <= count + 4; ++page) poster.command->execute(page);
    poster.command->execute(0);
    EXPECT_TRUE(poster.engine.calls.empty()) << size;
  }
}

// The enum runs from 0 to 3, so -1 and 4 are the nearest values outside. A refusal must leave the
// list empty, as half a segment would shift the pairing of the points after it.
TEST(PosterRenderCmdTest, CornersOutsideZeroToThreeAreRefused) {
  Poster poster(1, {"poster-size=2"});
  Offset out{1, 2};
  std::vector<Offset> list;
  EXPECT_FALSE(poster.command->calculateSrcCoordinate(4, out, 1, 1));
  EXPECT_FALSE(poster.command->calculateSrcCoordinate(-1, out, 1, 1));
  EXPECT_FALSE(poster.command->drawHorizontalLine(4, list, {0, 0}, 1));
  EXPECT_FALSE(poster.command->drawVerticalLine(-1, list, {0, 0}, 1));
  EXPECT_TRUE(list.empty());
  // Corner 1 is the left bottom one, whose vertical mark points down: from y = 5 a length of 2
  // ends at 3.
  EXPECT_TRUE(poster.command->drawVerticalLine(1, list, {5, 5}, 2));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].y, 3.0);
}

// Counting needs just the options and the engine, so it still gives 4. Drawing stops before the
// first engine call, leaving not even a page-size request in the record.
TEST(PosterRenderCmdTest, NothingWithoutACalculator) {
  auto options = optionsFrom({"poster-size=2", "cropmarks=1"});
  RecordingEngine engine;
  engine.sourcePages.assign(1, PageRect{0, 0, 792, 612, 0});
  PosterRenderCmd command(&engine, options.get(), nullptr);
  EXPECT_EQ(command.calculatePage(), 4);
  command.execute(1);
  EXPECT_TRUE(engine.calls.empty());
}

}  // namespace
