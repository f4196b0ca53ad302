// Tests of the font alias table.
#include <gtest/gtest.h>

#include <string>

#include "FontAlias.h"

namespace {

// The test feeds a table of requested names through fontFaceFor and compares all three fields of
// the face, printing the name so that a failure tells which row broke.
struct AliasCase {
  std::string name;
  std::string family;
  bool bold, italic;
};

TEST(FontAliasTest, PostScriptNamesBecomeFamiliesWithTheirFace) {
  const AliasCase cases[] = {
      {"Times-Roman", "Times", false, false},
      {"Times-BoldItalic", "Times", true, true},
      {"Helvetica-Bold", "Helvetica", true, false},
      {"Courier-Oblique", "Courier", false, true},
      {"Arial-BoldMT", "Arial", true, false},
      {"ArialMT", "Arial", false, false},
      // Names fontconfig knows, and names nobody knows, are families.
      {"Arial", "Arial", false, false},
      {"Liberation Serif", "Liberation Serif", false, false},
      {"times-roman", "times-roman", false, false},
      {"", "", false, false},
  };
  for (const AliasCase& c : cases) {
    // The lookup compares whole names with case, so "times-roman" misses the "Times-Roman" entry
    // and comes back as its own family, neither bold nor italic.
    FontFace face = fontFaceFor(c.name);
    EXPECT_EQ(face.family, c.family) << c.name;
    EXPECT_EQ(face.bold, c.bold) << c.name;
    EXPECT_EQ(face.italic, c.italic) << c.name;
  }
}

}  // namespace
