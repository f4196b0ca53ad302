// Normalisation form C of the names pjlwrapfilter writes.
#include <gtest/gtest.h>

#include "pjlwrapfilter/Utf8Normalize.h"

namespace {

// Each table row feeds a byte string through VDUTF8Normalize and compares the bytes returned,
// while a second test checks that null and malformed input give an empty optional.
TEST(Utf8Normalize, ComposesDecomposedText) {
  struct Case {
    const char* text;
    const char* nfc;
  } cases[] = {
      {"Rene\xCC\x81", "Ren\xC3\xA9"},  // e + combining acute
      {"Ren\xC3\xA9", "Ren\xC3\xA9"},   // already composed
      {"plain ASCII", "plain ASCII"},
      {"", ""},
      {"\xE3\x81\x8B\xE3\x82\x99", "\xE3\x81\x8C"},  // ka + voiced mark
  };
  for (const Case& c : cases) {
    std::optional<std::string> out = VDUTF8Normalize(c.text);
    // ASSERT stops here on an empty optional, because the next line dereferences it.
    ASSERT_TRUE(out.has_value()) << c.text;
    EXPECT_EQ(*out, c.nfc);
  }
}

TEST(Utf8Normalize, GivesNothingForNullOrIllFormedText) {
  EXPECT_FALSE(VDUTF8Normalize(nullptr).has_value());
  // In order: a byte UTF-8 never uses, a cut sequence, an overlong form, a surrogate and a stray
  // continuation byte.
  for (const char* text : {"\xFF", "Ren\xC3", "\xC0\xAF", "\xED\xA0\x80", "a\x80z"}) {
    EXPECT_FALSE(VDUTF8Normalize(text).has_value()) << text;
  }
}

}  // namespace
