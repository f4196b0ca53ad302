// The harness mode: a stand-in filter as the child, its requests checked
// and answered on fd 3.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/Bytes.h"
#include "sim/DescriptionParser.h"
#include "sim/Harness.h"
#include "sim/Requests.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

using namespace npasim;

namespace {

const char kRdcLine[] = "A5 00 07 50 E0 21 01 00 00 00\n";
const char kRocLine[] = "A5 00 03 50 01 04\n";

Description described(const std::string& text) {
  Description d;
  std::string error;
  EXPECT_TRUE(parseDescription(text, d, error)) << error;
  return d;
}

struct FakeRun {
  HarnessResult result;
  std::vector<std::string> reads;  // hex of each back-channel read the filter got
};

// What the stand-in filter says after its prefix, one entry a line.
std::vector<std::string> fakeLines(const std::string& err, const std::string& what) {
  // The prefix is cut off, so a line that is exactly the wanted text gives an empty string; the
  // entry still counts, which is what says() relies on.
  std::vector<std::string> out;
  std::istringstream in(err);
  std::string line;
  const std::string prefix = "DEBUG: fake-npa-filter: " + what;
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line.substr(prefix.size()));
  }
  return out;
}

class Harness : public testing::Test {
 protected:
  // firstMs is how long the filter waits for the start of an answer. Tests that expect silence
  // pass a short one, since the filter sits out the whole wait. The description is kept in
  // description_ so that a test can build the report from it afterwards.
  FakeRun runFake(const std::string& description, const std::string& commands, int firstMs = 1500) {
    HarnessOptions o;
    o.argv = {FAKE_NPA_FILTER};
    o.env = testsupport::filterEnv(
        tmp_.path(), {{"FAKE_FIRST_MS", std::to_string(firstMs)}, {"FAKE_IDLE_MS", "150"}});
    o.stdinData = commands;
    o.blockingBackChannel = blocking_;
    FakeRun run;
    description_ = described(description);
    run.result = runHarness(description_, o);
    // A line such as "read 6: A5 00 03 00 E0 01" arrives here as "6: A5 ..."; the part after the
    // colon and space is the hex.
    for (const std::string& l : fakeLines(run.result.err, "read "))
      run.reads.push_back(l.substr(l.find(": ") + 2));
    return run;
  }
  bool says(const FakeRun& run, const std::string& text) {
    return !fakeLines(run.result.err, text).empty();
  }

  testsupport::TempDir tmp_;
  Description description_;
  bool blocking_ = false;
};

}  // namespace

// The three data bytes are split 2 and 1 over the two packets. The first has length 4 (flags,
// code, two data bytes) and flags 20, the last has length 3 and flags 00. Each packet arrives as
// its own read.
TEST_F(Harness, AnswersEachRequestOnTheBackChannelOnePacketAReadByDefault) {
  FakeRun run =
      runFake("answer rdc\n data 11 22 33\n packets 2\n", std::string(kRdcLine) + "eoj\n");
  EXPECT_EQ(run.reads, (std::vector<std::string>{"A5 00 04 20 E0 11 22", "A5 00 03 00 E0 33"}));
  EXPECT_TRUE(run.result.matched()) << harnessReport(description_, run.result);
  EXPECT_EQ(run.result.requests, std::vector<std::string>{rdcRequest()});
  EXPECT_EQ(run.result.trailer, endOfJobPacket());
  EXPECT_EQ(run.result.out, modePacket() + rdcRequest() + endOfJobPacket());
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_TRUE(says(run, "done"));
}

// 695 data bytes and 5 bytes ahead of them (start byte, two length bytes, flags, code) make 700,
// which is 100 + 412 + 188. In hex with spaces between, n bytes take 3n - 1 characters. Each size
// stays below the filter's 512-byte buffer, so one read can hold it.
TEST_F(Harness, DeliversReadsOfTheChosenSizes) {
  std::string data(695, '\x22');
  FakeRun run = runFake("answer rdc\n data " + toHex(data) + "\n reads 100 412 188\n", kRdcLine);
  ASSERT_EQ(run.reads.size(), 3u);
  EXPECT_EQ(run.reads[0].size(), 100u * 3 - 1);
  EXPECT_EQ(run.reads[1].size(), 412u * 3 - 1);
  EXPECT_EQ(run.reads[2].size(), 188u * 3 - 1);
}

// The filter states the mode of fd 3 before it reads any command, so empty input is enough.
TEST_F(Harness, GivesANonBlockingBackChannelAsCupsdDoesUnlessAskedOtherwise) {
  EXPECT_TRUE(says(runFake("", ""), "fd 3 non-blocking"));
  blocking_ = true;
  EXPECT_TRUE(says(runFake("", ""), "fd 3 blocking"));
}

// Silence is a chosen answer, not a missing one: the request is logged and the run still matches.
TEST_F(Harness, StaysSilentWhenTold) {
  FakeRun run = runFake("answer rdc\n silent\n", kRdcLine, 300);
  EXPECT_TRUE(run.reads.empty());
  EXPECT_TRUE(says(run, "no answer"));
  EXPECT_EQ(run.result.requests.size(), 1u);
  EXPECT_TRUE(run.result.matched());
}

TEST_F(Harness, WaitsItsDelayBeforeAnswering) {
  // The filter gives up after 300 ms: an 800 ms delay misses it, 50 ms does not.
  EXPECT_TRUE(says(runFake("answer rdc\n data 01\n delay 800\n", kRdcLine, 300), "no answer"));
  // The 50 ms delay falls well inside the 1500 ms wait, so one packet comes through.
  EXPECT_EQ(runFake("answer rdc\n data 01\n delay 50\n", kRdcLine, 1500).reads.size(), 1u);
}

// The second command makes the filter read fd 3 again, so it meets the end of file even if the
// hang-up comes after its quiet time for the first answer. The description has nothing for roc, so
// this run also holds a mismatch, and matched() would be false.
TEST_F(Harness, HangsUpTheBackChannelAfterAnAnswerWhenTold) {
  FakeRun run = runFake("answer rdc\n data 01\n hangup\n", std::string(kRdcLine) + kRocLine);
  EXPECT_EQ(run.reads, std::vector<std::string>{"A5 00 03 00 E0 01"});
  EXPECT_TRUE(says(run, "back channel closed"));
}

// The filter exits with 0 whether or not it was answered, so the mismatch shows only in the log
// and the report, not in the child's status.
TEST_F(Harness, ReportsARequestItHasNoAnswerFor) {
  FakeRun run = runFake("answer rdc\n", kRocLine, 300);
  EXPECT_FALSE(run.result.matched());
  ASSERT_EQ(run.result.mismatches.size(), 1u);
  std::string report = harnessReport(description_, run.result);
  EXPECT_NE(report.find("npa-sim: request 1: roc: A5 00 03 50 01 04 -> no answer"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("npa-sim: mismatch: request 1 (roc"), std::string::npos) << report;
  EXPECT_NE(report.find("exited with status 0"), std::string::npos) << report;
}

// The request is still recognised by its flags byte and answered, hence the one read; the absent
// mode packet is logged as a mismatch beside it.
TEST_F(Harness, ReportsARequestWithoutTheModePacket) {
  FakeRun run = runFake("answer rdc\n data 01\n", std::string("nomode ") + kRdcLine);
  EXPECT_EQ(run.reads.size(), 1u);
  EXPECT_FALSE(run.result.matched());
}

TEST_F(Harness, TakesStandardInputFromAFile) {
  testsupport::writeFile(tmp_.file("commands"), std::string("#CUPS-COMMAND\n") + kRdcLine);
  HarnessOptions o;
  o.argv = {FAKE_NPA_FILTER};
  o.env = testsupport::filterEnv(tmp_.path());
  o.stdinPath = tmp_.file("commands");
  HarnessResult r = runHarness(described("answer rdc\n"), o);
  EXPECT_EQ(r.requests, std::vector<std::string>{rdcRequest()});
}

TEST_F(Harness, ReportsHowTheChildEnded) {
  HarnessOptions o;
  o.argv = {"sh", "-c", "echo oops >&2; exit 4"};
  o.env = testsupport::filterEnv(tmp_.path());
  Description none = described("");
  HarnessResult r = runHarness(none, o);
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.err, "oops\n");
  // matched() looks only at the start and the mismatches, so exit status 4 does not count against
  // it.
  EXPECT_TRUE(r.matched());

  o.argv = {"sh", "-c", "sleep 10"};
  // Well short of the 10 second sleep, so the deadline ends the child and signal 9 is reported.
  o.timeoutSeconds = 0.3;
  r = runHarness(none, o);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.signal, 9);

  o.argv = {"/nonexistent/filter"};
  r = runHarness(none, o);
  EXPECT_NE(r.startError.find("cannot start /nonexistent/filter"), std::string::npos);
  EXPECT_FALSE(r.matched());
}

// The exit status tells the outcomes apart: 0 for a run that matches, 1 for a mismatch, 2 when the
// description file cannot be loaded.
TEST_F(Harness, CommandLineReportsAndExitsNonZeroOnAMismatch) {
  testsupport::writeFile(tmp_.file("t.desc"), "answer rdc\n data 01\n");
  testsupport::ProcessSpec spec;
  spec.argv = {NPA_SIM_PROGRAM, "run", tmp_.file("t.desc"), "--", FAKE_NPA_FILTER};
  spec.env =
      testsupport::filterEnv(tmp_.path(), {{"FAKE_FIRST_MS", "300"}, {"FAKE_IDLE_MS", "100"}});
  spec.stdinData = std::string(kRdcLine) + "eoj\n";
  testsupport::ProcessResult ok = testsupport::runProcess(spec);
  EXPECT_EQ(ok.exitCode, 0) << ok.out << ok.err;
  EXPECT_NE(
      ok.out.find("npa-sim: request 1: rdc: A5 00 07 50 E0 21 01 00 00 00 -> answer rdc (line 1)"),
      std::string::npos)
      << ok.out;
  EXPECT_NE(ok.out.find("npa-sim: after the last request: A5 00 06 40 03 04 20 20 20"),
            std::string::npos)
      << ok.out;
  // The child's standard error passes through.
  EXPECT_NE(ok.err.find("fake-npa-filter: read 6: A5 00 03 00 E0 01"), std::string::npos) << ok.err;

  // The description knows only rdc, so a roc request is a mismatch.
  spec.stdinData = kRocLine;
  testsupport::ProcessResult bad = testsupport::runProcess(spec);
  EXPECT_EQ(bad.exitCode, 1) << bad.out;
  EXPECT_NE(bad.out.find("npa-sim: mismatch:"), std::string::npos) << bad.out;

  spec.argv = {NPA_SIM_PROGRAM, "run", tmp_.file("missing.desc"), "--", FAKE_NPA_FILTER};
  EXPECT_EQ(testsupport::runProcess(spec).exitCode, 2);
}
