// The SNMP requests: which tables each walks and in which order, what a
// failed walk leaves out, the GET-list path, and AutoConfigure and
// ReportLevels through the parser to their report lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "FakeParser.h"
#include "PPDStringModifier.h"
#include "SNMPCommunity.h"
#include "SNMPConfigCmd.h"
#include "SNMPFakeAgent.h"
#include "SNMPParser.h"
#include "SNMPProtocol.h"
#include "SNMPResp.h"
#include "SNMPWalkConfigCmd.h"
#include "SNMPWalkSupplyCmd.h"
#include "TraceTestSupport.h"
#include "WriterSTDERR.h"

using namespace snmptest;
using tracetest::FdCapture;

namespace {

// Runs the SNMP commands against a fake agent that serves a small in-memory MIB, so that requests,
// failures and results can be checked without a device. A command's Execute sends its requests
// through the protocol, the response builder joins the answers, and the parser receives each
// finished table. Tests of the traffic use a FakeParser and look at the agent's recorded requests;
// tests of the outcome use a real SNMPParser and its getters or report line. Failures are staged
// by replacing the agent's behaviour hook, which decides whether a prepared answer is queued for
// reading.
const std::string kInventory = ".1.3.6.1.4.1.32473.1.6.3.1";

// A printer with a manual feeder and two trays, two bins, a duplex path, a
// stapler and flash memory, and one black toner.
Mib printerMib() {
  // Numbers are given as raw value bytes: supply 1 has capacity 0x64 (100) and level 0x3C (60).
  // Storage rows end in a single index, while the other tables' rows end in two, such as 1.2 for
  // the second tray. The last entry lies outside the inventory subtree, so a GetNext after the
  // final inventory row still gets an answer, one that shows the table has ended.
  return {{".1.3.6.1.2.1.25.2.3.1.1.1", integer({0x01})},
          {".1.3.6.1.2.1.25.2.3.1.1.2", integer({0x02})},
          {".1.3.6.1.2.1.25.2.3.1.2.1", objectID(".1.3.6.1.2.1.25.2.1.2")},
          {".1.3.6.1.2.1.25.2.3.1.2.2", objectID(".1.3.6.1.2.1.25.2.1.9")},
          {".1.3.6.1.2.1.25.2.3.1.3.1", octets("RAM")},
          {".1.3.6.1.2.1.25.2.3.1.3.2", octets("%flash%")},
          {".1.3.6.1.2.1.43.5.1.1.1.1", counter32({0x03})},
          {".1.3.6.1.2.1.43.5.1.1.2.1", integer({0x01})},
          {".1.3.6.1.2.1.43.7.1.1.2.1.1", octets("en")},
          {".1.3.6.1.2.1.43.7.1.1.3.1.1", octets("US")},
          {".1.3.6.1.2.1.43.7.1.1.4.1.1", integer({0x6A})},
          {".1.3.6.1.2.1.43.8.2.1.13.1.1", octets("Manual Paper")},
          {".1.3.6.1.2.1.43.8.2.1.13.1.2", octets("Tray 2")},
          {".1.3.6.1.2.1.43.8.2.1.13.1.3", octets("Tray 3")},
          {".1.3.6.1.2.1.43.9.2.1.7.1.1", octets("Bin 1")},
          {".1.3.6.1.2.1.43.9.2.1.7.1.2", octets("Bin 2")},
          {".1.3.6.1.2.1.43.11.1.1.2.1.1", integer({0x01})},
          {".1.3.6.1.2.1.43.11.1.1.3.1.1", integer({0x01})},
          {".1.3.6.1.2.1.43.11.1.1.4.1.1", integer({0x03})},
          {".1.3.6.1.2.1.43.11.1.1.5.1.1", integer({0x03})},
          {".1.3.6.1.2.1.43.11.1.1.6.1.1", octets("Black Toner")},
          {".1.3.6.1.2.1.43.11.1.1.7.1.1", integer({0x07})},
          {".1.3.6.1.2.1.43.11.1.1.8.1.1", integer({0x64})},
          {".1.3.6.1.2.1.43.11.1.1.9.1.1", integer({0x3C})},
          {".1.3.6.1.2.1.43.12.1.1.2.1.1", integer({0x01})},
          {".1.3.6.1.2.1.43.12.1.1.3.1.1", integer({0x03})},
          {".1.3.6.1.2.1.43.12.1.1.4.1.1", octets("black")},
          {".1.3.6.1.2.1.43.12.1.1.5.1.1", integer({0x02})},
          {".1.3.6.1.2.1.43.13.4.1.9.1.1", integer({0x05})},
          {".1.3.6.1.2.1.43.13.4.1.9.1.2", integer({0x03})},
          {kInventory + ".1.2.1.1", integer({0x01})},
          {kInventory + ".1.3.1.1", integer({0x07})},
          {kInventory + ".1.4.1.1", octets("Finisher")},
          {kInventory + ".1.5.1.1", octets("FS-9")},
          {kInventory + ".1.6.1.1", octets("0001")},
          {kInventory + ".1.7.1.1", octets("1.0")},
          {kInventory + ".1.8.1.1", integer({0x01})},
          {kInventory + ".1.9.1.1", octets("Staple=Y;Fold=N;Offset=N")},
          {".1.3.6.1.4.1.32473.2.1", integer({0x00})}};
}

// Follows from printerMib(): True for the two bins, trays 2 and 3, the duplex path, flash and
// Staple=Y. HolePunch is False because the inventory string has no Punch entry, and "Manual Paper"
// sets neither the envelope nor the multipurpose key.
const char kAutoConfigureLine[] =
    "PPD: DefaultOptBin1=True DefaultOptBin10=False DefaultOptBin11=False "
    "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
    "DefaultOptBin15=False DefaultOptBin2=True DefaultOptBin3=False DefaultOptBin4=False "
    "DefaultOptBin5=False DefaultOptBin6=False DefaultOptBin7=False DefaultOptBin8=False "
    "DefaultOptBin9=False DefaultOptDuplex=True DefaultOptEnvFeeder=False "
    "DefaultOptFlash=True DefaultOptFold=False DefaultOptHolePunch=False "
    "DefaultOptManualEnvelope=False DefaultOptMultipurposeFeeder=False "
    "DefaultOptOffset=False DefaultOptStapler=True DefaultOptTray2=True DefaultOptTray3=True "
    "DefaultOptTray4=False DefaultOptTray5=False \n";

// Gives each test its own agent, filled with printerMib(), behind a real SNMPProtocol. Tests may
// change the MIB or the behaviour hook through agent_ before they call Execute.
class SNMPRequestsTest : public tracetest::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    tracetest::fakeSystem("Linux", "6.1.0");
    // Points the configuration lookup into the test's own directory, so a file installed on the
    // host cannot influence the requests. The path outlives the fixture, which is why TearDown
    // clears it.
    setDevQueryConfPathForTesting(dir_.file("devquery.conf"));
    agent_ = new AgentConnection();
    agent_->mib = printerMib();
    // The protocol takes over the agent here; agent_ remains as a plain pointer for inspecting it.
    protocol_.reset(new SNMPProtocol(agent_));
    protocol_->assignResponseBuilder(new SNMPResp());
  }
  void TearDown() override {
    // Destroys the agent too, so agent_ must not be used from here on.
    protocol_.reset();
    setDevQueryConfPathForTesting("");
    TraceTest::TearDown();
  }
  // The GetNextRequests that began a walk: those asking for a base OID.
  std::vector<std::string> walkStarts() const {
    // Later GetNextRequests of a walk ask for the OID of the row just received, which is no base
    // OID, so membership in this set separates a start from a continuation. Bases of both commands
    // are collected, so one helper serves either. A start sent twice would be listed twice.
    std::set<std::string> bases;
    SNMPWalkConfigCmd config;
    SNMPWalkSupplyCmd supplies;
    for (const auto& table : config.getBaseOIDs()) bases.insert(table.second);
    for (const auto& table : supplies.getBaseOIDs()) bases.insert(table.second);
    std::vector<std::string> starts;
    for (const Request& r : agent_->requests)
      if (r.pduType == SNMPDataPacket::kGetNextRequest && bases.count(r.oids.at(0)))
        starts.push_back(r.oids[0]);
    return starts;
  }
  std::string report(RequestType type, Parser& parser) {
    PPDStringModifier writer;
    writer.setOutputMode(new WriterSTDERR());
    // The capture has to exist before writeData prints. The parser is passed in because each test
    // runs its command with its own.
    FdCapture err(dir_);
    writer.writeData(type, &parser);
    return err.stop();
  }

  AgentConnection* agent_;  // owned by the protocol
  std::unique_ptr<SNMPProtocol> protocol_;
};

TEST_F(SNMPRequestsTest, AutoConfigureWalksItsFiveTablesInCommandIdOrder) {
  SNMPWalkConfigCmd command;
  FakeParser parser;
  command.Execute(protocol_.get(), &parser);
  // The order is part of the contract and is not OID order: the media path (43.13) comes before
  // the bins (43.9) and trays (43.8).
  EXPECT_EQ(walkStarts(), (std::vector<std::string>{
                              ".1.3.6.1.2.1.43.13.4.1.9.1", ".1.3.6.1.2.1.43.9.2.1.7.1",
                              ".1.3.6.1.2.1.43.8.2.1.13.1", kInventory, ".1.3.6.1.2.1.25.2.3"}));
  // One opening and one closing for each of the five tables: the connection is not shared between
  // walks.
  EXPECT_EQ(agent_->opens, 5);
  EXPECT_EQ(agent_->closes, 5);
  EXPECT_EQ(parser.parseCalls, 5);
  EXPECT_EQ(parser.lastParsed, HR_STORAGE);
  EXPECT_EQ(command.getCommandID(), SNMP_CONFIG_WALK);
}

TEST_F(SNMPRequestsTest, ReportLevelsWalksTheFourSupplyTablesEachOnItsOwnOpening) {
  SNMPWalkSupplyCmd command;
  FakeParser parser;
  command.Execute(protocol_.get(), &parser);
  // Supplies come first, then localization, general and colorant. The parser thus sees supplies
  // before the tables needed to name and colour them, and has to cope with that.
  EXPECT_EQ(walkStarts(),
            (std::vector<std::string>{".1.3.6.1.2.1.43.11.1", ".1.3.6.1.2.1.43.7.1",
                                      ".1.3.6.1.2.1.43.5.1", ".1.3.6.1.2.1.43.12.1"}));
  EXPECT_EQ(agent_->opens, 4);
  EXPECT_EQ(agent_->closes, 4);
  EXPECT_EQ(parser.lastParsed, PRT_MARKER_COLORANT);
  EXPECT_EQ(command.getCommandID(), SUPPLY_COMMAND);
}

TEST_F(SNMPRequestsTest, AutoConfigureReportsTheServedOptions) {
  SNMPWalkConfigCmd command;
  SNMPParser parser;
  command.Execute(protocol_.get(), &parser);
  EXPECT_EQ(report(AUTO_CONFIGURE, parser), kAutoConfigureLine);
}

TEST_F(SNMPRequestsTest, ReportLevelsReportsTheServedSupply) {
  SNMPWalkSupplyCmd command;
  SNMPParser parser;
  command.Execute(protocol_.get(), &parser);
  // Level 60 is 0x3C of a capacity of 0x64, that is 60 of 100.
  EXPECT_EQ(report(REPORT_LEVELS, parser),
            "ATTR: marker-colors=#000000 marker-levels=60 marker-names='\"Black Toner\"' "
            "marker-types=toner \n");
}

TEST_F(SNMPRequestsTest, FailedInventoryWalkLeavesTheFinishersOutAndTheNextTableRuns) {
  // erase() already returns the following element, so the iterator is advanced by hand just for
  // entries that stay. The test for position 0 makes it a prefix match.
  for (auto it = agent_->mib.begin(); it != agent_->mib.end();)
    it = it->first.find(kInventory) == 0 ? agent_->mib.erase(it) : std::next(it);
  // The inventory's GetNext and fallback GET go unanswered.
  agent_->behaviour = [](int, const Request& r, const Bytes& answer, Reads& reads) {
    // An answer that is not queued looks to the protocol like silence. The shorter prefix covers
    // the walk's base OID and whatever is asked below it.
    if (r.oids[0].find(".1.3.6.1.4.1.32473.1.6") != 0) reads.push_back(answer);
  };
  // Must precede Execute, since the log text is checked for what happens during the walks.
  startTracing();
  SNMPWalkConfigCmd command;
  SNMPParser parser;
  command.Execute(protocol_.get(), &parser);
  std::string log = logText();
  EXPECT_NE(log.find("FAIL : To get SNMP Information for CommandID [14]"), std::string::npos);
  // Storage comes after the inventory, so seeing its walk begin proves that the failure did not
  // end the loop.
  EXPECT_EQ(walkStarts().back(), ".1.3.6.1.2.1.25.2.3");
  OptionMap finishers;
  // A failed table has to be told apart from one that lists no finisher; that is why the keys
  // below must be absent and not False.
  EXPECT_EQ(parser.getFinishers(finishers), NOT_AVAILABLE);
  std::string line = report(AUTO_CONFIGURE, parser);
  EXPECT_EQ(line.find("DefaultOptStapler"), std::string::npos) << line;
  EXPECT_EQ(line.find("DefaultOptFold"), std::string::npos) << line;
  EXPECT_NE(line.find("DefaultOptFlash=True"), std::string::npos) << line;
}

TEST_F(SNMPRequestsTest, MediaPathWalkCutShortReportsNoDuplexer) {
  // The second media path never answers: the walk ends by time-out after
  // one row, which must not count as "no duplexer".
  agent_->behaviour = [](int, const Request& r, const Bytes& answer, Reads& reads) {
    // Asking GetNext for row 1 is how row 2 is requested, so row 1, a simplex path, arrives and
    // row 2, the duplex one, does not.
    if (r.oids[0] != ".1.3.6.1.2.1.43.13.4.1.9.1.1") reads.push_back(answer);
  };
  SNMPWalkConfigCmd command;
  SNMPParser parser;
  command.Execute(protocol_.get(), &parser);
  int duplex = 0;
  // The row that did arrive is not enough: a table cut short gives no verdict at all.
  EXPECT_EQ(parser.getDuplex(duplex), NOT_AVAILABLE);
  std::string line = report(AUTO_CONFIGURE, parser);
  EXPECT_EQ(line.find("DefaultOptDuplex"), std::string::npos) << line;
  EXPECT_NE(line.find("DefaultOptTray2=True"), std::string::npos) << line;
}

TEST_F(SNMPRequestsTest, SupplyRequestLogsFailuresUnderRequestId) {
  // Queues nothing for any request, so all four walks fail.
  agent_->behaviour = [](int, const Request&, const Bytes&, Reads&) {};
  startTracing();
  SNMPWalkSupplyCmd command;
  FakeParser parser;
  EXPECT_EQ(command.Execute(protocol_.get(), &parser), NO_RESPONSE);
  EXPECT_EQ(parser.parseCalls, 0);
  std::string log = logText();
  // The IDs of the four supply tables. Finding each one shows that the command goes on after a
  // failure. This command's log text says requestID where the configuration command says
  // CommandID.
  for (int id : {7, 8, 9, 10})
    EXPECT_NE(log.find("FAIL : To get SNMP Information for requestID [" + std::to_string(id) + "]"),
              std::string::npos)
        << id;
}

TEST_F(SNMPRequestsTest, GetCommandBuildsTheBaseOidAsAWalkAndKeepsItForOtherIds) {
  SNMPWalkConfigCmd command;
  // Null because the ID is not one of this command's tables and nothing has been built yet; the
  // same kind of ID gives a different result further down.
  EXPECT_EQ(command.getCommand(PRT_MARKER_SUPPLIES), nullptr);
  Data* media = command.getCommand(PRT_MEDIA_PATH_TYPE);
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(media->get()), media->size()),
            ".1.3.6.1.2.1.43.13.4.1.9.1");
  EXPECT_EQ(media->getCommandDataType(), SNMP_WALK);
  // SNMP_CONFIG_GET has no table here, so the command built last is returned, the very same
  // object. The result for such an ID therefore depends on earlier calls.
  EXPECT_EQ(command.getCommand(SNMP_CONFIG_GET), media);
  SNMPWalkSupplyCmd supplies;
  EXPECT_EQ(supplies.getBaseOIDs().size(), 4u);
  EXPECT_EQ(supplies.getCommand(HR_STORAGE), nullptr);
}

TEST_F(SNMPRequestsTest, ExecuteWithoutProtocolOrParser) {
  SNMPWalkConfigCmd command;
  FakeParser parser;
  EXPECT_EQ(command.Execute(nullptr, &parser), -1);
  EXPECT_EQ(command.Execute(protocol_.get(), nullptr), -1);
  // Both refusals must come before any traffic, even where the protocol itself was usable.
  EXPECT_TRUE(agent_->requests.empty());
}

TEST_F(SNMPRequestsTest, GetListAsksItsSixtySixOidsInOrder) {
  SNMPConfigCmd command;
  Data* list = command.getCommand(0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getCommandDataType(), SNMP_GET_LIST);
  std::string text(reinterpret_cast<const char*>(list->get()), list->size());
  // Each OID ends in a line break, the last one included, so the breaks count the OIDs.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 66);
  EXPECT_EQ(text.find(".1.3.6.1.2.1.43.8.2.1.13.1.1\n"), 0u);
  // These two searches check the seams between groups of OIDs, where a change to one group's
  // length or order would show.
  EXPECT_NE(text.find("\n.1.3.6.1.2.1.43.9.2.1.7.1.13\n.1.3.6.1.4.1.32473.1.6.3.1.1.9.1.1\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n.1.3.6.1.4.1.32473.2.100.6.3.1.1.9.1.20\n.1.3.6.1.2.1.43.13.4.1.10.1.1\n"),
            std::string::npos);
  // The last OID has 25 characters and its line break makes 26.
  EXPECT_EQ(text.substr(text.size() - 26), ".1.3.6.1.2.1.25.2.3.1.3.3\n");
  EXPECT_EQ(command.getCommandID(), SNMP_CONFIG_GET);
}

TEST_F(SNMPRequestsTest, GetListPathFeedsTheGetParser) {
  // The list asks for column 10 of the media path, a text, while the walk reads the type in column
  // 9; printerMib() has no such text, so it is added here.
  agent_->mib[".1.3.6.1.2.1.43.13.4.1.10.1.1"] = octets("Duplex Paper Path");
  agent_->mib[kInventory + ".1.9.1.2"] = octets("Staple=Y;Fold=Y");
  SNMPConfigCmd command;
  SNMPParser parser;
  command.Execute(protocol_.get(), &parser);
  // All 66 OIDs travel in a single request. Stopping here on a mismatch keeps the index below
  // valid.
  ASSERT_EQ(agent_->requests.size(), 1u);
  EXPECT_EQ(agent_->requests[0].oids.size(), 66u);
  OptionMap trays, finishers;
  // Starts at a value that is neither yes nor no, so the 1 below must come from the parser.
  int duplex = -1;
  EXPECT_EQ(parser.getTrays(trays), 0);
  // Numbered trays use their number as key, while "Manual Paper" gets 128.
  EXPECT_EQ(trays, (OptionMap{{2, "Tray 2"}, {3, "Tray 3"}, {128, "Manual Paper"}}));
  EXPECT_EQ(parser.getDuplex(duplex), 0);
  EXPECT_EQ(duplex, 1);
  EXPECT_EQ(parser.getFinishers(finishers), 0);
  EXPECT_EQ(finishers.count(1), 1u);
  EXPECT_EQ(finishers.count(2), 1u);
}

}  // namespace
