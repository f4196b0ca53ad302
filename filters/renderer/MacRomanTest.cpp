// Tests of the Mac Roman decoding of the engine's single-line text.
#include <gtest/gtest.h>

#include <string>

#include "MacRoman.h"

namespace {

// Byte strings go through macRomanToUtf8 and the UTF-8 result is compared exactly, with zero bytes
// and empty input among the cases.
struct DecodeCase {
  std::string bytes;
  std::string utf8;
};

TEST(MacRomanTest, EveryByteIsItsMacRomanCharacter) {
  const DecodeCase cases[] = {
      {"This Is Watermark", "This Is Watermark"},
      {"caf\x8E", "caf\xC3\xA9"},        // é
      {"\x80\x9A", "\xC3\x84\xC3\xB6"},  // Ä ö
      {"\xA5", "\xE2\x80\xA2"},          // bullet
      {"\xCA", "\xC2\xA0"},              // no-break space
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(macRomanToUtf8(c.bytes), c.utf8);
}

TEST(MacRomanTest, AllBytesGiveOneCharacterEach) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  std::string utf8 = macRomanToUtf8(all);
  int characters = 0;
  // UTF-8 continuation bytes have 10 as their top two bits; counting the other bytes counts
  // characters, however many bytes each one takes.
  for (char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  EXPECT_EQ(characters, 256);
}

}  // namespace
