// The script reader: commands, words and values, quoting, and the strict
// refusals that name the line.
#include <gtest/gtest.h>

#include "ScriptReader.h"

namespace panehost {
namespace {

// Feeds single lines and a short script straight to the reader, without a panehost process or any
// pane. Accepted lines sit in a table with the command, words and value they must give, refused
// ones in a table with their exact reason. A last test covers what parseScript() adds to
// parseScriptLine(): counting lines, dropping empty ones and stopping at the first error.
struct Good {
  const char* line;
  const char* command;
  std::vector<std::string> words;
  const char* value;
};

// Inner and trailing blanks of a value must survive, and an opening quote without its partner
// stays in the text. The "=" of "=Draft" stays too, since its meaning belongs to the control that
// receives it.
TEST(ScriptReader, ReadsCommandsWordsAndValues) {
  const Good cases[] = {
      {"panels", "panels", {}, ""},
      {"set 1 probeText two  words ", "set", {"1", "probeText"}, "two  words "},
      {"set 1 probeText \"\"", "set", {"1", "probeText"}, ""},
      {"set 1 probeText \"a \\\"q\\\" \\\\ b\"", "set", {"1", "probeText"}, "a \"q\" \\ b"},
      {"set 1 probeText \"open", "set", {"1", "probeText"}, "\"open"},
      {"type @ noteText J\xC3\xB6rg", "type", {"@", "noteText"}, "J\xC3\xB6rg"},
      {"set 1 probeMode =Draft", "set", {"1", "probeMode"}, "=Draft"},
      {"  click xq.veldora.test.Probe probeNoteButton",
       "click",
       {"xq.veldora.test.Probe", "probeNoteButton"},
       ""},
      {"double 2 list 3", "double", {"2", "list", "3"}, ""},
      {"ppd 1 ProbeMode Draft", "ppd", {"1", "ProbeMode", "Draft"}, ""},
      {"answer Cancel", "answer", {}, "Cancel"},
      {"answer 2", "answer", {}, "2"},
      {"paper A4", "paper", {}, "A4"},
      {"orientation 2", "orientation", {"2"}, ""},
      {"print\r", "print", {}, ""},
  };
  for (const auto& c : cases) {
    ScriptLine line;
    std::string error;
    ASSERT_TRUE(parseScriptLine(c.line, 7, &line, &error)) << c.line << ": " << error;
    // The reader does not count by itself here; the number passed in has to come back.
    EXPECT_EQ(line.number, 7);
    EXPECT_EQ(line.command, c.command) << c.line;
    EXPECT_EQ(line.words, c.words) << c.line;
    EXPECT_EQ(line.value, c.value) << c.line;
  }
}

// Such lines succeed with an empty command, and "#" may have blanks before it.
TEST(ScriptReader, SkipsCommentsAndBlankLines) {
  for (const char* text : {"", "   ", "# set 1 x y", "  # note"}) {
    ScriptLine line;
    std::string error;
    ASSERT_TRUE(parseScriptLine(text, 1, &line, &error));
    EXPECT_TRUE(line.command.empty());
  }
}

// The reasons carry no line number at this level, as parseScript() puts it in front.
TEST(ScriptReader, RefusesBadLinesWithTheirReason) {
  struct Bad {
    const char* line;
    const char* why;
  } cases[] = {
      {"jump 1", "unknown command \"jump\""},
      {"set 1 probeText", "set needs a value"},
      {"set 1", "set needs 2 words and a value"},
      {"click 1", "click needs 2 words"},
      {"panels now", "too many words for panels"},
      {"print 1", "too many words for print"},
      {"set 1 x \"a\"b\"", "a quote inside a quoted value needs a backslash"},
      {"set 1 x \"a\\nb\"", "a backslash in a quoted value stands only before \" or \\"},
      {"answer", "answer needs a value"},
  };
  for (const auto& c : cases) {
    ScriptLine line;
    std::string error;
    EXPECT_FALSE(parseScriptLine(c.line, 1, &line, &error)) << c.line;
    EXPECT_EQ(error, c.why) << c.line;
  }
  ScriptLine line;
  std::string error;
  // The length of 11 takes the NUL and the b after it into the string; a plain literal would end
  // at "a".
  EXPECT_FALSE(parseScriptLine(std::string("set 1 x a\0b", 11), 1, &line, &error));
}

TEST(ScriptReader, ScriptStopsAtTheFirstBadLine) {
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(parseScript("panels\n# c\n\nprint\n", &lines, &error));
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_FALSE(parseScript("panels\nbogus\nprint\n", &lines, &error));
  EXPECT_EQ(error, "2: unknown command \"bogus\"");
}

}  // namespace
}  // namespace panehost
