// UTF-16 measurement and conversion of UTF-8 text.
#include <gtest/gtest.h>

#include "values/Utf16.h"

namespace platform {
namespace values {
namespace {

struct LengthCase {
  const char* text;
  size_t units;
};

TEST(Utf16, CountsCodeUnits) {
  const LengthCase cases[] = {
      {"", 0},
      {"abc", 3},
      {"J\xC3\xB6rg", 4},               // two-byte letter: one unit
      {"\xE6\xBC\xA2\xE5\xAD\x97", 2},  // two ideographs
      {"\xF0\x9F\x96\xA8x", 3},         // outside the BMP: a surrogate pair
      {"e\xCC\x81", 2},                 // decomposed accent: two units
      {"\xFF", 1},                      // a malformed byte counts once
  };
  for (const auto& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16, RoundTripsAndReplacesWhatIsMalformed) {
  std::string text = "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x96\xA8";
  EXPECT_EQ(toUtf8(toUtf16(text)), text);
  EXPECT_EQ(toUtf8(toUtf16("a\xC0\xAF"
                           "b")),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  std::u16string lone = u"x";
  lone += static_cast<char16_t>(0xD83D);
  EXPECT_EQ(toUtf8(lone), "x\xEF\xBF\xBD");
}

TEST(Utf16, SubstringIsTakenInUnitsAndClamped) {
  std::string text =
      "a\xF0\x9F\x96\xA8"
      "b\xC3\xA9";
  EXPECT_EQ(utf16Substring(text, 1, 2), "\xF0\x9F\x96\xA8");
  EXPECT_EQ(utf16Substring(text, 3, 10), "b\xC3\xA9");
  EXPECT_EQ(utf16Substring(text, 9, 1), "");
  // A cut through the pair keeps no half of it as text.
  EXPECT_EQ(utf16Substring(text, 0, 2), "a\xEF\xBF\xBD");
}

TEST(Utf16, ValidatesUtf8) {
  EXPECT_TRUE(isValidUtf8("J\xC3\xB6rg \xEF\xBF\xBD"));
  EXPECT_FALSE(isValidUtf8("\xC3"));
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // an encoded surrogate
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));      // overlong "/"
}

}  // namespace
}  // namespace values
}  // namespace platform
