// devcmdfilter run as CUPS runs it for a USB printer, against the simulated
// printer: requests on standard output checked byte for byte (each behind
// the mode packet), answers on the back channel, report lines on standard
// error, end-of-job bytes after the last request.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "SampleReportLines.h"
#include "sim/DescriptionParser.h"
#include "sim/Harness.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace {

const std::string kRdc("\xA5\x00\x07\x50\xE0\x21\x01\x00\x00\x00", 10);
const std::string kRoc("\xA5\x00\x03\x50\x01\x04", 6);
const std::string kEndOfJob("\xA5\x00\x06\x40\x03\x04\x20\x20\x20", 9);
// A configuration answer with only the duplexer item and an options answer
// without options.
const std::string kDuplexOnlyLine = "PPD: DefaultOptDuplex=True DefaultOptFlash=False \n";

std::string supplies(int lang) {
  std::string request("\xA5\x00\x08\x50\xE0\x21\x01\x00\x00\x01\x08", 11);
  request[8] = static_cast<char>(lang);
  return request;
}

std::string sample(const std::string& name) {
  return std::string(NPA_SIM_SAMPLES) + "/" + name + ".desc";
}

class DevCmdFilterSim : public ::testing::Test {
 protected:
  // Runs devcmdfilter with the commands on standard input (six arguments)
  // or, with inFile, in a command file named by the seventh.
  npasim::HarnessResult run(const npasim::Description& description, const std::string& commands,
                            bool inFile = false, const std::string& stdinData = "") {
    npasim::HarnessOptions o;
    o.argv = {DEVCMDFILTER, "1", "user", "title", "1", ""};
    o.env = testsupport::filterEnv(
        dir.path(),
        {{"DEVICE_URI", uri}, {"APPLE_LANG", "it_IT"}, {"DEVCMDFILTER_TEST_STARTLOG", startLog}});
    if (inFile) {
      testsupport::writeFile(dir.file("commands"), commands);
      o.argv.push_back(dir.file("commands"));
      o.stdinData = stdinData;
    } else {
      o.stdinData = commands;
    }
    npasim::HarnessResult r = npasim::runHarness(description, o);
    EXPECT_TRUE(r.matched()) << npasim::harnessReport(description, r);
    EXPECT_EQ(r.exitCode, 0) << npasim::harnessReport(description, r);
    return r;
  }
  npasim::HarnessResult runSample(const std::string& name, const std::string& commands) {
    npasim::Description d;
    std::string error;
    EXPECT_TRUE(npasim::loadDescription(sample(name), d, error)) << error;
    return run(d, commands);
  }
  npasim::HarnessResult runText(const std::string& text, const std::string& commands) {
    npasim::Description d;
    std::string error;
    EXPECT_TRUE(npasim::parseDescription(text, d, error)) << error;
    return run(d, commands);
  }

  testsupport::TempDir dir;
  std::string uri = "usb://VELDORA/T9?serial=S1";
  std::string startLog = dir.file("startlog");
};

TEST_F(DevCmdFilterSim, AutoConfigureGivesTheExactPpdLine) {
  npasim::HarnessResult r = runSample("t9-full", "#CUPS-COMMAND\nAutoConfigure\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{kRdc, kRoc}));
  EXPECT_EQ(r.err, kT9FullPpd);
  EXPECT_EQ(r.trailer, kEndOfJob);
  EXPECT_EQ(r.out.substr(r.out.size() - kEndOfJob.size()), kEndOfJob);
}

TEST_F(DevCmdFilterSim, DuplexerTheAnswerSaysNothingAboutIsLeftOut) {
  npasim::HarnessResult r = runSample("t8-basic", "AutoConfigure\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{kRdc, kRoc}));
  EXPECT_EQ(r.err, kT8BasicPpd);
  EXPECT_EQ(r.trailer, kEndOfJob);
}

TEST_F(DevCmdFilterSim, DuplexerReportedAbsent) {
  npasim::HarnessResult r = runText("answer rdc\n  1.2.4.1 int 0\nanswer roc\n", "AutoConfigure\n");
  EXPECT_EQ(r.err, "PPD: DefaultOptDuplex=False DefaultOptFlash=False \n");
}

TEST_F(DevCmdFilterSim, ReportLevelsThenAutoConfigureRunInOrder) {
  npasim::HarnessResult r = runSample("t9-full", "ReportLevels\nAutoConfigure\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{supplies(5), kRdc, kRoc}));
  EXPECT_EQ(r.err, kT9FullAttr + kT9FullPpd);
  EXPECT_EQ(r.trailer, kEndOfJob);
}

TEST_F(DevCmdFilterSim, KeywordsInAnyCase) {
  npasim::HarnessResult r = runSample("t9-full", "autoconfigure\nREPORTLEVELS now\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{kRdc, kRoc, supplies(5)}));
}

TEST_F(DevCmdFilterSim, PrintSelfTestPageIsIgnored) {
  npasim::HarnessResult r = runSample("t9-full", "PrintSelfTestPage\nAutoConfigure\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{kRdc, kRoc}));
  EXPECT_EQ(r.trailer, kEndOfJob);
}

TEST_F(DevCmdFilterSim, UnknownKeywordStopsTheRunWithoutEndOfJobBytes) {
  npasim::HarnessResult r = runSample("t9-full", "AutoConfigure\nCleanHeads\nReportLevels\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{kRdc, kRoc}));
  EXPECT_EQ(r.err, kT9FullPpd);
  EXPECT_EQ(r.trailer, "");
}

TEST_F(DevCmdFilterSim, CommandFileArgumentWinsOverStandardInput) {
  npasim::Description d;
  std::string error;
  ASSERT_TRUE(npasim::loadDescription(sample("t9-full"), d, error)) << error;
  npasim::HarnessResult r = run(d, "AutoConfigure\n", true, "ReportLevels\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{kRdc, kRoc}));
  EXPECT_EQ(r.trailer, kEndOfJob);
}

TEST_F(DevCmdFilterSim, AnswerOf700BytesInReadsOf512And188) {
  std::string text = "answer rdc\n  1.2.4.1 int 1\n  1.3 string \"" + std::string(624, 'x') +
                     "\"\n  reads 512 188\nanswer roc\n";
  npasim::HarnessResult r = runText(text, "AutoConfigure\n");
  EXPECT_EQ(r.err, kDuplexOnlyLine);
}

TEST_F(DevCmdFilterSim, PacketsAndHeadersSplitIntoTinyReads) {
  npasim::HarnessResult r = runText(
      "answer rdc\n  1.1.1.1 int 106\n  1.2.4.1 int 1\n  before 00 A5 01\n  packets 9\n"
      "  reads 3 1 2\n  gap 1\nanswer roc\n",
      "AutoConfigure\n");
  EXPECT_EQ(r.err, kDuplexOnlyLine);
}

TEST_F(DevCmdFilterSim, FailFlagOnTheConfigurationLeavesItsCategoriesOut) {
  npasim::HarnessResult r = runText(
      "answer rdc\n  1.2.1.1.5.1.1.1 int 2\n  1.2.2.1.5.1.1.1 int 2\n  1.2.4.1 int 1\n  fail\n"
      "answer roc\n",
      "AutoConfigure\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{kRdc, kRoc}));
  EXPECT_EQ(r.err, "PPD: DefaultOptFlash=False \n");
}

TEST_F(DevCmdFilterSim, RefusedSuppliesLanguageIsAskedAgainInTheDefault) {
  npasim::HarnessResult r = runSample("supplies-retry", "ReportLevels\n");
  EXPECT_EQ(r.requests, (std::vector<std::string>{supplies(5), supplies(0)}));
  EXPECT_EQ(r.err,
            "ATTR: marker-colors=#000000 marker-levels=75 marker-names='\"Black Toner\"' "
            "marker-types=toner \n");
  EXPECT_EQ(r.trailer, kEndOfJob);
}

TEST_F(DevCmdFilterSim, SilentPrinterCostsItsTimeoutAndNoLine) {
  npasim::HarnessResult r = runSample("silent", "ReportLevels\n");
  EXPECT_EQ(r.requests, std::vector<std::string>{supplies(5)});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.trailer, kEndOfJob);
}

TEST_F(DevCmdFilterSim, TraceRecordsTheExchange) {
  testsupport::writeFile(startLog, "");
  runSample("t9-full", "AutoConfigure\n");
  std::string trace = testsupport::readFile(dir.file("devcmdfilter"));
  for (const char* line :
       {"Connection =CupsBackendConnection", "Send NPA mode command. Return value =0",
        "This is the last packet", "Writer Type =PPDStringModifier",
        "Parsed Input Tray ID. DeviceID =0x83",
        "Parsed Input Tray. DeviceID =0x82, Value =Umschlag",
        "Parse Output Bin ID. Device ID =0x04", "Parse Finisher. Fold Value =22 for Bin ID=0",
        "Parse Finisher. Stapple Value =1 for Bin ID=1", "Key String =HDD and Value=1",
        "COMMAND_LOOPBACK FOR =NON-IPP"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
}

TEST_F(DevCmdFilterSim, SuppliesOfEveryCodePageReachTheTrace) {
  testsupport::writeFile(startLog, "");
  runSample("t9-full", "ReportLevels\n");
  std::string trace = testsupport::readFile(dir.file("devcmdfilter"));
  EXPECT_NE(trace.find("Code Page =2009"), std::string::npos);
  EXPECT_NE(trace.find("Final Converted string =Resttonerbehälter"), std::string::npos);
}

// With tracing on and no log file to be had (TMPDIR names a folder that is
// not there), the trace goes to standard error, which CUPS reads for report
// lines. The hostile names (line feeds followed by "PPD: " and "ATTR: "
// lines) are traced escaped, so standard error holds exactly the one
// "PPD: " and the one "ATTR: " line, and every other line is the start line
// or begins with a trace time stamp.
TEST_F(DevCmdFilterSim, TraceOnStandardErrorCannotAddReportLines) {
  testsupport::writeFile(startLog, "");
  npasim::Description d;
  std::string error;
  ASSERT_TRUE(npasim::loadDescription(sample("hostile-names"), d, error)) << error;
  npasim::HarnessOptions o;
  o.argv = {DEVCMDFILTER, "1", "user", "title", "1", ""};
  o.env = testsupport::filterEnv(dir.file("missing"),
                                 {{"DEVICE_URI", uri}, {"DEVCMDFILTER_TEST_STARTLOG", startLog}});
  o.stdinData = "AutoConfigure\nReportLevels\n";
  npasim::HarnessResult r = npasim::runHarness(d, o);
  EXPECT_TRUE(r.matched()) << npasim::harnessReport(d, r);
  std::vector<std::string> reports;
  size_t traced = 0;
  for (const std::string& line : testsupport::lines(r.err)) {
    static const std::regex stamp(R"(^\[[0-9]{2}:[0-9]{2}:[0-9]{2}:[0-9]{3}\])");
    if (std::regex_search(line, stamp)) {
      ++traced;
    } else if (line.rfind("devcmdfilter Logfile Path : ", 0) != 0) {
      reports.push_back(line + "\n");
    }
  }
  EXPECT_GT(traced, 100u);
  EXPECT_NE(r.err.find("Tray 1\\nPPD: DefaultOptTray5=True"), std::string::npos);
  EXPECT_EQ(reports, (std::vector<std::string>{kHostileNamesPpd, kHostileNamesAttr}));
}

// Every sample, hostile ones too (bad counts, lengths, widths, nesting,
// packets and names; the sanitizer build runs these as well), gives
// exactly its lines.
struct SampleCase {
  const char* name;
  std::string sample;
  std::string lines;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
  *os << c.sample;
}

class DevCmdFilterSamples : public DevCmdFilterSim,
                            public ::testing::WithParamInterface<SampleCase> {};

TEST_P(DevCmdFilterSamples, GiveExactlyTheirLines) {
  npasim::HarnessResult r = runSample(GetParam().sample, "AutoConfigure\nReportLevels\n");
  EXPECT_EQ(r.err, GetParam().lines);
  EXPECT_EQ(r.trailer, kEndOfJob);
  EXPECT_FALSE(r.timedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, DevCmdFilterSamples,
    ::testing::Values(
        SampleCase{"t9_full", "t9-full", kT9FullPpd + kT9FullAttr},
        SampleCase{"t8_basic", "t8-basic", kT8BasicPpd + kT8BasicAttr},
        SampleCase{"t9_shiftjis", "t9-shiftjis", kT9ShiftJisPpd + kT9ShiftJisAttr},
        SampleCase{"hostile_names", "hostile-names", kHostileNamesPpd + kHostileNamesAttr},
        // The root's length and the text's length point past the
        // answers: nothing is reported.
        SampleCase{"hostile_lengths", "hostile-lengths", ""},
        SampleCase{"hostile_header", "hostile-header", ""},
        // Trays nested too deep fail the walk of the trays only.
        SampleCase{"hostile_nesting", "hostile-nesting", "PPD: DefaultOptFlash=True \n"},
        SampleCase{"hostile_packets", "hostile-packets", ""}),
    [](const ::testing::TestParamInfo<SampleCase>& p) { return std::string(p.param.name); });

}  // namespace
