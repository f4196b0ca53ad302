// The exact "PPD: " and "ATTR: " lines on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeParser.h"
#include "PPDStringModifier.h"
#include "TraceTestSupport.h"
#include "WriterSTDERR.h"

using tracetest::FdCapture;

namespace {

// Each test fills a FakeParser, runs the real writer over it and compares what reaches standard
// error byte for byte, along with the result of writeData. The report helper covers that whole
// path: writer, stream, capture, write. Some tests call formatData directly to see the text before
// the stream ends it with a line feed. ReportLineBound builds on the same helper and takes the
// "ATTR: " line apart again to count the supplies that fit.
class PPDStringModifierTest : public tracetest::TraceTest {
 protected:
  // What devcmdfilter's writer prints for one request, and its result.
  std::string report(RequestType type, FakeParser& parser, int* result = nullptr) {
    PPDStringModifier writer;
    writer.setOutputMode(new WriterSTDERR());
    // The capture must stand before writeData runs, since it swaps fd 2 itself; stop() puts the
    // old descriptor back and returns what was written.
    FdCapture err(dir_);
    int r = writer.writeData(type, &parser);
    if (result) *result = r;
    return err.stop();
  }
};

TEST_F(PPDStringModifierTest, AutoConfigureLineInByteOrderWithTrailingBlank) {
  FakeParser parser;
  parser.trays = OptionMap{{2, "Tray 2"}};
  // An empty map still counts as an answer, so all the bins come out False. Flash and finishers
  // are left unset and put no key on the line.
  parser.bins = OptionMap{};
  parser.duplex = 1;
  int result = -1;
  std::string line = report(AUTO_CONFIGURE, parser, &result);
  // Keys sort as text, not by number, so Bin10 to Bin15 stand between Bin1 and Bin2.
  EXPECT_EQ(line,
            "PPD: DefaultOptBin1=False DefaultOptBin10=False DefaultOptBin11=False "
            "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
            "DefaultOptBin15=False DefaultOptBin2=False DefaultOptBin3=False DefaultOptBin4=False "
            "DefaultOptBin5=False DefaultOptBin6=False DefaultOptBin7=False DefaultOptBin8=False "
            "DefaultOptBin9=False DefaultOptDuplex=True DefaultOptEnvFeeder=False "
            "DefaultOptManualEnvelope=False DefaultOptMultipurposeFeeder=False "
            "DefaultOptTray2=True DefaultOptTray3=False DefaultOptTray4=False "
            "DefaultOptTray5=False \n");
  EXPECT_EQ(result, 0);
}

TEST_F(PPDStringModifierTest, ReportLevelsLineHasTheFourMarkerAttributes) {
  FakeParser parser;
  // The first supply holds 150 of 200, which gives 75. The waste box is reported the other way
  // round: 20 of 100 gives 80, the part still free.
  parser.supplies = {FakeParser::supply(1, 1, 200, 150, "Black Toner"),
                     FakeParser::supply(112, 7, 100, 20, "Waste Toner Box")};
  EXPECT_EQ(report(REPORT_LEVELS, parser),
            "ATTR: marker-colors=#000000,#000000 marker-levels=75,80 "
            "marker-names='\"Black Toner\"','\"Waste Toner Box\"' "
            "marker-types=toner,wasteToner \n");
}

TEST_F(PPDStringModifierTest, HostileSupplyNameGivesOneCleanLine) {
  FakeParser parser;
  // The name holds both quote characters and line breaks, with text after the first break that
  // would read as a "PPD: " line if the break were kept.
  parser.supplies = {FakeParser::supply(2, 1, 100, 50, "Cyan\"'\nPPD: DefaultOptTray2=True\r\n")};
  std::string line = report(REPORT_LEVELS, parser);
  // The one line feed allowed is the one that ends the report line.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\r'), 0);
  EXPECT_EQ(line,
            "ATTR: marker-colors=#00FFFF marker-levels=50 "
            "marker-names='\"Cyan  PPD: DefaultOptTray2=True\"' marker-types=toner \n");
}

TEST_F(PPDStringModifierTest, NothingUsableWritesNoLine) {
  FakeParser nothing;
  // Starts at 0 so that the -1 below can only come from writeData, which gets it from writeToFile
  // for an empty text.
  int result = 0;
  EXPECT_EQ(report(AUTO_CONFIGURE, nothing, &result), "");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(report(REPORT_LEVELS, nothing, &result), "");
  EXPECT_EQ(result, -1);
}

TEST_F(PPDStringModifierTest, NoStreamWritesNothing) {
  FakeParser parser;
  parser.duplex = 1;
  PPDStringModifier writer;
  FdCapture err(dir_);
  // Without setOutputMode there is no stream, so writeToFile returns -1 although the parser has a
  // duplex answer to format.
  EXPECT_EQ(writer.writeData(AUTO_CONFIGURE, &parser), -1);
  EXPECT_EQ(err.stop(), "");
}

TEST_F(PPDStringModifierTest, FormatsPairsUnderTheRequestsPrefix) {
  PPDStringModifier writer;
  KeyValueMap pairs = {{"b", "2"}, {"a", "1"}};
  // The text ends in the blank after the last pair; the line feed is added later, on the way
  // through the stream.
  EXPECT_EQ(writer.formatData(AUTO_CONFIGURE, pairs), "PPD: a=1 b=2 ");
  EXPECT_EQ(writer.formatData(REPORT_LEVELS, pairs), "ATTR: a=1 b=2 ");
  // The value 2 has no entry in linePrefixes, so the pairs are dropped.
  EXPECT_EQ(writer.formatData(static_cast<RequestType>(2), pairs), "");
  EXPECT_EQ(writer.formatData(AUTO_CONFIGURE, {}), "");
}

TEST_F(PPDStringModifierTest, FormattedBodyIsTraced) {
  startTracing();
  PPDStringModifier writer;
  writer.formatData(AUTO_CONFIGURE, {{"DefaultOptFlash", "True"}});
  // The line feed inside the traced message shows up as a backslash and an n; the real line feed
  // after it ends the log entry.
  EXPECT_NE(logText().find(" Default string added: DefaultOptFlash=True \\n\n"), std::string::npos)
      << logText();
}

// cupsd reads a filter's standard error in pieces of at most 2047 bytes and
// takes the rest as a new line: the "ATTR: " line stays within that, line
// feed included, by leaving out whole supplies from the end.
class ReportLineBound : public PPDStringModifierTest {
 protected:
  // Black toners named as given, half full.
  std::string levelsLine(const std::vector<std::string>& names) {
    FakeParser parser;
    for (const std::string& name : names)
      parser.supplies.push_back(FakeParser::supply(1, 1, 100, 50, name));
    return report(REPORT_LEVELS, parser);
  }
  // The names on the line, in order.
  static std::vector<std::string> namesOn(const std::string& line) {
    std::vector<std::string> names;
    size_t at = line.find("marker-names=");
    size_t end = line.find(" marker-types=");
    if (at == std::string::npos || end == std::string::npos) return names;
    // 13 is the length of "marker-names=". What remains is a list such as '"S0"','"S1"'.
    std::string list = line.substr(at + 13, end - at - 13);
    for (size_t start = 0; start < list.size();) {
      // An item ends at a double quote, a single quote and a comma. In '"S0"','"S1"' that is found
      // at 4, so the name is the two characters from 2, and the next item starts at 7. The last
      // item has no comma and ends two characters before the end.
      size_t comma = list.find("\"',", start);
      size_t stop = comma == std::string::npos ? list.size() - 2 : comma;
      names.push_back(list.substr(start + 2, stop - start - 2));
      start = comma == std::string::npos ? list.size() : comma + 3;
    }
    return names;
  }
  static size_t items(const std::string& line, const std::string& key) {
    size_t at = line.find(key + "=");
    if (at == std::string::npos) return 0;
    std::string value = line.substr(at + key.size() + 1);
    // Cuts at the first blank, so this suits colours, levels and types but not names, which may
    // contain blanks.
    value = value.substr(0, value.find(' '));
    return static_cast<size_t>(std::count(value.begin(), value.end(), ',')) + 1;
  }
};

TEST_F(ReportLineBound, TwentyEightLongNamesKeepTheLineWithinTheLimit) {
  std::vector<std::string> names;
  // The number in front makes each 64-character name distinct, so the order can be checked too.
  for (int i = 0; i < 28; ++i) names.push_back(std::to_string(100 + i) + std::string(61, 'n'));
  std::string line = levelsLine(names);
  EXPECT_LE(line.size(), 2047u);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  std::vector<std::string> kept = namesOn(line);
  // The fixed text and separators take 61 bytes and each supply 86, so 23 supplies make 2039 bytes
  // and a 24th would make 2125.
  ASSERT_EQ(kept.size(), 23u) << line;
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], names[i]);
  for (const char* key : {"marker-colors", "marker-levels", "marker-types"})
    EXPECT_EQ(items(line, key), kept.size()) << key;
}

TEST_F(ReportLineBound, ALineOfExactlyTheLimitIsWrittenWhole) {
  std::vector<std::string> names(23, std::string(61, 'n'));
  names.push_back("");
  // Measures the line with an empty 24th name: 61 bytes, 23 supplies of 83 and one of 22 make
  // 1992. That leaves room for 55 characters, which bring the line to exactly 2047.
  const size_t without = levelsLine(names).size();
  ASSERT_LT(without, 2047u);
  const size_t room = 2047 - without;
  ASSERT_LT(room, 64u);
  names.back() = std::string(room, 'x');
  std::string exact = levelsLine(names);
  EXPECT_EQ(exact.size(), 2047u);
  EXPECT_EQ(namesOn(exact).size(), 24u);
  // One more byte makes 2048, and the whole last supply goes rather than the end of its name.
  names.back() += "x";
  std::string over = levelsLine(names);
  EXPECT_EQ(namesOn(over), std::vector<std::string>(23, std::string(61, 'n')));
  EXPECT_LT(over.size(), 2047u);
}

TEST_F(ReportLineBound, AtMostThirtyTwoSupplies) {
  std::vector<std::string> names;
  // Names this short keep 32 supplies near 850 bytes, so the count is the limit here and not the
  // line length.
  for (int i = 0; i < 40; ++i) names.push_back("S" + std::to_string(i));
  std::vector<std::string> kept = namesOn(levelsLine(names));
  ASSERT_EQ(kept.size(), 32u);
  EXPECT_EQ(kept.back(), "S31");
}

TEST_F(ReportLineBound, AnOverlongLineIsNotWrittenAtAll) {
  PPDStringModifier writer;
  EXPECT_EQ(writer.formatData(AUTO_CONFIGURE, {{"DefaultOptFlash", std::string(2040, 'x')}}), "");
  // The text around the value takes 23 bytes with its line feed, so a value of 2024 characters
  // just fits.
  std::string fits(2047 - std::string("PPD: DefaultOptFlash= \n").size(), 'x');
  EXPECT_EQ(writer.formatData(AUTO_CONFIGURE, {{"DefaultOptFlash", fits}}).size() + 1, 2047u);
}

}  // namespace
