// Tests of a paragraph row: how many columns it takes, and where it leaves
// the layout cursor.
#include <gtest/gtest.h>

#include <memory>

#include "ParagraphFrameEx.h"
#include "RecordingEngine.h"

namespace {

// Checks the limit on columns, the cursor before and after a row, and the column spacing. The
// drawing tests look for fragments of the call the engine recorded, while this one needs no engine
// because it never draws.
TEST(ParagraphFrameExTest, ATwoColumnRowRefusesAThird) {
  ParagraphFrameEx paragraph(nullptr, 2);
  EXPECT_EQ(paragraph.addTextColumn(new ColumnText("a", 25)), 1);
  EXPECT_EQ(paragraph.addTextColumn(new ColumnText("b", 75)), 2);
  // Kept in a unique_ptr because the full row will not take it over, so it must be freed here.
  auto third = std::make_unique<ColumnText>("c", 10);
  EXPECT_EQ(paragraph.addTextColumn(third.get()), 2);  // still ours
  ASSERT_EQ(paragraph.getTextColumnList().size(), 2u);
  EXPECT_EQ(paragraph.getTextColumnList()[1]->getText(), "b");
  EXPECT_EQ(paragraph.getTotalColumn(), 2);
}

// A row drawn from a given cursor, with the point it should be drawn at and the cursor it should
// leave.
struct CursorCase {
  Offset start;
  bool relative;
  Offset cursor;
  double height, spacing;
  Offset drawnAt, after;
};

TEST(ParagraphFrameExTest, ARelativeRowTakesItsOffsetAboveAndItsSpacingBelow) {
  // In the second case the start offset's x of 12 replaces the cursor's 3, and y goes from 40 to
  // 40 + 20 + 5 = 65.
  const CursorCase cases[] = {
      {{0, 25}, true, {0, 100}, 18, 5, {0, 125}, {0, 148}},
      {{12, 0}, true, {3, 40}, 20, 5, {12, 40}, {12, 65}},
      // Absolute: drawn at its start offset, the cursor keeps its y.
      {{7, 300}, false, {3, 40}, 20, 5, {7, 300}, {7, 40}},
  };
  for (const CursorCase& c : cases) {
    RecordingEngine engine;
    engine.paragraphHeight = c.height;
    ParagraphFrameEx paragraph(&engine, 1);
    paragraph.addTextColumn(new ColumnText("text", 100));
    paragraph.setStartOffset(c.start, c.relative);
    // A copy, because the case is const and the attribute map holds pointers to non-const void.
    double spacing = c.spacing;
    PageRect rect{10, 20, 700, 500, 0};
    paragraph.setAttributes({{kAttrFrameSpacing, &spacing}, {kAttrPageRect, &rect}});
    paragraph.setCurrentOffPos(c.cursor);
    paragraph.draw();
    char at[64];
    // The closing space makes the whole y match, so an expected 40 is not found at the start of
    // 400.
    std::snprintf(at, sizeof at, " at %g %g ", c.drawnAt.x, c.drawnAt.y);
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_NE(engine.calls[0].find(std::string("frame 10 20 700 500") + at), std::string::npos)
        << engine.calls[0];
    EXPECT_EQ(paragraph.getCurrentOffPos().x, c.after.x);
    EXPECT_EQ(paragraph.getCurrentOffPos().y, c.after.y);
  }
}

TEST(ParagraphFrameExTest, ColumnsAreSpacedFiveApartUnlessSetOtherwise) {
  RecordingEngine engine;
  ParagraphFrameEx paragraph(&engine, 1);
  EXPECT_EQ(paragraph.getColumnSpacing(), 5.0);
  EXPECT_TRUE(paragraph.isOffsetRelative());
  paragraph.setColumnSpacing(9);
  // An empty map leaves every setting alone, and column spacing has no attribute key in
  // setAttributes, so the 9 reaches the engine.
  paragraph.setAttributes({});
  paragraph.draw();
  EXPECT_NE(engine.calls[0].find("spacing 9"), std::string::npos) << engine.calls[0];
}

}  // namespace
