// What the factories and the command manager pick for a URI, a request
// type and the way the program runs.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "CommandManager.h"
#include "ConnectionFactory.h"
#include "CupsBackendConnection.h"
#include "NPABiDiProtocol.h"
#include "NPAParser.h"
#include "NPAProtocol.h"
#include "NPAResp.h"
#include "NetworkConnection.h"
#include "OSDetails.h"
#include "PPDFileModifier.h"
#include "PPDStringModifier.h"
#include "ParserFactory.h"
#include "ProtocolFactory.h"
#include "RDCCmd.h"
#include "RDCSupply.h"
#include "ROCCmd.h"
#include "ResponseFactory.h"
#include "SNMPParser.h"
#include "SNMPProtocol.h"
#include "SNMPResp.h"
#include "SNMPWalkConfigCmd.h"
#include "SNMPWalkSupplyCmd.h"
#include "USBConnection.h"
#include "Utility.h"
#include "WriterFactory.h"

namespace {

// Checks which concrete class each factory returns, using dynamic_cast on the base pointer it
// hands out. The URI decides between USB and network; the execution type and the request type then
// narrow the connection and the protocol. Protocol tests also follow the pointers from protocol to
// builder and connection and back. One test replaces the source of the system's name and release
// and must restore it, since the derived CUPS flag is shared by the whole process. Made objects
// belong to the test, which holds them in unique_ptr or deletes them.
TEST(ConnectionFactory, UsbIsRecognisedByExactCase) {
  // The match is case-sensitive and not tied to the start of the URI: "xusb:odd" counts as USB,
  // while an upper-case scheme does not. What is not recognised, the empty URI included, falls to
  // the network.
  const std::pair<const char*, ConnectionType> cases[] = {
      {"usb://VELDORA/T9?serial=1", USB_CONNECTION},
      {"xusb:odd", USB_CONNECTION},
      {"USB://VELDORA/T9", NETWORK_CONNECTION},
      {"socket://127.0.0.1", NETWORK_CONNECTION},
      {"", NETWORK_CONNECTION},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConnectionFactory::getConnectionType(c.first, AUTO_CONFIGURE), c.second) << c.first;
}

TEST(ConnectionFactory, CommandFilterOnUsbGetsTheBackChannel) {
  std::unique_ptr<Connection> link(ConnectionFactory::createConnection(
      CUPS_FILTER_EXECUTION, "usb://VELDORA/T9", REPORT_LEVELS));
  ASSERT_NE(link, nullptr);
  EXPECT_NE(dynamic_cast<CupsBackendConnection*>(link.get()), nullptr);
}

TEST(ConnectionFactory, StandaloneOnUsbGetsTheDirectLink) {
  std::unique_ptr<Connection> link(ConnectionFactory::createConnection(
      STANDALONE_EXECUTION, "usb://VELDORA/T9?serial=S1", AUTO_CONFIGURE));
  auto* usb = dynamic_cast<USBConnection*>(link.get());
  ASSERT_NE(usb, nullptr);
  // The serial comes from the URI's query part, so the link is set up with it on creation.
  EXPECT_EQ(usb->getSerial(), "S1");
}

TEST(ConnectionFactory, NetworkUrisGetTheNetworkLinkHoweverTheProgramRuns) {
  for (ExecutionType execution : {CUPS_FILTER_EXECUTION, STANDALONE_EXECUTION}) {
    std::unique_ptr<Connection> link(
        ConnectionFactory::createConnection(execution, "socket://127.0.0.1:9100", AUTO_CONFIGURE));
    auto* network = dynamic_cast<NetworkConnection*>(link.get());
    ASSERT_NE(network, nullptr);
    // The host is kept without the scheme and without the port 9100.
    EXPECT_EQ(network->getHostAddress(), "127.0.0.1");
  }
}

TEST(ProtocolFactory, UsbGetsNpaWithItsBuilderAndBackLink) {
  // On USB the request type makes no difference: both types get NPA, unlike on the network, where
  // it selects the protocol.
  for (RequestType type : {AUTO_CONFIGURE, REPORT_LEVELS}) {
    std::unique_ptr<Protocol> protocol(
        ProtocolFactory::CreateProtocol(type, CUPS_FILTER_EXECUTION, "usb://VELDORA/T9"));
    ASSERT_NE(protocol, nullptr);
    EXPECT_NE(dynamic_cast<NPAProtocol*>(protocol.get()), nullptr);
    EXPECT_NE(dynamic_cast<NPAResp*>(protocol->getResponseBuilder()), nullptr);
    ASSERT_NE(protocol->getConnection(), nullptr);
    // The connection must point back to the very protocol that owns it, not merely to one of the
    // same kind.
    EXPECT_EQ(protocol->getConnection()->getProtocol(), protocol.get());
  }
}

TEST(ProtocolFactory, StandaloneUsbGetsNpaOverTheDirectLink) {
  std::unique_ptr<Protocol> protocol(
      ProtocolFactory::CreateProtocol(AUTO_CONFIGURE, STANDALONE_EXECUTION, "usb://VELDORA/T9"));
  ASSERT_NE(dynamic_cast<NPAProtocol*>(protocol.get()), nullptr);
  // The same URI under the filter gets the back channel, so the execution type alone selects the
  // direct link here.
  EXPECT_NE(dynamic_cast<USBConnection*>(protocol->getConnection()), nullptr);
  EXPECT_EQ(protocol->getConnection()->getProtocol(), protocol.get());
}

TEST(ProtocolFactory, NetworkSupplyLevelsGoOverNpaOnUdp) {
  for (ExecutionType execution : {CUPS_FILTER_EXECUTION, STANDALONE_EXECUTION}) {
    std::unique_ptr<Protocol> protocol(
        ProtocolFactory::CreateProtocol(REPORT_LEVELS, execution, "socket://127.0.0.1"));
    ASSERT_NE(protocol, nullptr);
    EXPECT_NE(dynamic_cast<NPABiDiProtocol*>(protocol.get()), nullptr);
    // NPA over the network has its own port, whereas the SNMP protocol reports 161.
    EXPECT_EQ(protocol->getProtocolPort(), 9300);
    EXPECT_NE(dynamic_cast<NPAResp*>(protocol->getResponseBuilder()), nullptr);
    EXPECT_NE(dynamic_cast<NetworkConnection*>(protocol->getConnection()), nullptr);
    EXPECT_EQ(protocol->getConnection()->getProtocol(), protocol.get());
  }
}

// Takes ownership of the protocol and deletes it on return. A failed ASSERT leaves only this
// helper, not the calling test.
void expectSnmp(Protocol* made) {
  std::unique_ptr<Protocol> protocol(made);
  ASSERT_NE(dynamic_cast<SNMPProtocol*>(protocol.get()), nullptr);
  EXPECT_EQ(protocol->getProtocolType(), SNMP_PROTOCOL);
  EXPECT_EQ(protocol->getProtocolPort(), 161);
  EXPECT_NE(dynamic_cast<SNMPResp*>(protocol->getResponseBuilder()), nullptr);
  EXPECT_NE(dynamic_cast<NetworkConnection*>(protocol->getConnection()), nullptr);
  EXPECT_EQ(protocol->getConnection()->getProtocol(), protocol.get());
}

TEST(ProtocolFactory, NetworkAutoConfigureGoesOverSnmpHoweverTheProgramRuns) {
  for (ExecutionType execution : {CUPS_FILTER_EXECUTION, STANDALONE_EXECUTION})
    expectSnmp(ProtocolFactory::CreateProtocol(AUTO_CONFIGURE, execution, "socket://127.0.0.1"));
}

// The system's version comes from the OS seam: Darwin 14 is OS X 10.10,
// the first with CUPS 2.0; Darwin 13 and Linux are not.
TEST(ProtocolFactory, NetworkSupplyLevelsGoOverSnmpOnlyForTheFilterFromCups20) {
  // Linux with release 14.0.0 shows that the release number alone is not enough: the system name
  // must match too. Release 13.4.0 lies just below the boundary.
  const struct {
    const char* sysname;
    const char* release;
    bool snmp;
  } cases[] = {{"Darwin", "14.0.0", true},
               {"Darwin", "19.6.0", true},
               {"Darwin", "13.4.0", false},
               {"Linux", "14.0.0", false}};
  for (const auto& c : cases) {
    // The lambda refers to this round's case, so it must be replaced before it is asked again
    // after the loop.
    setOSDetailsSourceForTesting([&c](std::string& s, std::string& r) {
      s = c.sysname;
      r = c.release;
      return true;
    });
    // The flag is a stored value, so it has to be computed again after the source changes and
    // before the factory is called.
    Utility::cups_2_0 = Utility::initCUPS_2_0();
    std::unique_ptr<Protocol> filter(ProtocolFactory::CreateProtocol(
        REPORT_LEVELS, CUPS_FILTER_EXECUTION, "socket://127.0.0.1"));
    EXPECT_EQ(dynamic_cast<SNMPProtocol*>(filter.get()) != nullptr, c.snmp) << c.release;
    // Exactly one of the two casts succeeds in each row, so a protocol of neither kind fails the
    // test as well.
    EXPECT_EQ(dynamic_cast<NPABiDiProtocol*>(filter.get()) != nullptr, !c.snmp) << c.release;
    // Hands the protocol over so that it is deleted once. This comes after both casts because
    // filter is null from here on.
    if (c.snmp) expectSnmp(filter.release());
    std::unique_ptr<Protocol> standalone(
        ProtocolFactory::CreateProtocol(REPORT_LEVELS, STANDALONE_EXECUTION, "socket://127.0.0.1"));
    // Standalone runs stay on NPA in every row, even where the filter switches to SNMP.
    EXPECT_NE(dynamic_cast<NPABiDiProtocol*>(standalone.get()), nullptr) << c.release;
  }
  // Puts the source back first and then recomputes the flag from it. In the other order the last
  // row's system would remain in the flag for later tests.
  setOSDetailsSourceForTesting(nullptr);
  Utility::cups_2_0 = Utility::initCUPS_2_0();
}

TEST(ResponseAndParserFactories, NpaGetsItsBuilderAndParser) {
  std::unique_ptr<Response> builder(ResponseFactory::createResponseBuilder(NPA_PROTOCOL));
  EXPECT_NE(dynamic_cast<NPAResp*>(builder.get()), nullptr);
  std::unique_ptr<Parser> parser(ParserFactory::createParser(NPA_PROTOCOL));
  EXPECT_NE(dynamic_cast<NPAParser*>(parser.get()), nullptr);
}

TEST(ResponseAndParserFactories, EveryOtherProtocolGetsTheSnmpOnes) {
  // CUPS_SNMP_PROTOCOL has no builder or parser of its own and shares those of SNMP_PROTOCOL.
  for (ProtocolType type : {SNMP_PROTOCOL, CUPS_SNMP_PROTOCOL}) {
    std::unique_ptr<Response> builder(ResponseFactory::createResponseBuilder(type));
    EXPECT_NE(dynamic_cast<SNMPResp*>(builder.get()), nullptr) << type;
    std::unique_ptr<Parser> parser(ParserFactory::createParser(type));
    EXPECT_NE(dynamic_cast<SNMPParser*>(parser.get()), nullptr) << type;
  }
}

TEST(WriterFactory, EmptyPathGivesReportLinesElseThePpdRewriter) {
  std::unique_ptr<IWriter> lines(WriterFactory::createWriter(""));
  EXPECT_NE(dynamic_cast<PPDStringModifier*>(lines.get()), nullptr);
  // The file need not exist: this checks only the type of the writer that the path selects.
  std::unique_ptr<IWriter> ppd(WriterFactory::createWriter("/nonexistent/queue.ppd"));
  EXPECT_NE(dynamic_cast<PPDFileModifier*>(ppd.get()), nullptr);
}

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so a wrong
// command shows up as a failed expectation. A class derived from T would pass too.
template <typename T>
bool is(DevCommand* command) {
  return dynamic_cast<T*>(command) != nullptr;
}

TEST(CommandManager, NpaCommandsInTheirOrder) {
  CommandManager manager;
  CommandList config = manager.getCommand(AUTO_CONFIGURE, NPA_PROTOCOL);
  // The size is asserted, not merely expected, because the following lines index the list.
  ASSERT_EQ(config.size(), 2u);
  EXPECT_TRUE(is<RDCCmd>(config[0]));
  EXPECT_TRUE(is<ROCCmd>(config[1]));
  CommandList levels = manager.getCommand(REPORT_LEVELS, NPA_PROTOCOL);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_TRUE(is<RDCSupply>(levels[0]));
  // The list holds plain pointers, and the caller has to delete the commands.
  for (DevCommand* c : config) delete c;
  for (DevCommand* c : levels) delete c;
}

TEST(CommandManager, SnmpGetsOneWalkCommandPerRequest) {
  CommandManager manager;
  CommandList config = manager.getCommand(AUTO_CONFIGURE, SNMP_PROTOCOL);
  // SNMP needs a single walk command where NPA sends two for the same request type.
  ASSERT_EQ(config.size(), 1u);
  EXPECT_TRUE(is<SNMPWalkConfigCmd>(config[0]));
  CommandList levels = manager.getCommand(REPORT_LEVELS, SNMP_PROTOCOL);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_TRUE(is<SNMPWalkSupplyCmd>(levels[0]));
  for (DevCommand* c : config) delete c;
  for (DevCommand* c : levels) delete c;
}

}  // namespace
