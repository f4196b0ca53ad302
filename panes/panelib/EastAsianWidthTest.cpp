// The display width of the panes' texts: one column for ASCII, Latin-1 and
// the rest, two for the listed ranges, a surrogate pair counted once by its
// code point, and the sum over a text up to a character 0.
#include <gtest/gtest.h>

#include <string>

#include "EastAsianWidth.h"

namespace {

using panelib::CFStringGetEastAsianWidth;
using panelib::eastAsianColumns;

TEST(EastAsianWidth, ColumnsOfSingleCodePoints) {
  struct Case {
    uint32_t codePoint;
    int columns;
  } cases[] = {
      {'A', 1},      {' ', 1},     {0x7E, 1},    {0xE9, 1},    {0x100, 1},   {0x101, 2},
      {0x102, 1},    {0x126, 2},   {0x127, 2},   {0x128, 1},   {0x300, 2},   {0x36F, 2},
      {0x370, 1},    {0x391, 2},   {0x3A2, 1},   {0x410, 2},   {0x44F, 2},   {0x1100, 2},
      {0x115A, 1},   {0x2010, 2},  {0x2011, 1},  {0x3000, 2},  {0x4E00, 2},  {0x6F22, 2},
      {0x9FBB, 2},   {0x9FBC, 1},  {0xAC00, 2},  {0xFF01, 2},  {0xFF61, 1},  {0xFFFD, 2},
      {0x1F600, 1},  {0x20000, 2}, {0x2FFFD, 2}, {0x2FFFE, 1}, {0xE0100, 2}, {0x10FFFD, 2},
      {0x10FFFF, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eastAsianColumns(c.codePoint), c.columns) << std::hex << c.codePoint;
  }
}

TEST(EastAsianWidth, WidthOfTexts) {
  struct Case {
    std::string text;
    long width;
  } cases[] = {
      {"", 0},
      {"Sales7", 6},
      {"J\xC3\xB6rg", 4},               // Latin-1 counts one column
      {"\xE6\xBC\xA2\xE5\xAD\x97", 4},  // two CJK ideographs
      {"\xF0\x9F\x98\x80", 1},          // U+1F600: one pair, one character
      {"\xF0\xA0\x80\x80", 2},          // U+20000: a pair in a listed range
      {"e\xCC\x81", 3},                 // "e" and a combining acute accent
      {"\xC3\xA9", 1},                  // the composed character
      {std::string("ab\0cd", 5), 2},    // up to a character 0
      {"\xD0\x96\xD0\xB8", 4},          // Cyrillic
  };
  for (const Case& c : cases) EXPECT_EQ(CFStringGetEastAsianWidth(c.text), c.width) << c.text;
}

}  // namespace
