// Tests of the booklet's turn rule and of the transformation matrix.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookletCTMCalculator.h"
#include "PrintOption.h"

namespace {

// Checks the matrix defaults and the rule that turns booklet pages. The table test builds real
// options from argument texts, asks a fresh calculator about one page and compares both the
// decision and the matrix. The later tests cover a box away from the origin and a calculator
// reused for a second page.
TEST(TransformationMatrixTest, NewAndClearedMatricesHoldTheDefaults) {
  TransformationMatrix matrix;
  // The second round sees the defaults again only if clearMatrix undid the three setters.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(matrix.getOffset().x, 0.0);
    EXPECT_EQ(matrix.getOffset().y, 0.0);
    EXPECT_EQ(matrix.getScalingFactor(), 1.0);
    EXPECT_EQ(matrix.getRotation(), 0.0);
    matrix.setOffset({3, 4});
    matrix.setScalingFactor(2);
    matrix.setRotation(90);
    EXPECT_TRUE(matrix.clearMatrix());
  }
}

// The args leave out the program name, which the test puts in front; width and height are in
// points of the unturned box.
struct TurnCase {
  std::vector<std::string> args;
  double width, height;
  int rotation;
  bool turned;
};

// The 90 and 270 cases appear with and without rtl, because the reading direction swaps which of
// the two angles turns a page.
TEST(BookletCTMCalculatorTest, TurnsPagesByTheRightToLeftAndOrientationRule) {
  const TurnCase cases[] = {
      {{}, 612, 792, 0, false},
      {{"rtl=1"}, 612, 792, 0, false},
      {{"rtl=1"}, 792, 612, 0, true},
      {{}, 792, 612, 0, false},
      {{}, 612, 792, 270, true},
      {{"landscape-orientation=270"}, 612, 792, 0, true},
      {{"landscape-orientation=90"}, 612, 792, 0, false},
      {{}, 612, 792, 90, false},
      {{"rtl=1"}, 612, 792, 90, true},
      {{"rtl=1", "landscape-orientation=90"}, 612, 792, 0, true},
      {{"rtl=1", "landscape-orientation=270"}, 612, 792, 0, false},
      {{"rtl=1"}, 612, 792, 270, false},
  };
  for (const TurnCase& c : cases) {
    std::vector<const char*> argv = {"renderer"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    PrintOption options(static_cast<int>(argv.size()), argv.data());
    BookletCTMCalculator calculator(&options);
    // PageRect takes the height before the width.
    PageRect rect{0, 0, c.height, c.width, c.rotation};
    TransformationMatrix* m = calculator.getTransformation(1, rect);
    std::string what = (c.args.empty() ? "" : c.args[0]) + " rotation " +
                       std::to_string(c.rotation) + " width " + std::to_string(c.width);
    ASSERT_EQ(m != nullptr, c.turned) << what;
    if (!m) continue;
    EXPECT_EQ(m->getRotation(), 180.0) << what;
    EXPECT_EQ(m->getScalingFactor(), 1.0) << what;
    // For a box at the origin the turn maps x to width - x, so the offset is the negated width,
    // and likewise for the height.
    EXPECT_EQ(m->getOffset().x, -c.width) << what;
    EXPECT_EQ(m->getOffset().y, -c.height) << what;
  }
}

TEST(BookletCTMCalculatorTest, TurnsAPageInPlaceAlsoWhenItsBoxIsOffTheOrigin) {
  const char* argv[] = {"renderer", "landscape-orientation=270"};
  PrintOption options(2, argv);
  BookletCTMCalculator calculator(&options);
  // The two edges of an axis add up to the offset: -36 + 576 = 540 and -36 + 756 = 720, negated.
  TransformationMatrix* m = calculator.getTransformation(1, PageRect{-36, -36, 792, 612, 0});
  ASSERT_NE(m, nullptr);
  // The box [-36, 576] x [-36, 756] onto itself: x -> 540 - x, y -> 720 - y.
  EXPECT_EQ(m->getOffset().x, -540.0);
  EXPECT_EQ(m->getOffset().y, -720.0);
}

TEST(BookletCTMCalculatorTest, DropsItsMatrixForAnUprightPageAndIdentifiesPages) {
  const char* argv[] = {"renderer", "rtl=1"};
  PrintOption options(2, argv);
  BookletCTMCalculator calculator(&options);
  // Height 612 and width 792 make a landscape page, which rtl turns; the next one is portrait and
  // must give null although a matrix exists by then.
  EXPECT_NE(calculator.getTransformation(1, PageRect{0, 0, 612, 792, 0}), nullptr);
  EXPECT_EQ(calculator.getTransformation(2, PageRect{0, 0, 792, 612, 0}), nullptr);
  EXPECT_EQ(calculator.getPageClipPath(2, PageRect{}), nullptr);
  EXPECT_EQ(calculator.calculateSrcPageNumber(7), 7);
  EXPECT_EQ(calculator.calculateDestPage(7), std::make_pair(7, 0));
}

}  // namespace
