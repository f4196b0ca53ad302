// The exchange against net-snmp's snmpd serving the simulated T9's objects
// (127.0.0.3:161, in a network namespace of each test's own): every table
// our walk reads equals snmpwalk's reading of it, request ids past 127 and
// 255 included; the fallback GET and the GET list; and the agent never
// counts a message of ours it could not parse.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "NetworkConnection.h"
#include "SNMPCommunity.h"
#include "SNMPConfigCmd.h"
#include "SNMPParser.h"
#include "SNMPProtocol.h"
#include "SNMPResp.h"
#include "SNMPWalkConfigCmd.h"
#include "SNMPWalkRows.h"
#include "SNMPWalkSupplyCmd.h"
#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/PrivateSnmpd.h"
#include "support/TempDir.h"

namespace {

// Sends walks and GET lists through SNMPProtocol over a real socket and compares the answers with
// the agent's own view. SetUp enters the namespace, writes the community file, starts the agent
// and then builds the protocol, in that order, because each step relies on the one before. The
// tests go through request, which types the command and runs the exchange, or let a command
// execute itself. TearDown reads the agent's error counter, so that check covers each test that
// got an agent.
const char kAgent[] = "127.0.0.3";

class SNMPAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // A skip returns before the agent exists, but TearDown still runs and must cope with null
    // pointers.
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
    testsupport::writeFile(dir_.file("devquery.conf"), "Community " + community_ + "\n");
    setDevQueryConfPathForTesting(dir_.file("devquery.conf"));
    agent_.reset(new testsupport::PrivateSnmpd(dir_, kAgent, community_,
                                               testsupport::readFile(T9_SNMPD_OBJECTS)));
    std::string error;
    ASSERT_TRUE(agent_->start(error)) << error;
    protocol_.reset(new SNMPProtocol(new NetworkConnection(std::string("socket://") + kAgent, {})));
    // The link goes both ways: the protocol holds the connection, and the connection is told its
    // protocol.
    protocol_->getConnection()->setProtocol(protocol_.get());
    protocol_->assignResponseBuilder(new SNMPResp());
  }
  void TearDown() override {
    // The counter has to be read while the agent is still running, hence before the resets.
    if (agent_) {
      EXPECT_EQ(agent_->parseErrors(), "0") << "snmpInASNParseErrs";
    }
    protocol_.reset();
    agent_.reset();
    // The path override is global to the process and would otherwise point the next test at a
    // deleted folder.
    setDevQueryConfPathForTesting("");
  }
  int request(const std::string& oids, CmdDataType type, Data& answer) {
    Data command(oids);
    command.setCommandDataType(type);
    return protocol_->doRequest(&command, answer);
  }
  static std::string text(const Data& d) {
    return d.get() ? std::string(reinterpret_cast<const char*>(d.get()), d.size()) : "";
  }
  // insert keeps the supply entry when both maps hold the same key, so the two commands' keys must
  // differ for every table to be walked.
  static std::map<int, std::string> walkedTables() {
    std::map<int, std::string> tables = SNMPWalkSupplyCmd().getBaseOIDs();
    std::map<int, std::string> config = SNMPWalkConfigCmd().getBaseOIDs();
    tables.insert(config.begin(), config.end());
    return tables;
  }

  // Members are destroyed in reverse order, so the folder outlives the agent that was given it.
  testsupport::TempDir dir_;
  std::string community_ = "t9-read";
  std::unique_ptr<testsupport::PrivateSnmpd> agent_;
  std::unique_ptr<SNMPProtocol> protocol_;
};

TEST_F(SNMPAgentTest, EveryTableWalkedEqualsSnmpwalkOfIt) {
  // Two rounds of about 100 steps from 120 on: request ids 0x7F, 0x80 and
  // 0xFF, 0x00 go out on the way.
  SNMPProtocol::requestID_ = 120;
  for (int round = 0; round < 2; ++round) {
    for (const auto& table : walkedTables()) {
      Data answer;
      ASSERT_EQ(request(table.second, SNMP_WALK, answer), 0) << table.second;
      EXPECT_TRUE(isSNMPWalkComplete(answer)) << table.second;
      std::string expected, error;
      ASSERT_TRUE(agent_->walk(table.second, expected, error)) << error;
      // Without this, an agent that serves nothing could make the comparison pass on two empty
      // texts.
      EXPECT_FALSE(expected.empty()) << table.second;
      EXPECT_EQ(text(answer), expected) << table.second;
    }
  }
  // From 120 this takes more than 137 requests, which proves that the ids really went past 255.
  EXPECT_GT(SNMPProtocol::requestID_, 257);
}

TEST_F(SNMPAgentTest, LeafWithoutObjectsBelowItIsReadByTheFallbackGet) {
  Data answer;
  EXPECT_EQ(request(".1.3.6.1.2.1.43.8.2.1.13.1.3", SNMP_WALK, answer), 0);
  EXPECT_EQ(text(answer), ".1.3.6.1.2.1.43.8.2.1.13.1.3=Tray 2\n");
  EXPECT_TRUE(isSNMPWalkComplete(answer));
  // Neither a walk nor a GET finds anything here.
  Data none;
  EXPECT_EQ(request(".1.3.6.1.2.1.43.14", SNMP_WALK, none), NO_RESPONSE);
}

TEST_F(SNMPAgentTest, GetListOfTheConfigurationCommandFeedsTheGetParser) {
  SNMPConfigCmd command;
  SNMPParser parser;
  // The command sends its whole list and hands the answer to the parser, so the questions below
  // need no further exchange.
  command.Execute(protocol_.get(), &parser);
  OptionMap trays, bins, finishers;
  EXPECT_EQ(parser.getTrays(trays), 0);
  // Eight tray instances are requested and four known names come out; instances the agent lacks
  // must not spoil the others.
  EXPECT_EQ(trays,
            (OptionMap{{3, "Tray 3"}, {2, "Tray 2"}, {129, "Manual Envelope"}, {131, "MP Tray"}}));
  EXPECT_EQ(parser.getBins(bins), 0);
  EXPECT_EQ(bins, (OptionMap{{2, "Bin 1"}, {3, "Bin 2"}, {4, "Optional Bin 3"}}));
  EXPECT_EQ(parser.getFinishers(finishers), 0);
  EXPECT_EQ(finishers.count(1), 1u);
  EXPECT_EQ(finishers.count(2), 0u);
}

TEST_F(SNMPAgentTest, AgentOfAnotherCommunityStaysSilent) {
  // The running agent keeps the community it was started with. The file is rewritten before the
  // protocol is rebuilt, so the new protocol can only find the other name. A wrong community is
  // not a parse error, so the check in TearDown still holds.
  testsupport::writeFile(dir_.file("devquery.conf"), "Community not-this-one\n");
  protocol_.reset(new SNMPProtocol(new NetworkConnection(std::string("socket://") + kAgent, {})));
  protocol_->getConnection()->setProtocol(protocol_.get());
  protocol_->getConnection()->setTimeoutVal(0);
  protocol_->assignResponseBuilder(new SNMPResp());
  Data answer;
  EXPECT_EQ(request(".1.3.6.1.2.1.43.8.2.1.13.1", SNMP_WALK, answer), NO_RESPONSE);
}

}  // namespace
