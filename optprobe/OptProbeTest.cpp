// optprobe in-process for usb URIs: the simulated printer answers over the
// scripted USB host, and the printed PPD must be the test PPD with exactly
// the expected default lines changed (the expected files are written by
// testdata/make-expected.py). Also its arguments, its failures and its
// trace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "OptProbe.h"
#include "SimulatedUsbPrinter.h"
#include "TraceTestSupport.h"
#include "sim/DescriptionParser.h"
#include "support/Files.h"
#include "usb/FakeUSBHost.h"

using tracetest::FdCapture;

namespace {

const std::string kRdc("\xA5\x00\x07\x50\xE0\x21\x01\x00\x00\x00", 10);
const std::string kRoc("\xA5\x00\x03\x50\x01\x04", 6);
const char* const kUri = "usb://VELDORA/T9?serial=S1";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The lines where the printed text differs from the expected one.
std::string lineDiff(const std::string& expected, const std::string& printed) {
  std::vector<std::string> a = lines(expected), b = lines(printed);
  std::string diff;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string* x = i < a.size() ? &a[i] : nullptr;
    const std::string* y = i < b.size() ? &b[i] : nullptr;
    if (x && y && *x == *y) continue;
    diff += std::to_string(i + 1) + ": -" + (x ? *x : "(none)") + " +" + (y ? *y : "(none)") + "\n";
  }
  return diff;
}

usb::FakeUSBDevice t9(const std::string& serial, const std::string& location) {
  usb::FakeUSBDevice d;
  d.info = usb::FakeUSBHost::device(0x2F3A, 0x0109, "VELDORA T9", serial, location);
  d.interfaces = {usb::FakeUSBHost::printerInterface()};
  return d;
}

class OptProbe : public tracetest::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    usb::setSystemUSBHostForTesting(&host);
  }
  void TearDown() override {
    usb::setSystemUSBHostForTesting(nullptr);
    TraceTest::TearDown();
  }

  struct Run {
    int status;
    std::string out, err;
  };
  Run run(std::vector<std::string> args) {
    args.insert(args.begin(), "optprobe");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    FdCapture out(dir_, 1, "stdout");
    FdCapture err(dir_, 2, "stderr");
    Run r;
    r.status = optprobeMain(static_cast<int>(argv.size()) - 1, argv.data(), logDir_);
    r.out = out.stop();
    r.err = err.stop();
    return r;
  }

  // A T9 that plays the sample, at the next bus location.
  SimulatedUsbPrinter& attach(const std::string& sample, const std::string& serial) {
    descriptions.emplace_back();
    std::string error;
    EXPECT_TRUE(npasim::loadDescription(std::string(NPA_SIM_SAMPLES) + "/" + sample + ".desc",
                                        descriptions.back(), error))
        << error;
    host.devices.push_back(t9(serial, "1-" + std::to_string(host.devices.size() + 1)));
    printers.emplace_back(descriptions.back());
    printers.back().attach(host.devices.back());
    return printers.back();
  }

  static std::string expected(const std::string& name) {
    return testsupport::readFile(std::string(OPTPROBE_TESTDATA) + "/" + name + ".expected");
  }

  usb::FakeUSBHost host;
  // Stable addresses: the printers are bound to the devices by reference.
  std::deque<npasim::Description> descriptions;
  std::deque<SimulatedUsbPrinter> printers;
};

TEST_F(OptProbe, UsbPrinterRewritesExactlyTheReportedDefaults) {
  for (const char* sample : {"t9-full", "t8-basic"}) {
    SCOPED_TRACE(sample);
    host.devices.clear();
    printers.clear();
    SimulatedUsbPrinter& printer = attach(sample, "S1");
    Run r = run({kUri, T9_TEST_PPD});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected(sample)) << lineDiff(expected(sample), r.out);
    const npasim::SessionLog& seen = printer.finish();
    EXPECT_TRUE(seen.mismatches.empty()) << seen.mismatches.front();
    EXPECT_EQ(seen.requests, (std::vector<std::string>{kRdc, kRoc}));
    EXPECT_EQ(seen.trailer, "");
    EXPECT_EQ(host.devices[0].claimed, 0);
    EXPECT_TRUE(host.devices[0].kernelDriverBound);
  }
}

TEST_F(OptProbe, OfTwoPrintersOfOneModelTheSerialPicksTheOneAsked) {
  SimulatedUsbPrinter& other = attach("t8-basic", "S0");
  SimulatedUsbPrinter& asked = attach("t9-full", "s1");
  Run r = run({kUri, T9_TEST_PPD});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected("t9-full")) << lineDiff(expected("t9-full"), r.out);
  EXPECT_TRUE(other.finish().requests.empty());
  EXPECT_EQ(asked.finish().requests.size(), 2u);
  EXPECT_TRUE(host.devices[0].events.empty());
}

TEST_F(OptProbe, APrinterThatGivesNothingLeavesThePPDAsItWas) {
  const std::string unchanged = testsupport::readFile(T9_TEST_PPD) + "\n";
  attach("silent", "S1");
  Run silent = run({kUri, T9_TEST_PPD});
  EXPECT_EQ(silent.status, 0);
  EXPECT_EQ(silent.out, unchanged);
  EXPECT_EQ(host.devices[0].claimed, 0);
  const size_t opened = host.opened.size();

  Run absent = run({"usb://VELDORA/T9?serial=S9", T9_TEST_PPD});
  EXPECT_EQ(absent.status, 0);
  EXPECT_EQ(absent.out, unchanged);
  EXPECT_EQ(absent.err, "");
  EXPECT_EQ(host.opened.size(), opened);
}

TEST_F(OptProbe, MissingOrEmptyArgumentExits1WithNoOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {kUri}, {"", T9_TEST_PPD}, {kUri, ""}, {"", ""}};
  for (const auto& args : cases) {
    Run r = run(args);
    EXPECT_EQ(r.status, 1) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(host.listCalls, 0);
}

TEST_F(OptProbe, FurtherArgumentsAreIgnored) {
  attach("t9-full", "S1");
  Run r = run({kUri, T9_TEST_PPD, "extra", ""});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected("t9-full"));
}

TEST_F(OptProbe, APPDNotReadWholeIsAFailureWithNothingPrinted) {
  testsupport::writeFile(dir_.file("empty.ppd"), "");
  const struct {
    std::string ppd;
    std::string err;
  } cases[] = {
      {dir_.file("missing.ppd"), "ERROR: Unable to open PPD file " + dir_.file("missing.ppd") +
                                     ": No such file or directory\n"},
      {dir_.path(), "ERROR: Unable to read PPD file " + dir_.path() + ": Is a directory\n"},
      {dir_.file("empty.ppd"), "ERROR: PPD file " + dir_.file("empty.ppd") + " is empty\n"},
  };
  attach("t9-full", "S1");
  for (const auto& c : cases) {
    Run r = run({kUri, c.ppd});
    EXPECT_EQ(r.status, 1) << c.ppd;
    EXPECT_EQ(r.out, "") << c.ppd;
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(OptProbe, TracesUnderItsOwnNameWhileTheMarkerExists) {
  testsupport::writeFile(startLog_, "devcmdfilter=/var/log/devcmdfilter");
  attach("t9-full", "S1");
  Run r = run({"usb://user:secret@VELDORA/T9?serial=S1", T9_TEST_PPD});
  EXPECT_EQ(r.status, 0);
  const std::string logPath = logDir_ + "optprobe";
  EXPECT_EQ(r.err, "optprobe Logfile Path : " + logPath + "\n");
  std::string log = logText("optprobe");
  for (const char* wanted :
       {"<+Autoconfigure:Main...Latest+>", "<+Autoconfigure:process+>",
        "Device URI = usb://***********@VELDORA/T9?serial=S1", "PPD File Path = " T9_TEST_PPD,
        "<+USBConnection:doOpen+>", "<-Autoconfigure:process>", "<-Autoconfigure:Main...Latest>"})
    EXPECT_NE(log.find(wanted), std::string::npos) << wanted << "\n" << log;
  EXPECT_EQ(log.find("secret"), std::string::npos);
  EXPECT_NE(testsupport::readFile(startLog_).find("optprobe=" + logPath), std::string::npos);

  run({kUri});
  EXPECT_NE(logText("optprobe").find("PPD File Path or Device URI are not correct"),
            std::string::npos);
}

// Any local user can create "/tmp/optprobe" before optprobe runs. Such a
// file is never written into (its owner would read the trace), and the
// trace does not fall back to standard error either: it goes to a new file
// of optprobe's own beside it.
TEST_F(OptProbe, LogFileSomeoneElsePreparedIsLeftAlone) {
  const std::string prepared = logDir_ + "optprobe";
  testsupport::writeFile(prepared, "", 0666);
  chmod(prepared.c_str(), 0666);
  if (chown(prepared.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "needs root";
  testsupport::writeFile(startLog_, "");
  attach("t9-full", "S1");
  Run r = run({kUri, T9_TEST_PPD});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(testsupport::readFile(prepared), "");
  const std::string head = "optprobe Logfile Path : " + prepared + ".";
  ASSERT_EQ(r.err.rfind(head, 0), 0u) << r.err;
  ASSERT_EQ(r.err.size(), head.size() + 7) << r.err;
  const std::string fresh = r.err.substr(head.size() - prepared.size() - 1, prepared.size() + 7);
  EXPECT_NE(testsupport::readFile(fresh).find("<-Autoconfigure:Main...Latest>"), std::string::npos);
}

}  // namespace
