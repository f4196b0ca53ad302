// Whole-value comparisons and the cleaning of PJL values.
#include <gtest/gtest.h>

#include "pjlwrapfilter/PjlText.h"

namespace {

using pjlwrap::bEqualsNoCase;
using pjlwrap::sPjlSafe;

// The last pair is a capital and a small accented letter in UTF-8: they differ in a byte above
// 0x7F, which the ASCII folding leaves alone.
TEST(PjlText, ComparesWholeValuesWithoutRegardToCase) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"true", "true", true},
      {"TRUE", "true", true},
      {"tRuE", "true", true},
      {"true ", "true", false},
      {"truex", "true", false},
      {"tru", "true", false},
      {"", "true", false},
      {"", "", true},
      {nullptr, "true", false},
      {"Print", "print", true},
      {"\xC3\x89", "\xC3\xA9", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bEqualsNoCase(c.a, c.b), c.equal) << (c.a ? c.a : "(null)") << " / " << c.b;
  }
}

// Only the ESC of the exit sequence goes, which leaves the rest as plain text. The value with a
// NUL needs its explicit length of 8, or the string would already end at "cut".
TEST(PjlText, CleanedValueCanNeitherEndItsQuotesNorStartACommand) {
  struct Case {
    std::string value;
    std::string safe;
  } cases[] = {
      {"Quarterly report", "Quarterly report"},
      {"say \"hi\"", "say 'hi'"},
      {"a\r\n@PJL SET HOLD = OFF", "a@PJL SET HOLD = OFF"},
      {"x\x1b%-12345X@PJL EOJ", "x%-12345X@PJL EOJ"},
      {"tab\there\x7f", "tabhere\x7f"},
      {std::string("cut\0here", 8), "cut"},
      {"J\xC3\xBCrgen", "J\xC3\xBCrgen"},
  };
  for (const Case& c : cases) EXPECT_EQ(sPjlSafe(c.value), c.safe) << c.value;
}

}  // namespace
