// devcmdfilter for a network printer over SNMP, against net-snmp's snmpd
// serving the simulated T9 on 127.0.0.5:161 (in a network namespace of each
// test's own): AutoConfigure run as CUPS runs it, with the default and a
// configured community, a table the agent lacks left out of the line, and
// ReportLevels where the system takes SNMP for it (OS X 10.10, through the
// OS seam, in-process).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DevCmdFilter.h"
#include "SNMPCommunity.h"
#include "TraceTestSupport.h"
#include "Utility.h"
#include "sim/snmpd/SnmpdSampleLines.h"
#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/PrivateSnmpd.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

const char kPrinter[] = "127.0.0.5";
const std::string kEndOfJob("\xA5\x00\x06\x40\x03\x04\x20\x20\x20", 9);

std::string objects() {
  return testsupport::readFile(T9_SNMPD_OBJECTS);
}

class DevCmdFilterSnmp : public tracetest::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    std::string why;
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    if (agent_) {
      EXPECT_EQ(agent_->parseErrors(), "0") << "snmpInASNParseErrs";
    }
    agent_.reset();
    TraceTest::TearDown();
  }
  void startAgent(const std::string& community, const std::string& served) {
    agent_.reset(new testsupport::PrivateSnmpd(dir_, kPrinter, community, served));
    std::string error;
    ASSERT_TRUE(agent_->start(error)) << error;
  }
  // devcmdfilter as CUPS starts it; conf is the package's configuration
  // file, none when empty.
  testsupport::ProcessResult run(const std::string& commands, const std::string& conf = "") {
    std::string confPath = dir_.file("devquery.conf");
    if (!conf.empty()) testsupport::writeFile(confPath, conf);
    testsupport::ProcessSpec spec;
    spec.argv = {DEVCMDFILTER, "1", "user", "title", "1", ""};
    spec.env =
        testsupport::filterEnv(dir_.path(), {{"DEVICE_URI", std::string("socket://") + kPrinter},
                                             {"DEVCMDFILTER_TEST_STARTLOG", startLog_},
                                             {"DEVCMDFILTER_TEST_CONF", confPath}});
    spec.stdinData = commands;
    spec.timeoutSeconds = 60;
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    EXPECT_EQ(r.exitCode, 0);
    return r;
  }

  // Requests the agent has answered so far (one log line each).
  size_t requestsSeen() const {
    std::string log = agent_->log();
    size_t count = 0;
    for (size_t at = log.find("Connection from"); at != std::string::npos;
         at = log.find("Connection from", at + 1))
      ++count;
    return count;
  }

  std::unique_ptr<testsupport::PrivateSnmpd> agent_;
};

TEST_F(DevCmdFilterSnmp, AutoConfigurePrintsTheExactPpdLineForTheServedRows) {
  const struct {
    const char* agentCommunity;
    const char* conf;
  } cases[] = {{"varnok", ""}, {"Qx7-privat", "Community Qx7-privat\n"}};
  for (const auto& c : cases) {
    startAgent(c.agentCommunity, objects());
    testsupport::ProcessResult r = run("AutoConfigure\n", c.conf);
    EXPECT_EQ(r.err, kT9SnmpPpd) << c.agentCommunity;
    EXPECT_EQ(r.out, kEndOfJob) << c.agentCommunity;
    EXPECT_EQ(agent_->parseErrors(), "0");
    agent_.reset();
  }
}

TEST_F(DevCmdFilterSnmp, TraceShowsTheWalksButNeverTheCommunity) {
  startAgent("Qx7-privat", objects());
  testsupport::writeFile(startLog_, "");
  run("AutoConfigure\n", "Community Qx7-privat\n");
  std::string trace = logText();
  for (const char* line :
       {"Connection =NetworkConnection", "SNMP Walk Base MIB .1.3.6.1.2.1.25.2.3",
        "SNMP walk Send command. Return value =0", "Writer Type =PPDStringModifier"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  EXPECT_EQ(trace.find("Qx7-privat"), std::string::npos);
}

TEST_F(DevCmdFilterSnmp, TableTheAgentLacksLeavesItsCategoryOut) {
  startAgent("varnok", testsupport::withoutLinesHolding(objects(), ".1.3.6.1.4.1.32473."));
  testsupport::ProcessResult r = run("AutoConfigure\n");
  EXPECT_EQ(r.err, kT9SnmpNoInventoryPpd);
}

// The agent of a printer with a second device: its output names
// (".43.9.2.1.7.10.N", device 10) begin with the text of device 1's table
// (".43.9.2.1.7.1") but are no rows of it. The walk ends where device 1's
// rows end, so no bin of device 10 is reported and no request more is sent.
TEST_F(DevCmdFilterSnmp, RowsOfASecondDeviceAreNotTakenForTheFirstOnes) {
  startAgent("varnok", objects());
  run("AutoConfigure\n");
  const size_t requests = requestsSeen();
  agent_.reset();
  startAgent("varnok", objects() +
                           "override .1.3.6.1.2.1.43.9.2.1.7.10.1 octet_str \"Bin 4\"\n"
                           "override .1.3.6.1.2.1.43.9.2.1.7.10.2 octet_str \"Bin 5\"\n"
                           "override .1.3.6.1.2.1.43.8.2.1.13.10.1 octet_str \"Tray 4\"\n");
  testsupport::ProcessResult r = run("AutoConfigure\n");
  EXPECT_EQ(r.err, kT9SnmpPpd);
  EXPECT_EQ(requestsSeen(), requests);
}

// A column of a type the walk does not read (TimeTicks) behind the
// inventory's feature column ends that walk as the end of what it reads:
// the rows before it stand, and the finishers are reported.
TEST_F(DevCmdFilterSnmp, ColumnOfAnUnreadTypeEndsTheWalkWithItsRowsKept) {
  startAgent("varnok", objects() +
                           "override .1.3.6.1.4.1.32473.1.6.3.1.1.10.1.1 timeticks 12345\n"
                           "override .1.3.6.1.4.1.32473.1.6.3.1.1.10.1.2 timeticks 67890\n");
  std::string rows, error;
  ASSERT_FALSE(agent_->walk(".1.3.6.1.4.1.32473.1.6.3.1.1.10", rows, error))
      << "the agent serves no TimeTicks column: " << rows;
  testsupport::ProcessResult r = run("AutoConfigure\n");
  EXPECT_EQ(r.err, kT9SnmpPpd);
}

TEST_F(DevCmdFilterSnmp, ReportLevelsGoesOverSnmpFromCups20) {
  startAgent("varnok", objects());
  setDevQueryConfPathForTesting(dir_.file("none.conf"));
  tracetest::fakeSystem("Darwin", "14.0.0");
  Utility::cups_2_0 = Utility::initCUPS_2_0();
  tracetest::FdCapture err(dir_);
  EXPECT_EQ(process(std::string("socket://") + kPrinter, REPORT_LEVELS), 0);
  EXPECT_EQ(err.stop(), kT9SnmpAttr);
  setDevQueryConfPathForTesting("");
  tracetest::fakeSystem("Linux", "6.1.0");
  Utility::cups_2_0 = Utility::initCUPS_2_0();
}

}  // namespace
