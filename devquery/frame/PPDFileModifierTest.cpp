// optprobe's PPD rewrite: whole lines kept, the reported defaults rewritten.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "FakeParser.h"
#include "PPDFileModifier.h"
#include "TraceTestSupport.h"
#include "WriterSTDOUT.h"

using namespace testsupport;
using tracetest::FdCapture;

namespace {

// Runs the PPD rewrite at three depths: formatData on a real file, writeData with its standard
// output captured, and rewriteLines on a stream that can fail midway. The fixture's helpers write
// the PPD into the test directory and hand back the resulting text. Successful runs compare the
// whole text, while failures must give no text, a result of -1 where printed, and the exact
// reason.
class PPDFileModifierTest : public tracetest::TraceTest {
 protected:
  std::string rewrite(const std::string& ppd, const KeyValueMap& pairs) {
    std::string path = dir_.file("queue.ppd");
    writeFile(path, ppd);
    return PPDFileModifier(path).formatData(AUTO_CONFIGURE, pairs);
  }
  // What optprobe prints for the PPD (null: no such file) and the parser.
  std::string printed(const char* ppd, FakeParser& parser, int* result) {
    std::string path = dir_.file("printed.ppd");
    if (ppd) writeFile(path, ppd);
    // Constructing the writer does not open the path, so a missing file first shows up when
    // writeData runs.
    PPDFileModifier writer(path);
    writer.setOutputMode(new WriterSTDOUT());
    // Descriptor 1 itself is captured, so output is caught whichever library layer wrote it. The
    // capture has to start before writeData and stop before the text is compared.
    FdCapture out(dir_, 1, "stdout");
    *result = writer.writeData(AUTO_CONFIGURE, &parser);
    return out.stop();
  }
};

TEST_F(PPDFileModifierTest, RewritesTheFirstDefaultLineOfEachKey) {
  struct Case {
    const char* what;
    std::string ppd;
    KeyValueMap pairs;
    std::string out;
  };
  // Each row gives the file text, the pairs and the exact result. In the row with two keys on one
  // line, DefaultOptTray2 sorts before DefaultOptTray3, so it is tried first and replaces
  // everything from its own position on. DefaultOptTray3 stays unused and rewrites the next line.
  // Rewritten lines lose their carriage return because the replaced tail runs to the line end.
  const Case cases[] = {
      {"asterisk kept, tail rewritten",
       "*PPD-Adobe: \"4.3\"\n*DefaultOptTray2: False\n",
       {{"DefaultOptTray2", "True"}},
       "*PPD-Adobe: \"4.3\"\n*DefaultOptTray2: True\n"},
      {"CR LF kept on unchanged lines, lost on rewritten ones",
       "*PPD-Adobe: \"4.3\"\r\n*DefaultOptDuplex: False\r\n*End\r\n",
       {{"DefaultOptDuplex", "True"}},
       "*PPD-Adobe: \"4.3\"\r\n*DefaultOptDuplex: True\n*End\r\n"},
      {"Bin10 line is not taken for Bin1",
       "*DefaultOptBin10: False\n*DefaultOptBin1: False\n",
       {{"DefaultOptBin1", "True"}, {"DefaultOptBin10", "False"}},
       "*DefaultOptBin10: False\n*DefaultOptBin1: True\n"},
      {"Bin1 alone leaves Bin10 as it was",
       "*DefaultOptBin10: True\n*DefaultOptBin1: False\n",
       {{"DefaultOptBin1", "True"}},
       "*DefaultOptBin10: True\n*DefaultOptBin1: True\n"},
      {"later lines with the key stay",
       "*DefaultOptFlash: False\n*DefaultOptFlash: False\n",
       {{"DefaultOptFlash", "True"}},
       "*DefaultOptFlash: True\n*DefaultOptFlash: False\n"},
      {"one key a line, first in key order",
       "*DefaultOptTray3: x *DefaultOptTray2: y\n*DefaultOptTray3: False\n",
       {{"DefaultOptTray2", "True"}, {"DefaultOptTray3", "True"}},
       "*DefaultOptTray3: x *DefaultOptTray2: True\n*DefaultOptTray3: True\n"},
      {"key before a blank or at the line end",
       "*DefaultOptFold False\n*DefaultOptOffset",
       {{"DefaultOptFold", "True"}, {"DefaultOptOffset", "True"}},
       "*DefaultOptFold: True\n*DefaultOptOffset: True\n"},
      {"key in another keyword is no match",
       "*DefaultOptStaplerX: False\n",
       {{"DefaultOptStapler", "True"}},
       "*DefaultOptStaplerX: False\n"},
      {"keys no line holds are not added", "*End\n", {{"DefaultOptTray5", "True"}}, "*End\n"},
      {"last line gets a line feed", "*A: 1\n*B: 2", {}, "*A: 1\n*B: 2\n"},
      {"empty lines kept", "\n\n*A\n", {}, "\n\n*A\n"},
      {"lone CR stays inside a line",
       "*A: 1\r*DefaultOptFold: False\n",
       {{"DefaultOptFold", "True"}},
       "*A: 1\r*DefaultOptFold: True\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite(c.ppd, c.pairs), c.out) << c.what;
}

TEST_F(PPDFileModifierTest, PrintsThePPDWithOneExtraLineFeed) {
  FakeParser parser;
  // Tray 2 is present, so its default turns True; duplex 0 turns that default False. The other
  // tray keywords are absent from this PPD, and a key without a line is not added.
  parser.trays = OptionMap{{2, ""}};
  parser.duplex = 0;
  int result = -1;
  // The rewritten text already ends in a line feed. The second one at the end comes from printing
  // it, not from formatData.
  EXPECT_EQ(printed("*PPD-Adobe: \"4.3\"\r\n*DefaultOptTray2: False\r\n*DefaultOptDuplex: True\r\n",
                    parser, &result),
            "*PPD-Adobe: \"4.3\"\r\n*DefaultOptTray2: True\n*DefaultOptDuplex: False\n\n");
  EXPECT_EQ(result, 0);
}

TEST_F(PPDFileModifierTest, NoPairsPrintsThePPDUnchanged) {
  // A parser that answers nothing supplies no pairs. That is no failure: the PPD is still printed,
  // and the result is 0.
  FakeParser nothing;
  int result = -1;
  EXPECT_EQ(printed("*PPD-Adobe: \"4.3\"\n*DefaultOptTray2: False\n", nothing, &result),
            "*PPD-Adobe: \"4.3\"\n*DefaultOptTray2: False\n\n");
  EXPECT_EQ(result, 0);
}

TEST_F(PPDFileModifierTest, UnreadablePPDPrintsNothing) {
  FakeParser parser;
  parser.duplex = 1;
  // Starts at 0 so that the expected -1 must really have been written.
  int result = 0;
  EXPECT_EQ(printed(nullptr, parser, &result), "");
  EXPECT_EQ(result, -1);
}

TEST_F(PPDFileModifierTest, APPDNotReadWholePrintsNothingAndSaysWhy) {
  writeFile(dir_.file("empty.ppd"), "");
  // The length is given because construction from a plain literal would stop at the zero byte. The
  // 42 bytes are 18 for the first line and 24 for the second, counting the zero and the line feed.
  writeFile(dir_.file("zero.ppd"),
            std::string("*PPD-Adobe: \"4.3\"\n*Default\0OptTray2: True\n", 42));
  // The directory row shows the split between opening and reading: opening it succeeds and the
  // first read fails, so its reason starts with "Unable to read". The empty file reads without
  // error and is refused afterwards for having no text.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {dir_.file("missing.ppd"),
       "Unable to open PPD file " + dir_.file("missing.ppd") + ": No such file or directory"},
      {dir_.path(), "Unable to read PPD file " + dir_.path() + ": Is a directory"},
      {dir_.file("empty.ppd"), "PPD file " + dir_.file("empty.ppd") + " is empty"},
      {dir_.file("zero.ppd"), "PPD file " + dir_.file("zero.ppd") + " holds a zero byte"},
  };
  for (const auto& c : cases) {
    PPDFileModifier writer(c.path);
    writer.setOutputMode(new WriterSTDOUT());
    FakeParser parser;
    // The parser has a real answer, so the lack of output can come from the PPD alone.
    parser.duplex = 1;
    // A fresh capture for each row keeps one row's output out of the next.
    FdCapture out(dir_, 1, "stdout");
    EXPECT_EQ(writer.writeData(AUTO_CONFIGURE, &parser), -1) << c.path;
    EXPECT_EQ(out.stop(), "") << c.path;
    EXPECT_EQ(writer.getReadError(), c.reason);
  }
}

// A stream that gives some lines and then fails, as a file does when the
// disk under it does.
class FailingPart : public std::streambuf {
 public:
  // The whole text becomes the read area at once. The pointers refer to the member, not the
  // parameter, so they stay valid as long as the object does.
  explicit FailingPart(std::string text) : text_(std::move(text)) {
    setg(&text_[0], &text_[0], &text_[0] + text_.size());
  }

 protected:
  // Called when the read area is used up. std::getline catches the exception and sets badbit,
  // since the stream's exception mask is clear, and rewriteLines then sees a failed read.
  int_type underflow() override { throw std::runtime_error("read error"); }

 private:
  std::string text_;
};

TEST_F(PPDFileModifierTest, AReadErrorPartWayLosesTheWholeText) {
  // The last piece has no line feed, so getline asks for more and meets the error. By then two
  // whole lines, one of them rewritten, have been collected and must be thrown away.
  FailingPart part("*PPD-Adobe: \"4.3\"\n*DefaultOptTray2: False\n*Default");
  std::istream in(&part);
  PPDFileModifier writer(dir_.file("queue.ppd"));
  // Filled beforehand to show that a failure clears the caller's string too.
  std::string text = "left over";
  EXPECT_FALSE(writer.rewriteLines(in, {{"DefaultOptTray2", "True"}}, text));
  EXPECT_EQ(text, "");
  // The thrown error sets no errno, so the reason ends after the path with no system text behind
  // it.
  EXPECT_EQ(writer.getReadError(), "Unable to read PPD file " + dir_.file("queue.ppd"));
}

TEST_F(PPDFileModifierTest, AWholeReadLeavesNoReason) {
  // The last line ends at the end of the stream, which is a whole read and not an error. It is
  // rewritten and gains a line feed.
  std::istringstream in("*PPD-Adobe: \"4.3\"\n*DefaultOptTray2: False");
  PPDFileModifier writer(dir_.file("queue.ppd"));
  std::string text;
  EXPECT_TRUE(writer.rewriteLines(in, {{"DefaultOptTray2", "True"}}, text));
  EXPECT_EQ(text, "*PPD-Adobe: \"4.3\"\n*DefaultOptTray2: True\n");
  EXPECT_EQ(writer.getReadError(), "");
}

TEST_F(PPDFileModifierTest, RewriteIsTraced) {
  startTracing();
  rewrite("*DefaultOptFlash: False\n", {{"DefaultOptFlash", "True"}});
  // The traced old text starts at the key, without the asterisk, because the replacement starts
  // there as well.
  EXPECT_NE(logText().find(
                " Replacing line= \"DefaultOptFlash: False\" with \"DefaultOptFlash: True\"\n"),
            std::string::npos)
      << logText();
}

}  // namespace
