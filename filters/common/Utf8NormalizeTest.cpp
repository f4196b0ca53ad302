// Form C of UTF-8 texts: decomposed marks are composed, malformed UTF-8 is
// refused.
#include <gtest/gtest.h>

#include "common/Utf8Normalize.h"

namespace {

TEST(Utf8Normalize, ComposesDecomposedTextAndRefusesMalformedUtf8) {
  struct {
    std::string in;
    bool ok;
    std::string out;
  } cases[] = {
      {"Re\xcc\x81sume\xcc\x81", true, "R\xc3\xa9sum\xc3\xa9"},  // e + combining acute
      {"\xe3\x81\x8b\xe3\x82\x99", true, "\xe3\x81\x8c"},        // ka + voiced mark
      {"plain ascii", true, "plain ascii"},
      {"", true, ""},
      {"bad \xc3", false, ""},
      {"bad \xff\xfe", false, ""},
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    EXPECT_EQ(bUtf8NormalizeNfc(c.in, &out), c.ok) << c.in;
    EXPECT_EQ(out, c.ok ? c.out : "untouched") << c.in;
  }
}

}  // namespace
