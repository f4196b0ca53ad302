// Tests of the poster's tiles: scaling, offsets, tile order for right to
// left and turned pages, the clip, and sizes outside the design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PosterCTMCalculator.h"
#include "TestOptions.h"

namespace {

// Checks the poster calculator by comparing its scale, offsets, tile numbers and clip with values
// worked out by hand from page size, crop margin and overlap. Most cases build options from
// "key=value" texts, hand them to a new calculator and ask for output pages counted from 1. The
// calculator keeps state between pages, so the order of calls within a test matters, and a
// returned matrix or clip is read before the next request. PageRect lists left, lower edge,
// height, width and rotation, so this Letter page is 612 wide and 792 high.
const PageRect kLetter{0, 0, 792, 612, 0};

// One scaling example: the options, the page box, and the enlargement expected from the tighter
// dimension.
struct ScaleCase {
  int tiles;
  std::string overlap;
  PageRect rect;
  double scale;
};

// The scale is N printable sides less N - 1 overlaps, divided by the page side, and the smaller of
// the two results wins. For 3 x 3 with 18-point strips the width gives (1684.8 - 36) / 612, about
// 2.694, and the height (2224.8 - 36) / 792, about 2.764, so the width decides.
TEST(PosterCTMCalculatorTest, EnlargesToFillTheTilesInTheTighterDimension) {
  const ScaleCase cases[] = {
      // Letter at 2 x 2: min(2 x 741.6 / 792, 2 x 561.6 / 612).
      {2, "0", kLetter, 2 * 561.6 / 612},
      // One tile: the page shrinks into its printable area.
      {1, "0", kLetter, (612 - 50.4) / 612},
      // 3 x 3 with a quarter inch: two 18-point strips are shared.
      {3, "0.25", kLetter, (3 * 561.6 - 2 * 18) / 612},
      // Landscape Letter: the height is the tighter one.
      {2, "0", {0, 0, 612, 792, 0}, 2 * 561.6 / 612},
      {4, "0", {0, 0, 400, 400, 0}, 4 * (400 - 50.4) / 400},
  };
  for (const ScaleCase& c : cases) {
    auto options = optionsFrom({"poster-size=" + std::to_string(c.tiles), "overlap=" + c.overlap});
    PosterCTMCalculator calculator(options.get());
    EXPECT_NEAR(calculator.calculateScaling(c.rect), c.scale, 1e-9) << c.tiles << " " << c.overlap;
    // The scale must also arrive in the matrix, not just in the direct calculation. Page 1 is the
    // first tile, where the scale is worked out.
    TransformationMatrix* m = calculator.getTransformation(1, c.rect);
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->getScalingFactor(), c.scale, 1e-9);
    EXPECT_EQ(m->getRotation(), 0.0);
  }
}

// The row counts from the bottom and the column from the left; x and y are the matrix offsets
// expected for that tile.
struct Tile {
  int row, column;
  double x, y;
};

// Extra options, the rotation of the page box, and the tiles in the order in which they are
// printed.
struct OrderCase {
  std::vector<std::string> args;
  int rotation;
  std::vector<Tile> tiles;  // output pages 1, 2, ...
};

// An offset is the margin minus the printable size times the column or row. With w = 561.6 and h =
// 741.6, row 1 gives y = 25.2 - 741.6 = -716.4 and column 1 gives x = 25.2 - 561.6 = -536.4.
// Turning the page or reading right to left changes which tile comes first, not the offset that
// belongs to a tile. An 18-point overlap pulls those two offsets back to -698.4 and -518.4.
TEST(PosterCTMCalculatorTest, TileOrderAndOffsetsOfALetterPageAtTwoByTwo) {
  const double c = 25.2, w = 612 - 2 * c, h = 792 - 2 * c;
  const OrderCase cases[] = {
      // Top row first, left to right: page 1 is the top-left quarter.
      {{}, 0, {{1, 0, c, c - h}, {1, 1, c - w, c - h}, {0, 0, c, c}, {0, 1, c - w, c}}},
      // Right to left: the top-right tile comes first.
      {{"rtl=1"}, 0, {{1, 1, c - w, c - h}, {1, 0, c, c - h}, {0, 1, c - w, c}, {0, 0, c, c}}},
      // A quarter turn: the tiles run up the first column.
      {{}, 90, {{0, 0, c, c}, {1, 0, c, c - h}, {0, 1, c - w, c}, {1, 1, c - w, c - h}}},
      {{"landscape-orientation=90"},
       0,
       {{0, 0, c, c}, {1, 0, c, c - h}, {0, 1, c - w, c}, {1, 1, c - w, c - h}}},
      {{"landscape-orientation=270"},
       0,
       {{1, 1, c - w, c - h}, {0, 1, c - w, c}, {1, 0, c, c - h}, {0, 0, c, c}}},
      {{}, 270, {{1, 1, c - w, c - h}, {0, 1, c - w, c}, {1, 0, c, c - h}, {0, 0, c, c}}},
      // The overlap moves every tile but the first row and column back.
      {{"overlap=0.25"},
       0,
       {{1, 0, c, c - h + 18},
        {1, 1, c - w + 18, c - h + 18},
        {0, 0, c, c},
        {0, 1, c - w + 18, c}}},
  };
  // Each case gets a new calculator, so nothing kept from one reading order can reach the next.
  for (const OrderCase& oc : cases) {
    std::vector<std::string> args = oc.args;
    args.push_back("poster-size=2");
    auto options = optionsFrom(args);
    PosterCTMCalculator calculator(options.get());
    PageRect rect = kLetter;
    rect.rotation = oc.rotation;
    std::string what =
        (oc.args.empty() ? "" : oc.args[0]) + " rotation " + std::to_string(oc.rotation);
    // Pages are asked for in ascending order from the first tile, as a print run does, because the
    // values shared by a source page are set up there.
    for (size_t i = 0; i < oc.tiles.size(); ++i) {
      int page = static_cast<int>(i) + 1;
      TransformationMatrix* m = calculator.getTransformation(page, rect);
      ASSERT_NE(m, nullptr);
      std::pair<int, int> tile = calculator.calculateDestPage(page);
      EXPECT_EQ(tile.first, oc.tiles[i].row) << what << " page " << page;
      EXPECT_EQ(tile.second, oc.tiles[i].column) << what << " page " << page;
      EXPECT_NEAR(m->getOffset().x, oc.tiles[i].x, 1e-9) << what << " page " << page;
      EXPECT_NEAR(m->getOffset().y, oc.tiles[i].y, 1e-9) << what << " page " << page;
    }
  }
}

// Spells out the offsets and scale as plain numbers, so that a slip in the formulas of the table
// above cannot hide behind the same slip in its expected values.
TEST(PosterCTMCalculatorTest, TheLetterExampleStartsAtTwentyFiveTwoMinusSevenSixteenFour) {
  auto options = optionsFrom({"poster-size=2"});
  PosterCTMCalculator calculator(options.get());
  TransformationMatrix* m = calculator.getTransformation(1, kLetter);
  EXPECT_NEAR(m->getOffset().x, 25.2, 1e-9);
  EXPECT_NEAR(m->getOffset().y, -716.4, 1e-9);
  EXPECT_NEAR(m->getScalingFactor(), 1.835294117647, 1e-9);
}

// At 2 x 2 a source page takes four output pages, so pages 1 to 4 show source 1, pages 5 to 8
// source 2, and page 9 starts source 3.
TEST(PosterCTMCalculatorTest, EachSourcePageGetsItsOwnTilesAndScale) {
  auto options = optionsFrom({"poster-size=2"});
  PosterCTMCalculator calculator(options.get());
  const int sources[] = {1, 1, 1, 1, 2, 2, 2, 2, 3};
  for (int page = 1; page <= 9; ++page) {
    EXPECT_EQ(calculator.calculateSrcPageNumber(page), sources[page - 1]) << page;
  }
  // Leaves the calculator on the last tile of source page 1, so the next request has to cross into
  // a new source page.
  calculator.getTransformation(4, kLetter);
  // Page 5 starts source page 2, a landscape page: its own scale and mode.
  PageRect landscape{0, 0, 400, 1000, 0};
  // The height of 400 is the tighter side: 2 x 349.6 / 400 = 1.748, against 2 x 949.6 / 1000 =
  // 1.8992 for the width. Page 5 is the top-left tile, hence y = 25.2 - 349.6 = -324.4.
  TransformationMatrix* m = calculator.getTransformation(5, landscape);
  EXPECT_NEAR(m->getScalingFactor(), 2 * 349.6 / 400, 1e-9);
  EXPECT_EQ(calculator.getTileOrientationMode(), 1);
  EXPECT_NEAR(m->getOffset().y, 25.2 - 349.6, 1e-9);
}

// A second request for the same output page must ignore the new box. Were the scale worked out
// again from the 100 x 100 box, whatever is drawn next on the page would no longer line up with
// the poster.
TEST(PosterCTMCalculatorTest, ThePageAskedForAgainKeepsItsMatrix) {
  auto options = optionsFrom({"poster-size=2"});
  PosterCTMCalculator calculator(options.get());
  calculator.getTransformation(1, kLetter);
  // The watermark asks with another box for the page the poster just drew.
  TransformationMatrix* m = calculator.getTransformation(1, PageRect{0, 0, 100, 100, 0});
  EXPECT_NEAR(m->getOffset().y, -716.4, 1e-9);
  EXPECT_NEAR(m->getScalingFactor(), 1.835294117647, 1e-9);
}

// The margin is added to the box's own origin, 10 + 25.2 and 20 + 25.2, and taken twice from each
// side, 612 - 50.4 and 792 - 50.4. The rotation of 90 given in comes back as 0, so the clip itself
// is not turned.
TEST(PosterCTMCalculatorTest, ClipsToThePrintableAreaOfTheTile) {
  auto options = optionsFrom({"poster-size=3"});
  PosterCTMCalculator calculator(options.get());
  PageRect* clip = calculator.getPageClipPath(1, PageRect{10, 20, 792, 612, 90});
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->xLeft, 35.2, 1e-9);
  EXPECT_NEAR(clip->yTop, 45.2, 1e-9);
  EXPECT_NEAR(clip->width, 561.6, 1e-9);
  EXPECT_NEAR(clip->height, 741.6, 1e-9);
  EXPECT_EQ(clip->rotation, 0);
  // The other tiles of the source page keep it.
  EXPECT_EQ(calculator.getPageClipPath(2, PageRect{}), clip);
  // The same pointer alone would not prove the clip unchanged; the width shows that the empty box
  // passed for page 2 did not overwrite it.
  EXPECT_NEAR(clip->width, 561.6, 1e-9);
}

// An option text and the tiles per side it must lead to.
struct SizeCase {
  std::string value;
  int tiles;
};

// Covers both ends of the range 0 to 10, including 99999999999, which does not fit an int and must
// still end at 10 rather than wrap round. Empty text and missing options both count as no poster.
TEST(PosterCTMCalculatorTest, PosterSizeIsBoundedAndBelowOneMeansNoTiles) {
  const SizeCase cases[] = {{"2", 2},           {"10", 10},          {"11", 10},
                            {"2147483647", 10}, {"99999999999", 10}, {"1", 1},
                            {"0", 0},           {"-3", 0},           {"", 0}};
  for (const SizeCase& c : cases) {
    auto options = optionsFrom({"poster-size=" + c.value});
    EXPECT_EQ(PosterCTMCalculator::tilesPerSide(options.get()), c.tiles) << c.value;
  }
  EXPECT_EQ(PosterCTMCalculator::tilesPerSide(nullptr), 0);
}

// Zero tiles per side would make any division by the tile count fail. Source page 0 and tile (0,
// 0) are the answers instead, and the matrix stays at scale 1 with no offset, so other users of
// the matrix can go on with it.
TEST(PosterCTMCalculatorTest, WithoutTilesNothingIsDividedAndPlacementIsLeftAlone) {
  for (const char* size : {"poster-size=0", "poster-size=-2"}) {
    auto options = optionsFrom({size, "overlap=1"});
    PosterCTMCalculator calculator(options.get());
    for (int page : {1, 2, 7}) {
      EXPECT_EQ(calculator.calculateSrcPageNumber(page), 0) << size;
      EXPECT_EQ(calculator.calculateDestPage(page), std::make_pair(0, 0)) << size;
      TransformationMatrix* m = calculator.getTransformation(page, kLetter);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->getScalingFactor(), 1.0);
      EXPECT_EQ(m->getOffset().x, 0.0);
      EXPECT_EQ(m->getOffset().y, 0.0);
      EXPECT_NE(calculator.getPageClipPath(page, kLetter), nullptr);
    }
  }
}

// 1e999 is beyond the range of a double. It has to count as no overlap, or it would spread through
// the scale and the offsets; the scale therefore equals the one without overlap. The ordinary case
// converts inches: 0.25 x 72 = 18 points.
TEST(PosterCTMCalculatorTest, OverlapThatIsNoNumberCountsAsNone) {
  auto options = optionsFrom({"poster-size=2", "overlap=1e999"});
  EXPECT_EQ(PosterCTMCalculator::overlapPoints(options.get()), 0.0);
  PosterCTMCalculator calculator(options.get());
  EXPECT_NEAR(calculator.calculateScaling(kLetter), 1.835294117647, 1e-9);
  auto quarter = optionsFrom({"overlap=0.25"});
  EXPECT_EQ(PosterCTMCalculator::overlapPoints(quarter.get()), 18.0);
}

// A side of zero cannot be a divisor. With both sides zero the scale stays 1; with just the height
// zero the width decides alone, giving 2 x 561.6 / 612.
TEST(PosterCTMCalculatorTest, APageWithoutABoxIsNotScaledByInfinity) {
  auto options = optionsFrom({"poster-size=2"});
  PosterCTMCalculator calculator(options.get());
  EXPECT_EQ(calculator.calculateScaling(PageRect{}), 1.0);
  EXPECT_NEAR(calculator.calculateScaling(PageRect{0, 0, 0, 612, 0}), 1.835294117647, 1e-9);
}

}  // namespace
