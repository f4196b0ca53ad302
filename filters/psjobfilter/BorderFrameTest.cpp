// Border lines of a placed page: each type's text, its widths and insets by
// the number of faces, and the rectangle of a landscape page.
#include <gtest/gtest.h>

#include "psjobfilter/BorderFrame.h"
#include "psjobfilter/FilterTestSupport.h"

namespace {

// Runs vWriteFrame once per table row into a captured stream and compares the complete output, so
// number format, line order and the gsave/grestore pair are all fixed. In each drawn row the
// rectangle is the page less its inset on both sides: the 2-up hairline starts at 3.30 and is 595
// - 2 * 3.30 = 588.40 wide.
TEST(vWriteFrame, WritesEachBorderType) {
  const struct {
    const char* name;
    int type, orientation, faces, width, height;
    const char* text;
  } cases[] = {
      {"double hairline, 4-up", 2, 1, 4, 595, 842,
       "gsave\n0.50 setlinewidth 0 setgray newpath\n8.90 8.90 577.20 824.20 ESPrs\n"
       "0.500 setlinewidth 0 setgray newpath\n4.70 4.70 585.60 832.60 ESPrs\ngrestore\n"},
      {"hairline, 2-up", 1, 1, 2, 595, 842,
       "gsave\n0.35 setlinewidth 0 setgray newpath\n3.30 3.30 588.40 835.40 ESPrs\ngrestore\n"},
      {"thin line, 16-up", 3, 1, 16, 595, 842,
       "gsave\n2.08 setlinewidth 0 setgray newpath\n9.60 9.60 575.80 822.80 ESPrs\ngrestore\n"},
      {"double thin line, 1-up", 4, 1, 1, 595, 842,
       "gsave\n0.50 setlinewidth 0 setgray newpath\n16.20 16.20 562.60 809.60 ESPrs\n"
       "0.500 setlinewidth 0 setgray newpath\n14.20 14.20 566.60 813.60 ESPrs\ngrestore\n"},
      {"dashed, 9-up", 5, 1, 9, 595, 842,
       "gsave\n[2.5 2.5] 0 setdash\n1.57 setlinewidth 0 setgray newpath\n"
       "7.00 7.00 581.00 828.00 ESPrs\ngrestore\n"},
      {"hairline, 6-up landscape", 1, 2, 6, 595, 842,
       "gsave\n0.71 setlinewidth 0 setgray newpath\n6.60 6.60 828.80 581.80 ESPrs\ngrestore\n"},
      {"no border", 0, 1, 4, 595, 842, ""},
      {"unknown type", 6, 1, 4, 595, 842, ""},
  };
  // The 6-up landscape row passes 595 by 842 but expects the sides swapped: 842 - 2 * 6.60 =
  // 828.80 wide and 595 - 13.20 = 581.80 high.
  for (const auto& c : cases) {
    psjobtest::CapturedOutput out;
    vWriteFrame(out.stream(), c.type, c.orientation, c.faces, c.width, c.height);
    EXPECT_EQ(out.take(), c.text) << c.name;
  }
}

}  // namespace
