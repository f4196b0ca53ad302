// Cuts of UTF-8 texts at character boundaries.
#include <gtest/gtest.h>

#include <string>

#include "Utf8Cut.h"

namespace {

// Checks cutting and decoding against byte counts worked out by hand. A table of cuts covers
// whole, split and broken sequences, copies into one reused 8-byte slot check the ending zero, and
// single reads check what counts as well formed.
TEST(Utf8Cut, CutsBeforeACharacterThatWouldNotFit) {
  const struct {
    std::string text;
    size_t max;
    size_t kept;
  } cases[] = {
      {"abc", 5, 3},
      {"abc", 3, 3},
      {"abc", 2, 2},
      {"a\xC3\xA9", 2, 1},
      {"a\xC3\xA9", 3, 3},
      {"\xE2\x82\xAC\xE2\x82\xAC", 5, 3},
      {"\xF0\x9F\x98\x80", 3, 0},
      {"\xF0\x9F\x98\x80z", 4, 4},
      // Bytes of no well-formed sequence count one by one.
      {"\xC3\xC3\xC3", 2, 2},
      {"a\xE2\x82", 2, 2},
      {"\xED\xA0\x80", 2, 2},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(corvane::utf8CutLength(c.text.data(), c.text.size(), c.max), c.kept)
        << c.text << " " << c.max;
  }
}

TEST(Utf8Cut, SlotsKeepWidthMinusOneBytesAndAZero) {
  char slot[8];
  // Four letters and the three-byte character make 7 bytes, exactly width - 1, so only the "!" is
  // dropped.
  corvane::copyTextCut(slot, sizeof slot, std::string("abcd\xE2\x82\xAC!"));
  EXPECT_STREQ(slot, "abcd\xE2\x82\xAC");
  // One more letter makes 8 bytes, so the whole character goes and 5 bytes stay.
  corvane::copyTextCut(slot, sizeof slot, std::string("abcde\xE2\x82\xAC"));
  EXPECT_STREQ(slot, "abcde");
  corvane::copyTextCut(slot, 1, std::string("x"));
  EXPECT_STREQ(slot, "");
  corvane::copyTextCut(slot, sizeof slot, nullptr, 5);
  EXPECT_STREQ(slot, "");
}

TEST(Utf8Cut, ReadsWellFormedSequencesOnly) {
  uint32_t cp = 0;
  EXPECT_EQ(corvane::utf8SequenceAt("\xE2\x82\xAC", 3, 0, &cp), 3u);
  EXPECT_EQ(cp, 0x20ACu);
  EXPECT_EQ(corvane::utf8SequenceAt("\xC0\xAF", 2, 0, &cp), 0u);      // overlong
  EXPECT_EQ(corvane::utf8SequenceAt("\xE0\x80\xAF", 3, 0, &cp), 0u);  // overlong
  // This decodes to 0x110000, one past the highest code point.
  EXPECT_EQ(corvane::utf8SequenceAt("\xF4\x90\x80\x80", 4, 0, &cp), 0u);
  EXPECT_EQ(corvane::utf8SequenceAt("\xE2\x82", 2, 0, &cp), 0u);
  EXPECT_EQ(corvane::utf8SequenceAt("a", 1, 1, &cp), 0u);
}

}  // namespace
