// Tests of the panel: its rectangle inside the margins, and how it stacks
// its children down the page with its settings.
#include <gtest/gtest.h>

#include "InstDirectionShape.h"
#include "PanelFrameEx.h"
#include "ParagraphFrameEx.h"
#include "RecordingEngine.h"

namespace {

// Checks the panel's rectangle and how its cursor moves down the page, using the calls the engine
// recorded and the final offset. The panel reads the page box while it is built, so a test that
// depends on the box sets sourcePages first.
TEST(PanelFrameExTest, TheParentRectangleIsThePageInsideTheMargins) {
  RecordingEngine engine;
  // PageRect lists the height before the width: this page is 792 high and 612 wide.
  engine.sourcePages.assign(1, PageRect{0, 0, 792, 612, 0});
  PanelFrameEx panel(&engine, {30.6, 39.6});
  PageRect rect = panel.getParentPageRect();
  EXPECT_DOUBLE_EQ(rect.xLeft, 30.6);
  EXPECT_DOUBLE_EQ(rect.yTop, 39.6);
  EXPECT_DOUBLE_EQ(rect.height, 712.8);
  EXPECT_DOUBLE_EQ(rect.width, 550.8);
  EXPECT_EQ(panel.getMargin().x, 30.6);
  // init reads the engine's page box again.
  engine.sourcePages[0] = PageRect{0, 0, 612, 792, 0};
  // Changing the engine's page does not reach the panel until init runs; the width then comes from
  // 792, not 612.
  panel.init();
  EXPECT_DOUBLE_EQ(panel.getParentPageRect().width, 792 - 61.2);
}

TEST(PanelFrameExTest, ChildrenStackDownThePageWithThePanelsSettings) {
  RecordingEngine engine;
  engine.sourcePages.assign(1, PageRect{0, 0, 792, 612, 0});
  engine.paragraphHeight = 18;
  PanelFrameEx panel(&engine, {30.6, 39.6});
  // Goes to paragraphs only, and shows as the 1 after "paragraph" in the recorded calls. The
  // "spacing 5" there is the paragraph's column spacing, not the panel's frame spacing.
  panel.setTextDirection(kDirectionRightToLeft);
  // Made with new because the panel takes ownership of each child.
  auto* heading = new ParagraphFrameEx(&engine, 1);
  heading->addTextColumn(new ColumnText("Heading", 100));
  heading->setStartOffset({0, 39.6}, true);
  auto* arrow = new InstDirectionShape(&engine, 0, PageRect{0, 0, 396, 306, 0});
  auto* text = new ParagraphFrameEx(&engine, 2);
  text->addTextColumn(new ColumnText("To:", 25));
  text->addTextColumn(new ColumnText("Bob", 75));
  EXPECT_EQ(panel.addGraphicsObject(heading), 1);
  EXPECT_EQ(panel.addGraphicsObject(arrow), 2);
  EXPECT_EQ(panel.addGraphicsObject(text), 3);
  EXPECT_EQ(panel.getGraphicsObjects().size(), 3u);
  panel.draw();
  // Heading at 39.6, 18 high and 5 below; the arrow 396 high and 5 below.
  EXPECT_EQ(engine.calls,
            (std::vector<std::string>{
                "paragraph 1 frame 30.6 39.6 712.8 550.8 at 0 39.6 spacing 5 "
                "[100% a0 f0 Times-Roman 15 u0] Heading",
                "shape frame 30.6 39.6 712.8 550.8 at 0 62.6 box 0 0 396 306 points 14 14",
                "paragraph 1 frame 30.6 39.6 712.8 550.8 at 0 463.6 spacing 5 "
                "[25% a0 f0 Times-Roman 15 u0] To: [75% a0 f0 Times-Roman 15 u0] Bob"}));
  // The same sums give the earlier positions: 39.6 + 18 + 5 = 62.6 for the arrow, and 62.6 + 396 +
  // 5 = 463.6 for this last row.
  EXPECT_DOUBLE_EQ(panel.getCurrentOffPos().y, 463.6 + 18 + 5);
}

TEST(PanelFrameExTest, ASpacingOfItsOwnGoesToEveryChild) {
  RecordingEngine engine;
  PanelFrameEx panel(&engine, {15, 15});
  panel.setFrameSpacing(10);
  auto* paragraph = new ParagraphFrameEx(&engine, 1);
  panel.addGraphicsObject(paragraph);
  panel.addGraphicsObject(new InstDirectionShape(&engine, 1, PageRect{0, 0, 100, 100, 0}));
  engine.paragraphHeight = 7;
  panel.draw();
  // This makes 127; the default spacing of 5 would give 117.
  EXPECT_DOUBLE_EQ(panel.getCurrentOffPos().y, 7 + 10 + 100 + 10);
}

}  // namespace
