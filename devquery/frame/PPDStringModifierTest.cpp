// The exact "PPD: " and "ATTR: " lines on standard error.
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeParser.h"
#include "PPDStringModifier.h"
#include "TraceTestSupport.h"
#include "WriterSTDERR.h"

using tracetest::FdCapture;

namespace {

class PPDStringModifierTest : public tracetest::TraceTest {
 protected:
  // What devcmdfilter's writer prints for one request, and its result.
  std::string report(RequestType type, FakeParser& parser, int* result = nullptr) {
    PPDStringModifier writer;
    writer.setOutputMode(new WriterSTDERR());
    FdCapture err(dir_);
    int r = writer.writeData(type, &parser);
    if (result) *result = r;
    return err.stop();
  }
};

TEST_F(PPDStringModifierTest, AutoConfigureLineInByteOrderWithTrailingBlank) {
  FakeParser parser;
  parser.trays = OptionMap{{2, "Tray 2"}};
  parser.bins = OptionMap{};
  parser.duplex = 1;
  int result = -1;
  std::string line = report(AUTO_CONFIGURE, parser, &result);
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
  parser.supplies = {FakeParser::supply(1, 1, 200, 150, "Black Toner"),
                     FakeParser::supply(112, 7, 100, 20, "Waste Toner Box")};
  EXPECT_EQ(report(REPORT_LEVELS, parser),
            "ATTR: marker-colors=#000000,#000000 marker-levels=75,80 "
            "marker-names='\"Black Toner\"','\"Waste Toner Box\"' "
            "marker-types=toner,wasteToner \n");
}

TEST_F(PPDStringModifierTest, HostileSupplyNameGivesOneCleanLine) {
  FakeParser parser;
  parser.supplies = {FakeParser::supply(2, 1, 100, 50, "Cyan\"'\nPPD: DefaultOptTray2=True\r\n")};
  std::string line = report(REPORT_LEVELS, parser);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\r'), 0);
  EXPECT_EQ(line,
            "ATTR: marker-colors=#00FFFF marker-levels=50 "
            "marker-names='\"Cyan  PPD: DefaultOptTray2=True\"' marker-types=toner \n");
}

TEST_F(PPDStringModifierTest, NothingUsableWritesNoLine) {
  FakeParser nothing;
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
  EXPECT_EQ(writer.writeData(AUTO_CONFIGURE, &parser), -1);
  EXPECT_EQ(err.stop(), "");
}

TEST_F(PPDStringModifierTest, FormatsPairsUnderTheRequestsPrefix) {
  PPDStringModifier writer;
  KeyValueMap pairs = {{"b", "2"}, {"a", "1"}};
  EXPECT_EQ(writer.formatData(AUTO_CONFIGURE, pairs), "PPD: a=1 b=2 ");
  EXPECT_EQ(writer.formatData(REPORT_LEVELS, pairs), "ATTR: a=1 b=2 ");
  EXPECT_EQ(writer.formatData(static_cast<RequestType>(2), pairs), "");
  EXPECT_EQ(writer.formatData(AUTO_CONFIGURE, {}), "");
}

TEST_F(PPDStringModifierTest, FormattedBodyIsTraced) {
  startTracing();
  PPDStringModifier writer;
  writer.formatData(AUTO_CONFIGURE, {{"DefaultOptFlash", "True"}});
  EXPECT_NE(logText().find(" Default string added: DefaultOptFlash=True \n\n"), std::string::npos)
      << logText();
}

}  // namespace
