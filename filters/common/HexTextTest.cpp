// The panes' hexadecimal text: upper-case hexadecimal and the nibble form
// decode alike, lower case does not, and every buffer keeps its bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "common/HexText.h"

namespace {

std::string decode(const std::string& text, size_t outSize = 64) {
  // The '#' filling makes the check for '\0' meaningful: it passes only if the decoder wrote the
  // terminator right behind the counted bytes.
  std::string out(outSize, '#');
  size_t n = VDCStringDecode(text.c_str(), &out[0], text.size(), outSize);
  EXPECT_EQ(out[n], '\0');
  return out.substr(0, n);
}

TEST(VDCStringDecode, ReadsHexadecimalAndNibbleForm) {
  struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"41", "\x41"}, {"4:", "\x4A"},    {"(0", "\x80"},
      {"/?", "\xFF"}, {"616263", "abc"}, {"FF00", std::string("\xFF\x00", 2)},
      {"", ""},
  };
  // "/?" shows the negative nibble: -1 * 16 + 15 = -1, which is 0xFF as a byte. The expected text
  // for "FF00" carries its length because it ends in a NUL.
  for (const auto& c : cases) EXPECT_EQ(decode(c.text), c.bytes) << c.text;
  // Lower-case digits are worth their code minus 55.
  EXPECT_NE(decode("6a"), "\x6A");
}

// Each refused call must return before it writes anything, so the buffer still reads "keep" at the
// end.
TEST(VDCStringDecode, OddLengthOrNullGivesNothingAndLeavesOutput) {
  char out[8] = "keep";
  EXPECT_EQ(VDCStringDecode("414", out, 3, sizeof out), 0u);
  EXPECT_STREQ(out, "keep");
  EXPECT_EQ(VDCStringDecode(nullptr, out, 2, sizeof out), 0u);
  EXPECT_EQ(VDCStringDecode("41", nullptr, 2, 8), 0u);
  EXPECT_EQ(VDCStringDecode("41", out, 2, 0), 0u);
  EXPECT_STREQ(out, "keep");
}

TEST(VDCStringDecode, CutsAtTheOutputSize) {
  // Three bytes of room hold two decoded bytes and the terminator; the other two pairs are
  // dropped.
  EXPECT_EQ(decode("41424344", 3), "AB");
}

TEST(VDCStringDecode, WholeTextFormDropsAFinalSingleCharacter) {
  EXPECT_EQ(VDCStringDecode("616263"), "abc");
  EXPECT_EQ(VDCStringDecode("6162634"), "abc");
  EXPECT_EQ(VDCStringDecode(nullptr), "");
}

TEST(VDCStringEncode, WritesUpperCasePairs) {
  const unsigned char abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(VDCStringEncode(abc, 3), "616263");
  const unsigned char high[] = {0x00, 0xAB, 0xFF};
  EXPECT_EQ(VDCStringEncode(high, 3), "00ABFF");
  EXPECT_EQ(VDCStringEncode(nullptr, 3), "");
}

// Runs over every byte value, NUL included. The encoded text holds only digits and letters, so it
// can be passed as a C string, while the result is compared over its full 256 bytes.
TEST(VDCStringEncode, DecodesBackToTheSameBytes) {
  unsigned char all[256];
  for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
  std::string text = VDCStringEncode(all, 256);
  EXPECT_EQ(VDCStringDecode(text.c_str()), std::string(reinterpret_cast<char*>(all), 256));
}

}  // namespace
