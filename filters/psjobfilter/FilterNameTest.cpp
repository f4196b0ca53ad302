// Creator recognition: the table order decides, so names that hold other
// names are tried first.
#include <gtest/gtest.h>

#include <string>

#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterName.h"

namespace {

// Runs creator lines through the matcher and checks both its answer and the type it leaves in
// gFilterType, then checks how the table closes.
TEST(bSupportedMainSetFilterName, FindsTheFirstTableNameInTheLine) {
  struct {
    std::string line;
    bool found;
    int type;
  } cases[] = {
      {"%%Creator: pictwpstops\n", true, 5}, {"%%Creator: cgpdftops\n", true, 1},
      {"%%Creator: pdftops\n", true, 4},     {"%%Creator: pstops\n", true, 6},
      {"%%Creator: hpgltops\n", true, 2},    {"%%Creator: imagetops\n", true, 3},
      {"%%Creator: texttops\n", true, 7},    {"%%Creator: (Write)\n", false, 0},
      {"%%Creator: PSTOPS\n", false, 0},     {std::string("%%Creator: \0pstops\n", 19), true, 6},
  };
  for (auto& c : cases) {
    // A failed match leaves the global alone, so without this reset a row that expects 0 would see
    // the type of the row before it.
    gFilterType = 0;
    std::string text = c.line;
    // The length comes from the string object, so the bytes behind an embedded NUL are searched
    // too.
    stLine line = stMakeLine(&text[0], text.size(), text.size() + 1);
    EXPECT_EQ(bSupportedMainSetFilterName(line), c.found) << c.line;
    EXPECT_EQ(gFilterType, c.type) << c.line;
  }
}

TEST(stFilterName, EndsWithAnEmptyRow) {
  int rows = 0;
  while (stFilterName[rows].length >= 1) ++rows;
  EXPECT_EQ(rows, 7);
  EXPECT_STREQ(stFilterName[rows].name, "");
}

}  // namespace
