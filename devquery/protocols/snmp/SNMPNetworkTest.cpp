// The exchange over the network link against a fake agent on
// 127.0.0.4:161 (in a network namespace of each test's own) that answers
// late, out of order, with errors, or not at all: each walk ends as it
// must, and none waits longer than its reads allow.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "NetworkConnection.h"
#include "SNMPCommunity.h"
#include "SNMPProtocol.h"
#include "SNMPResp.h"
#include "SNMPUdpAgent.h"
#include "SNMPWalkRows.h"
#include "support/NetNamespace.h"

using namespace snmptest;

namespace {

using Clock = std::chrono::steady_clock;
// Runs real walks over UDP against a scripted agent and checks the result code, the rows kept, the
// completeness mark and the time spent. Each test hands walk() a behaviour that decides which
// datagrams go out for a request and after what delay. Requests are numbered from 0, so number 1
// is the one asking for the second row.
const std::string kInputs = ".1.3.6.1.2.1.43.8.2.1.13.1";

// The bin name lies outside the kInputs subtree and sorts after it, so a GetNext past the third
// tray returns an object that must end the walk without becoming a row.
Mib inputsMib() {
  return {{kInputs + ".1", octets("MP Tray")},
          {kInputs + ".2", octets("Tray 2")},
          {kInputs + ".3", octets("Tray 3")},
          {".1.3.6.1.2.1.43.9.2.1.7.1.1", octets("Bin 1")}};
}

const std::string kAllInputs = makeSNMPWalkRow(kInputs + ".1", "MP Tray") +
                               makeSNMPWalkRow(kInputs + ".2", "Tray 2") +
                               makeSNMPWalkRow(kInputs + ".3", "Tray 3");

struct Walked {
  int result = -1;
  std::string rows;
  bool complete = false;
  double seconds = 0;
};

class SNMPNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // The agent needs a fixed address and port, so every test gets its own network namespace;
    // where one can't be entered, the test is skipped rather than failed.
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
    setDevQueryConfPathForTesting("/nonexistent/devquery.conf");
  }
  void TearDown() override { setDevQueryConfPathForTesting(""); }

  // One walk of the inputs with reads of a quarter second each.
  Walked walk(UdpBehaviour behaviour) {
    // Declared before the protocol, so the agent outlives the connection that talks to it.
    UdpAgent agent("127.0.0.4", inputsMib(), std::move(behaviour));
    EXPECT_TRUE(agent.listening());
    SNMPProtocol protocol(new NetworkConnection("socket://127.0.0.4", {}));
    protocol.getConnection()->setProtocol(&protocol);
    protocol.getConnection()->setTimeoutVal(0);
    protocol.assignResponseBuilder(new SNMPResp());
    Data command(kInputs);
    command.setCommandDataType(SNMP_WALK);
    Data answer;
    Walked w;
    Clock::time_point start = Clock::now();
    w.result = protocol.doRequest(&command, answer);
    w.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // With no answer data the rows stay empty, which the silent-agent test relies on.
    if (answer.get()) w.rows.assign(reinterpret_cast<const char*>(answer.get()), answer.size());
    w.complete = isSNMPWalkComplete(answer);
    return w;
  }
};

TEST_F(SNMPNetworkTest, AnswersOnTimeGiveTheWholeTable) {
  Walked w = walk(nullptr);
  EXPECT_EQ(w.result, 0);
  EXPECT_EQ(w.rows, kAllInputs);
  EXPECT_TRUE(w.complete);
}

TEST_F(SNMPNetworkTest, AnswerWithinTheThreeReadsStillCounts) {
  Walked w = walk([](int number, const Request&, const Bytes& answer, std::vector<Send>& out) {
    // 350 ms outlasts the first read of 250 ms but falls inside the 750 ms that three reads allow.
    out.push_back({answer, number == 1 ? 350 : 0});
  });
  EXPECT_EQ(w.rows, kAllInputs);
  EXPECT_TRUE(w.complete);
}

TEST_F(SNMPNetworkTest, AnswerLaterThanTheThreeReadsEndsTheWalkIncomplete) {
  Walked w = walk([](int number, const Request&, const Bytes& answer, std::vector<Send>& out) {
    // 1000 ms is past the 750 ms of three reads. The first row is kept, and the time limit below
    // shows the walk gave up before the late answer was due.
    out.push_back({answer, number == 1 ? 1000 : 0});
  });
  EXPECT_EQ(w.result, 0);
  EXPECT_EQ(w.rows, makeSNMPWalkRow(kInputs + ".1", "MP Tray"));
  EXPECT_FALSE(w.complete);
  EXPECT_LT(w.seconds, 1.0);
}

TEST_F(SNMPNetworkTest, LateRepeatsOfEarlierAnswersArePassedOver) {
  Bytes previous;
  Walked w = walk([&previous](int, const Request&, const Bytes& answer, std::vector<Send>& out) {
    // The stale answer goes out 20 ms ahead of the right one, so from the second request on the
    // protocol reads an outdated message first and has to keep reading.
    if (!previous.empty()) out.push_back({previous, 0});
    out.push_back({answer, 20});
    previous = answer;
  });
  EXPECT_EQ(w.rows, kAllInputs);
  EXPECT_TRUE(w.complete);
}

TEST_F(SNMPNetworkTest, ErrorStatusMidWalkEndsItIncomplete) {
  Walked w = walk([](int number, const Request& r, const Bytes& answer, std::vector<Send>& out) {
    out.push_back(
        {number == 2 ? getResponse({varbind(r.oids[0], {0x05, 0x00})}, r.requestID, 5) : answer,
         0});
  });
  EXPECT_EQ(w.result, 0);
  EXPECT_EQ(w.rows,
            makeSNMPWalkRow(kInputs + ".1", "MP Tray") + makeSNMPWalkRow(kInputs + ".2", "Tray 2"));
  EXPECT_FALSE(w.complete);
}

TEST_F(SNMPNetworkTest, SilentAgentCostsFourReadsAndGivesNoResponse) {
  Walked w = walk([](int, const Request&, const Bytes&, std::vector<Send>&) {});
  EXPECT_EQ(w.result, NO_RESPONSE);
  EXPECT_EQ(w.rows, "");
  // Four reads of 0.25 s make about 1 s; the bounds leave room for timer slack and a loaded
  // machine.
  EXPECT_GE(w.seconds, 0.9);
  EXPECT_LT(w.seconds, 2.5);
}

}  // namespace
