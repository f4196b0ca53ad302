// optprobe for a network printer, as the component that sets up queues
// starts it, against net-snmp's snmpd serving the simulated T9 on
// 127.0.0.5:161 (in a network namespace of each test's own). The printed PPD
// must be the test PPD with exactly the expected default lines changed (the
// expected files are written by testdata/make-expected.py).
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/PrivateSnmpd.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

const char kPrinter[] = "127.0.0.5";

std::string expected(const std::string& name) {
  return testsupport::readFile(std::string(OPTPROBE_TESTDATA) + "/" + name + ".expected");
}

class OptProbeSnmp : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    if (agent) {
      EXPECT_EQ(agent->parseErrors(), "0") << "snmpInASNParseErrs";
    }
  }
  void startAgent(const std::string& community, const std::string& served) {
    agent.reset(new testsupport::PrivateSnmpd(dir, kPrinter, community, served));
    std::string error;
    ASSERT_TRUE(agent->start(error)) << error;
  }
  // optprobe with the URI and the PPD; conf is the package's configuration
  // file, none when empty.
  testsupport::ProcessResult run(const std::string& deviceUri, const std::string& ppd,
                                 const std::string& conf = "") {
    std::string confPath = dir.file("devquery.conf");
    if (!conf.empty()) testsupport::writeFile(confPath, conf);
    testsupport::ProcessSpec spec;
    spec.argv = {OPTPROBE, deviceUri, ppd};
    spec.env = testsupport::filterEnv(dir.path(), {{"OPTPROBE_TEST_STARTLOG", dir.file("startlog")},
                                                   {"OPTPROBE_TEST_LOGDIR", dir.path() + "/"},
                                                   {"OPTPROBE_TEST_CONF", confPath}});
    spec.timeoutSeconds = 60;
    return testsupport::runProcess(spec);
  }

  testsupport::TempDir dir;
  std::unique_ptr<testsupport::PrivateSnmpd> agent;
  const std::string uri = std::string("socket://") + kPrinter;
};

TEST_F(OptProbeSnmp, NetworkPrinterRewritesExactlyTheReportedDefaults) {
  const struct {
    const char* agentCommunity;
    const char* conf;
  } cases[] = {{"varnok", ""}, {"Qx7-privat", "Community Qx7-privat\n"}};
  for (const auto& c : cases) {
    startAgent(c.agentCommunity, testsupport::readFile(T9_SNMPD_OBJECTS));
    testsupport::ProcessResult r = run(uri, T9_TEST_PPD, c.conf);
    EXPECT_EQ(r.exitCode, 0) << c.agentCommunity;
    EXPECT_EQ(r.err, "") << c.agentCommunity;
    EXPECT_EQ(r.out, expected("snmpd-t9")) << c.agentCommunity;
    EXPECT_EQ(agent->parseErrors(), "0");
    agent.reset();
  }
}

TEST_F(OptProbeSnmp, ATableTheAgentLacksKeepsItsLines) {
  startAgent("varnok", testsupport::withoutLinesHolding(testsupport::readFile(T9_SNMPD_OBJECTS),
                                                        ".1.3.6.1.4.1.32473."));
  testsupport::ProcessResult r = run(uri, T9_TEST_PPD);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, expected("snmpd-t9-no-inventory"));
}

TEST_F(OptProbeSnmp, UnreadablePPDIsAnErrorAfterTheWalks) {
  startAgent("varnok", testsupport::readFile(T9_SNMPD_OBJECTS));
  testsupport::ProcessResult r = run(uri, dir.file("missing.ppd"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ERROR: Unable to open PPD file " + dir.file("missing.ppd") +
                       ": No such file or directory\n");
}

TEST_F(OptProbeSnmp, TraceShowsTheWalksButNeverTheCommunity) {
  startAgent("Qx7-privat", testsupport::readFile(T9_SNMPD_OBJECTS));
  testsupport::writeFile(dir.file("startlog"), "");
  testsupport::ProcessResult r = run(uri, T9_TEST_PPD, "Community Qx7-privat\n");
  EXPECT_EQ(r.err, "optprobe Logfile Path : " + dir.file("optprobe") + "\n");
  std::string trace = testsupport::readFile(dir.file("optprobe"));
  for (const char* line :
       {"<+Autoconfigure:Main...Latest+>", "Connection =NetworkConnection",
        "SNMP Walk Base MIB .1.3.6.1.2.1.25.2.3", "Writer Type =PPDFileModifier",
        "Replacing line= \"DefaultOptDuplex: False\" with \"DefaultOptDuplex: True\""})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  EXPECT_EQ(trace.find("Qx7-privat"), std::string::npos);
}

// Passwords with escapes, as CUPS device URIs carry them: the whole trace
// and standard error are free of them, and the host is the printer's.
TEST_F(OptProbeSnmp, UserInfoIsNeitherTheHostNorTraced) {
  startAgent("varnok", testsupport::readFile(T9_SNMPD_OBJECTS));
  const char* const passwords[] = {"Zq7Kx",         "Zq7Kx%2FWm4Pv", "Zq7Kx%3FWm4Pv",
                                   "Zq7Kx%23Wm4Pv", "Zq7Kx%40Wm4Pv", "Zq7Kx%2F%3F%23%40Wm4Pv"};
  for (const char* password : passwords) {
    SCOPED_TRACE(password);
    testsupport::writeFile(dir.file("startlog"), "");
    unlink(dir.file("optprobe").c_str());
    testsupport::ProcessResult r =
        run(std::string("socket://lp:") + password + "@" + kPrinter + ":9100/x", T9_TEST_PPD);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, expected("snmpd-t9"));
    std::string trace = testsupport::readFile(dir.file("optprobe"));
    for (const char* line : {"Device URI = socket://", "sDevURI : socket://",
                             "sHostAddress_ =127.0.0.5", "SNMP Walk Base MIB .1.3.6.1.2.1.25.2.3"})
      EXPECT_NE(trace.find(line), std::string::npos) << line;
    for (const char* part : {"Zq7Kx", "Wm4Pv"}) {
      EXPECT_EQ(trace.find(part), std::string::npos) << part;
      EXPECT_EQ(r.err.find(part), std::string::npos) << part;
    }
  }
}

}  // namespace
