// Substring tests over lines with NUL bytes.
#include <gtest/gtest.h>

#include <string>

#include "common/ByteSearch.h"

namespace {

// The cases include a false start ("%%%EOF" matches at 1, after the try at 0 fails) and a hay with
// a NUL inside. That one is built with an explicit length of 9, because a plain literal would end
// at the NUL.
TEST(pFindBytes, FindsTheFirstOccurrenceAnywhereInTheBytes) {
  struct {
    std::string hay, needle;
    long at;  // -1: not found
  } cases[] = {
      {"%%BeginPageSetup\n", "%%BeginPageSetup", 0},
      {"x %%EOF", "%%EOF", 2},
      {"%%EO", "%%EOF", -1},
      {"%%%EOF", "%%EOF", 1},
      {std::string("a\0%%Page:", 9), "%%Page:", 2},
      {"abc", "", 0},
      {"", "a", -1},
      {"aaab", "aab", 1},
      {"abcabd", "abd", 3},
      {"\x1b%-12345X@PJL", "\x1b%-12345X", 0},
  };
  for (const auto& c : cases) {
    const char* p = pFindBytes(c.hay.data(), c.hay.size(), c.needle.data(), c.needle.size());
    EXPECT_EQ(p ? p - c.hay.data() : -1, c.at) << c.hay << " / " << c.needle;
  }
}

}  // namespace
