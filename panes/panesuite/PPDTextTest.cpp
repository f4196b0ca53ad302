// Lines of a PPD text and literal line patterns.
#include <gtest/gtest.h>

#include "PPDText.h"

namespace panesuite {
namespace {

// Checks how PPDText cuts a text into lines, finds the lines of a keyword and the end of a line,
// and how a LinePattern matches. allLines copies each line into its own string, so the list stays
// valid after the temporary PPDText it came from.
std::vector<std::string> allLines(const PPDText& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.lineCount(); ++i) out.emplace_back(text.line(i));
  return out;
}

TEST(PPDTextTest, ALineEndsAtLfCrLfOrCr) {
  using Lines = std::vector<std::string>;
  // A line end closes a line and starts no new one: "a\nb\n" has two lines, yet a last line
  // without an end still counts. In "a\n\r\nb" the LF closes "a", and CR LF together close one
  // empty line.
  const std::pair<std::string, Lines> cases[] = {
      {"a\nb\n", Lines{"a", "b"}},       {"a\r\nb\r\n", Lines{"a", "b"}},
      {"a\rb\r", Lines{"a", "b"}},       {"a\r\n\nb\rc", Lines{"a", "", "b", "c"}},
      {"a\n\r\nb", Lines{"a", "", "b"}}, {"", Lines{}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, allLines(PPDText(c.first))) << c.first;
}

TEST(PPDTextTest, PatternsAreLiteral) {
  struct Case {
    LinePattern pattern;
    const char* line;
    bool matches;
  };
  // The prefix must stand at the very start of the line, and the further parts must follow in
  // order. "*B x *OptA False" fails because no "*" comes after "*Opt".
  const Case cases[] = {
      {{"*Q.Mode ", {}}, "*Q.Mode Fast/Fast: \"\"", true},
      {{"*Q.Mode ", {}}, "*QxMode Fast/Fast: \"\"", false},
      {{"*Tray(1) ", {}}, "*Tray(1) A/A: \"\"", true},
      {{"*A+ ", {}}, "*AA x/y", false},
      {{"*[B] ", {}}, "*B x/y", false},
      {{"*OpenUI", {}}, " *OpenUI *A/B: PickOne", false},
      {{"*UIConstraints:", {"*Opt", "*"}}, "*UIConstraints: *OptA False *B x", true},
      {{"*UIConstraints:", {"*Opt", "*"}}, "*UIConstraints: *B x *OptA False", false},
      {{"*UIConstraints:", {"*Opt", "*"}}, "*UIConstraints: *OptA *B", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.matches, c.pattern.matches(c.line)) << c.line;
}

TEST(PPDTextTest, FindsTheLinesOfAKeyword) {
  // Only "*", the keyword and a space at the line's start count, so "*PageSizeX", the indented
  // line and "*PageSize:" are left out.
  PPDText text(
      "*PageSize A4/A4: \"\"\n*PageSizeX A5/A5: \"\"\n *PageSize B5/B5: \"\"\n"
      "*PageSize: x\r*PageSize Letter/Letter: \"\"\r\n*A B c/d\n*A b/c\n*Tray(1) x/y\n");
  using Views = std::vector<std::string_view>;
  EXPECT_EQ((Views{"*PageSize A4/A4: \"\"", "*PageSize Letter/Letter: \"\""}),
            text.linesOfKeyword("PageSize"));
  EXPECT_EQ((Views{"*A B c/d"}), text.linesOfKeyword("A B"));
  EXPECT_EQ((Views{"*A B c/d", "*A b/c"}), text.linesOfKeyword("A"));
  EXPECT_EQ((Views{"*Tray(1) x/y"}), text.linesOfKeyword("Tray(1)"));
  EXPECT_TRUE(text.linesOfKeyword("Tray").empty());
}

TEST(PPDTextTest, FindsTheEndOfALine) {
  // The answer is the offset of the first end character, here 2 and 6, or the text's size, 9, for
  // the last line.
  PPDText text("ab\r\ncd\ref");
  EXPECT_EQ(2u, text.endOfLineAt(0));
  EXPECT_EQ(6u, text.endOfLineAt(4));
  EXPECT_EQ(9u, text.endOfLineAt(7));
}

}  // namespace
}  // namespace panesuite
