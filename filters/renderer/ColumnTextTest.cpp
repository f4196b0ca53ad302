// Tests of a paragraph's text column: its defaults and which font changes
// it takes.
#include <gtest/gtest.h>

#include "ColumnText.h"

namespace {

struct FontCase {
  TypeFace typeFace;
  std::string name;
  int size;
  TypeFace wantFace;
  std::string wantName;
  int wantSize;
};

TEST(ColumnTextTest, SetFontChangesOnlyWhatIsGiven) {
  const FontCase cases[] = {
      {0, "", 0, 0, "Times-Roman", 15}, {1, "", 0, 1, "Times-Roman", 15},
      {0, "Arial", 0, 0, "Arial", 15},  {0, "", 20, 0, "Times-Roman", 20},
      {1, "Arial", 20, 1, "Arial", 20}, {0, "", -3, 0, "Times-Roman", 15},
  };
  for (const FontCase& c : cases) {
    ColumnText column("text", 25);
    column.setFont(c.typeFace, c.name, c.size);
    EXPECT_EQ(column.getFontTypeFace(), c.wantFace) << c.name << " " << c.size;
    EXPECT_EQ(column.getFontName(), c.wantName);
    EXPECT_EQ(column.getFontSize(), c.wantSize);
  }
}

TEST(ColumnTextTest, APlainLeftTimesColumnWithoutUnderline) {
  ColumnText column("Subject", 75);
  EXPECT_EQ(column.getText(), "Subject");
  EXPECT_EQ(column.getTextWidthInPercent(), 75);
  EXPECT_EQ(column.getTextAlignment(), kAlignLeft);
  EXPECT_EQ(column.getUnderlineStyle(), 0);
  EXPECT_EQ(column.getFontTypeFace(), 0);
  // A bold column stays bold when a later call asks for plain.
  column.setFont(1, "", 0);
  column.setFont(0, "", 0);
  EXPECT_EQ(column.getFontTypeFace(), 1);
}

}  // namespace
