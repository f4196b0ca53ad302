// Values for PJL commands and fixed rooms: nothing a job sends can start a
// line, end the quotes or the PJL job; cuts keep UTF-8 characters whole.
#include <gtest/gtest.h>

#include "common/PjlValue.h"
#include "common/Utf8Cut.h"

namespace {

TEST(PjlValue, DropsControlBytesTurnsQuotesAndEndsAtNul) {
  struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Report 2024", "Report 2024"},
      {"a\nb\rc", "abc"},
      {"x\"\n@PJL SET HOLD = OFF", "x'@PJL SET HOLD = OFF"},
      {"\x1b%-12345X@PJL EOJ", "%-12345X@PJL EOJ"},
      {"tab\there\x1f\x7f", "tabhere\x7f"},
      {std::string("ab\0cd", 5), "ab"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sCleanPjlValue(c.in.data(), c.in.size()), c.out) << c.in;
  }
  EXPECT_EQ(sCleanPjlValue(nullptr, 3), "");
}

TEST(PjlValue, NumbersAreSignedDigitsWithAnOptionalFraction) {
  for (const char* number : {"0", "3", "-2", "+4", "1.5", "-0.25", "0123"}) {
    EXPECT_TRUE(bIsPjlNumber(number)) << number;
  }
  for (const char* text : {"", "-", "+", ".5", "1.", "1.2.3", "abc", "2x", " 2", "2 ",
                           "1\n@PJL SET HOLD = OFF", "0x10", "1e3", "--1"}) {
    EXPECT_FALSE(bIsPjlNumber(text)) << text;
  }
  EXPECT_FALSE(bIsPjlNumber(std::string("1\0", 2)));
  EXPECT_FALSE(bIsPjlNumber(nullptr, 0));
}

TEST(Utf8Cut, CutsToTheRoomWithoutSplittingACharacter) {
  struct {
    std::string in;
    size_t max;
    std::string out;
  } cases[] = {
      {"abcdef", 4, "abcd"},
      {"abc", 4, "abc"},
      {"ab\xc3\xa9", 3, "ab"},    // two-byte character at the cut
      {"a\xe3\x81\x8b", 3, "a"},  // three-byte character
      {"\xe3\x81\x8b\xe3\x81\x8b", 3, "\xe3\x81\x8b"},
      {"ab\x80\x80\x80\x80", 3, "ab\x80"},  // not UTF-8: at most three bytes back
  };
  for (const auto& c : cases) EXPECT_EQ(sCutUtf8(c.in, c.max), c.out) << c.in;
}

}  // namespace
