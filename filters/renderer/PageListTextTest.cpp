// The trace text of a page order.
#include <gtest/gtest.h>

#include <climits>

#include "PageListText.h"

namespace {

// Checks the trace text of ordinary, empty and overlong page lists.
TEST(PageListText, ListsEveryPageWithBlanksAsZero) {
  EXPECT_EQ(pageListText({4, 1, 2, 3, 0, 0}), "4, 1, 2, 3, 0, 0, ");
  EXPECT_EQ(pageListText({}), "");
}

TEST(PageListText, CutsEachEntryToNineCharacters) {
  EXPECT_EQ(pageListText({1234567, 7}), "1234567, 7, ");
  // Eight digits and the comma fill the nine characters, so the space is lost.
  EXPECT_EQ(pageListText({12345678, 7}), "12345678,7, ");
  EXPECT_EQ(pageListText({INT_MIN, 1}), "-214748361, ");
}

}  // namespace
