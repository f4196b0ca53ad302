// The description format: what it accepts, what it refuses and where.
#include <gtest/gtest.h>

#include "sim/Bytes.h"
#include "sim/DescriptionParser.h"

using namespace npasim;

namespace {

// Checks the parser through its public functions only, comparing the fields of the parsed answers
// or the text of the error. Good texts go through described(), which reports a parse failure and
// still returns a description, left empty then, which is why valueOf() checks before it indexes.
// Bad texts are parsed directly, because there the false result is what is wanted.
Description described(const std::string& text) {
  Description d;
  std::string error;
  EXPECT_TRUE(parseDescription(text, d, error)) << error;
  return d;
}

// The value bytes of the only element below the root of the first answer.
std::string valueOf(const std::string& text) {
  Description d = described(text);
  if (d.answers.empty() || d.answers[0].root.children.empty()) return "";
  return d.answers[0].root.children.back().value;
}

}  // namespace

TEST(DescriptionParser, ReadsRequestKindsAndTheirParameters) {
  Description d = described(
      "# a comment\n"
      "answer rdc\n"
      "answer roc   # trailing comment\n"
      "answer supplies lang 5\n"
      "answer supplies lang any\n"
      "answer supplies\n"
      "answer request A5 00 03 50 01 05\n");
  ASSERT_EQ(d.answers.size(), 6u);
  EXPECT_EQ(d.answers[0].kind, RequestKind::Rdc);
  EXPECT_EQ(d.answers[1].kind, RequestKind::Roc);
  EXPECT_EQ(d.answers[2].lang, 5);
  EXPECT_EQ(d.answers[3].lang, -1);
  EXPECT_EQ(d.answers[4].lang, -1);
  EXPECT_EQ(toHex(d.answers[5].requestBytes), "A5 00 03 50 01 05");
  EXPECT_EQ(d.answers[5].line, 7);
  EXPECT_FALSE(d.strictOrder);
}

TEST(DescriptionParser, WritesStringsInTheirCodePage) {
  struct Case {
    const char* type;
    const char* text;
    const char* bytes;
  } cases[] = {
      {"string", "Grün", "47 72 C3 BC 6E"},  // UTF-8 as written
      {"string:CP850", "Grün", "47 72 81 6E"},
      {"string:ISO-8859-2", "Válec černý", "56 E1 6C 65 63 20 E8 65 72 6E FD"},
      {"string:SHIFT_JIS", "トナー", "83 67 83 69 81 5B"},
      {"string", "a\\nb\\x7F\\\"\\\\\\0", "61 0A 62 7F 22 5C 00"},
  };
  for (const Case& c : cases) {
    std::string text = std::string("answer supplies\n 1.2 ") + c.type + " \"" + c.text + "\"\n";
    EXPECT_EQ(toHex(valueOf(text)), c.bytes) << c.type << " " << c.text;
  }
}

TEST(DescriptionParser, AppliesDefaultsBeforeTheFirstAnswerToEveryAnswer) {
  // The three lines before the first answer go into both answers, while gap stands inside the
  // second block and so leaves the first at 0.
  Description d =
      described("widths 2 1 2 2 2\nreads 7\ndelay 50\nanswer rdc\nanswer roc\n gap 5\n");
  for (const Answer& a : d.answers) {
    EXPECT_EQ(a.widths.id, 2);
    EXPECT_EQ(a.readSizes, std::vector<size_t>{7});
    EXPECT_EQ(a.delayMs, 50);
  }
  EXPECT_EQ(d.answers[1].gapMs, 5);
  EXPECT_EQ(d.answers[0].gapMs, 0);
}

TEST(DescriptionParser, ReadsDatagramStepsAndBehaviours) {
  // Index 1 needs a second datagram to exist, or the parser would refuse the text; packets 1 cuts
  // the three bytes into three packets. Sending the same index several times is allowed.
  Description d = described(
      "answer supplies\n data 01 02 03\n packets 1\n datagrams 0 stray:1 1 1\n"
      " stray-from 127.0.0.9\n bare\n hangup\n");
  const Answer& a = d.answers[0];
  ASSERT_EQ(a.datagramOrder.size(), 4u);
  EXPECT_EQ(a.datagramOrder[0].index, 0u);
  EXPECT_TRUE(a.datagramOrder[1].stray);
  EXPECT_EQ(a.datagramOrder[1].index, 1u);
  EXPECT_FALSE(a.datagramOrder[3].stray);
  EXPECT_EQ(a.strayFrom, "127.0.0.9");
  EXPECT_TRUE(a.bare);
  EXPECT_TRUE(a.hangup);
  EXPECT_TRUE(described("order strict\nanswer rdc\n").strictOrder);
}

TEST(DescriptionParser, NamesTheLineAndTheFaultOfABadDescription) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"answer rdc\n frobnicate\n", "2: unknown statement \"frobnicate\""},
      {"answer xyz\n", "1: answer takes rdc, roc, supplies or request"},
      {"answer rdc lang 1\n", "1: only \"answer supplies\" takes"},
      {"answer supplies lang 256\n", "1: \"256\" is not a number from 0 to 255"},
      {"answer rdc\n 2.1 int 1\n", "2: \"2.1\" is not an element path from the root 1"},
      {"answer rdc\n 1..2 int 1\n", "2: \"1..2\" is not an element path"},
      {"answer rdc\n 1.2*0 int 1\n", "2: \"1.2*0\" is not an element path"},
      {"answer rdc\n 1.2*1001 int 1\n", "2: \"1.2*1001\" is not an element path"},
      {"answer rdc\n 1.2 float 1\n", "2: unknown element type \"float\""},
      {"answer rdc\n 1.2 int x\n", "2: int takes one number"},
      {"answer rdc\n 1.2 string Tray\n", "2: string takes one quoted text"},
      {"answer rdc\n 1.2 string \"open\n", "2: a quoted text is not closed"},
      {"answer rdc\n 1.2 string \"\\q\"\n", "2: unknown escape \\q"},
      {"answer rdc\n 1.2 string:NOSUCH \"x\"\n", "2: unknown encoding NOSUCH"},
      {"answer rdc\n 1.2 string:ISO-8859-2 \"ト\"\n", "cannot be written in ISO-8859-2"},
      {"answer rdc\n 1.2 int 1 size=3\n", "2: unknown attribute \"size=3\""},
      {"answer rdc\n 1.2 int 1 count=3\n", "2: count= belongs to a container"},
      {"answer rdc\n 1 int 1\n", "2: the root 1 is a container"},
      {"answer rdc\n 1.2 int 1\n raw A5\n", "3: an answer has one kind of content"},
      {"answer rdc\n data A5 0\n", "2: \"0\" is not hex bytes"},
      {"answer rdc\n packets 0\n", "2: \"0\" is not a number from 1"},
      {"answer rdc\n data 01\n datagrams 1\n", "1: datagram 1 does not exist; the answer has 1"},
      {"answer rdc\norder strict\n", "2: \"order\" belongs before the first answer"},
      {"silent\n", "1: \"silent\" belongs inside an answer"},
      {"widths 1 1 2\n", "1: widths takes five numbers"},
      {"widths 1 1 2 2 9\n", "1: \"9\" is not a number from 0 to 8"},
  };
  for (const Case& c : cases) {
    // A fresh error for each row keeps a message of one row from satisfying the next.
    Description d;
    std::string error;
    EXPECT_FALSE(parseDescription(c.text, d, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\n -> " << error;
  }
}

TEST(DescriptionParser, RefusesAPacketTooLongForItsLengthField) {
  std::string data = "answer rdc\n data";
  // 70000 bytes in one packet exceed what a two-byte length field can state, 65535 at most.
  for (int i = 0; i < 70000; ++i) data += " 00";
  Description d;
  std::string error;
  EXPECT_FALSE(parseDescription(data + "\n", d, error));
  EXPECT_NE(error.find("split it with \"packets\""), std::string::npos) << error;
  // The added line comes after the data and still takes effect, because encoding waits for the end
  // of the text. The bytes are cut into 60000 and 10000, each within the limit.
  EXPECT_TRUE(parseDescription(data + "\n packets 60000\n", d, error)) << error;
  EXPECT_EQ(d.answers[0].packets.size(), 2u);
}

TEST(DescriptionParser, LoadsAFileAndNamesItInErrors) {
  Description d;
  std::string error;
  EXPECT_FALSE(loadDescription("/nonexistent/x.desc", d, error));
  // No line number here, since the file could not be opened and nothing was parsed.
  EXPECT_EQ(error, "/nonexistent/x.desc: cannot be read");
}
