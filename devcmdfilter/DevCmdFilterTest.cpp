// devcmdfilter's entry and driver in-process: command-file handling,
// end-of-job bytes and the driver's results for links that do not open or
// that this build lacks. The exchanges with a printer are tested against the
// simulated printer. A network URI without a host ("socket://") fails at
// once, without traffic or time-out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "DevCmdFilter.h"
#include "TraceTestSupport.h"
#include "support/Files.h"

namespace {

// Runs the filter inside the test process and checks what it returns and writes. The fixture
// clears DEVICE_URI around each test, so a test sets its own URI before it calls runMain. That
// builds a CUPS argument list, captures descriptors 1 and 2 in files, calls devcmdfilterMain and
// hands back the result with both texts. Tests that look at the trace call startTracing before the
// run and read logText after it; the remaining ones call the driver's functions directly.
const std::string kNpaEnd("\xA5\x00\x06\x40\x03\x04\x20\x20\x20", 9);
// Built from a count, because a literal of two zero bytes would convert to an empty string.
const std::string kIppEnd(2, '\0');

class DevCmdFilter : public tracetest::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    unsetenv("DEVICE_URI");
  }
  void TearDown() override {
    unsetenv("DEVICE_URI");
    TraceTest::TearDown();
  }
  struct Run {
    int result;
    std::string out, err;
  };
  // Runs main with the five CUPS arguments and, when given, the file.
  Run runMain(const char* file = nullptr) {
    // The program name and the five arguments make argc 6; a command file makes it 7. The strings
    // stay alive in this frame because argv holds pointers into them.
    std::string args[] = {"devcmdfilter", "1", "user", "title", "1", ""};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    std::string path = file ? file : "";
    if (file) argv.push_back(&path[0]);
    tracetest::FdCapture out(dir_, 1, "out");
    tracetest::FdCapture err(dir_, 2, "err");
    int result = devcmdfilterMain(static_cast<int>(argv.size()), argv.data());
    return {result, out.stop(), err.stop()};
  }
  Run runWithFile(const std::string& commands) {
    std::string path = dir_.file("commands");
    testsupport::writeFile(path, commands);
    return runMain(path.c_str());
  }
};

TEST_F(DevCmdFilter, EndOfJobBytesByDeviceAndSystem) {
  struct Case {
    const char* sysname;
    const char* release;
    const char* uri;
    std::string bytes;
  };
  // The URI scheme alone does not settle the bytes: ipp gets the two zero bytes but ipps does not,
  // and dnssd follows the service type in its host part. On Darwin 10.8.0 still gets bytes, while
  // 11.0.0 and 14.0.0 get none.
  const Case cases[] = {
      {"Linux", "6.1.0", "usb://VELDORA/T9?serial=1", kNpaEnd},
      {"Linux", "6.1.0", "ipp://printer.local/ipp/print", kIppEnd},
      {"Linux", "6.1.0", "dnssd://T9%20Office._ipp._tcp.local./?uuid=1", kIppEnd},
      {"Linux", "6.1.0", "dnssd://T9%20Office._pdl-datastream._tcp.local./", kNpaEnd},
      {"Linux", "6.1.0", "ipps://printer.local/ipp/print", kNpaEnd},
      {"Linux", "6.1.0", "socket://127.0.0.2", kNpaEnd},
      {"Linux", "6.1.0", "", kNpaEnd},
      {"Darwin", "10.8.0", "ipp://printer.local/", kIppEnd},
      {"Darwin", "10.8.0", "usb://VELDORA/T9", kNpaEnd},
      {"Darwin", "11.0.0", "usb://VELDORA/T9", ""},
      {"Darwin", "14.0.0", "ipp://printer.local/", ""},
  };
  for (const Case& c : cases) {
    tracetest::fakeSystem(c.sysname, c.release);
    EXPECT_EQ(endOfJobBytes(c.uri), c.bytes) << c.sysname << " " << c.release << " " << c.uri;
  }
}

TEST_F(DevCmdFilter, EmptyUriIsRefused) {
  EXPECT_EQ(process("", AUTO_CONFIGURE), -1);
}

TEST_F(DevCmdFilter, UriWithoutLinkOrProtocolWritesNothing) {
  tracetest::FdCapture err(dir_, 2);
  // A link that cannot open counts as handled: the result is 0, unlike the -1 for an empty URI.
  EXPECT_EQ(process("socket://", AUTO_CONFIGURE), 0);
  EXPECT_EQ(process("socket://", REPORT_LEVELS), 0);
  EXPECT_EQ(err.stop(), "");
}

TEST_F(DevCmdFilter, DeviceUriComesFromTheEnvironment) {
  // SetUp removed the variable, so this covers the unset case, which yields an empty string.
  EXPECT_EQ(getDevURI(), "");
  setenv("DEVICE_URI", "usb://VELDORA/T9", 1);
  EXPECT_EQ(getDevURI(), "usb://VELDORA/T9");
}

TEST_F(DevCmdFilter, DeleteCommandsSkipsNullAndEmptiesTheList) {
  CommandManager manager;
  CommandList commands = manager.getCommand(AUTO_CONFIGURE, NPA_PROTOCOL);
  // The NPA list for AUTO_CONFIGURE holds two commands, so the null lands between them and
  // deletion has to carry on past it.
  commands.insert(commands.begin() + 1, nullptr);
  deleteCommands(commands);
  EXPECT_TRUE(commands.empty());
}

TEST_F(DevCmdFilter, UnopenableCommandFileIsReportedOnStandardError) {
  Run run = runMain(dir_.file("missing").c_str());
  // The job still succeeds, but no end-of-job bytes go out.
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.err, "ERROR: Unable to open command file\n");
  EXPECT_EQ(run.out, "");
}

TEST_F(DevCmdFilter, CommandFilesAndTheirEndOfJobBytes) {
  setenv("DEVICE_URI", "socket://", 1);
  struct Case {
    const char* commands;
    std::string out;
  };
  // Command names match in either case and words after the name are ignored. Comments, blank lines
  // and an empty file still end with the bytes; CleanPrintHeads suppresses them even between two
  // known commands, whereas PrintSelfTestPage does not.
  const Case cases[] = {
      {"AutoConfigure\nReportLevels\n", kNpaEnd},
      {"autoconfigure\nREPORTLEVELS extra words\n", kNpaEnd},
      {"PrintSelfTestPage\nAutoConfigure\n", kNpaEnd},
      {"# a comment\n\n", kNpaEnd},
      {"", kNpaEnd},
      {"AutoConfigure\nCleanPrintHeads\nAutoConfigure\n", ""},
  };
  for (const Case& c : cases) {
    Run run = runWithFile(c.commands);
    EXPECT_EQ(run.result, 0) << c.commands;
    EXPECT_EQ(run.out, c.out) << c.commands;
    EXPECT_EQ(run.err, "") << c.commands;
  }
}

// An IPP URI without a host: both requests fail at once, and nothing is
// sent anywhere (not even a name lookup).
TEST_F(DevCmdFilter, WithoutFileArgumentCommandsComeFromStandardInput) {
  setenv("DEVICE_URI", "ipp://", 1);
  startTracing();
  std::string path = dir_.file("stdin");
  testsupport::writeFile(path, "AutoConfigure\nReportLevels\n");
  // Descriptor 0 is shared by the whole test process, so the original is kept and put back after
  // the run.
  int saved = dup(0);
  int in = open(path.c_str(), O_RDONLY);
  ASSERT_GE(in, 0);
  dup2(in, 0);
  close(in);
  Run run = runMain();
  dup2(saved, 0);
  close(saved);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.out, kIppEnd);
  std::string trace = logText();
  EXPECT_NE(trace.find("Command =AutoConfigure"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Command =ReportLevels"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("getaddrinfo"), std::string::npos) << trace;
}

TEST_F(DevCmdFilter, TraceNamesCommandsAndMasksTheUri) {
  startTracing();
  setenv("DEVICE_URI", "socket://admin:secret@/queue", 1);
  runWithFile("ReportLevels\nBogus\n");
  std::string trace = logText();
  EXPECT_NE(trace.find("Command =ReportLevels"), std::string::npos);
  EXPECT_NE(trace.find("Unknown printer Command =Bogus"), std::string::npos);
  // The 12 characters before the @ are expected as 12 asterisks, with the rest of the URI
  // unchanged.
  EXPECT_NE(trace.find("socket://************@/queue"), std::string::npos);
  EXPECT_EQ(trace.find("secret"), std::string::npos);
}

}  // namespace
