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
#include "PPDFileModifier.h"
#include "PPDStringModifier.h"
#include "ParserFactory.h"
#include "ProtocolFactory.h"
#include "RDCCmd.h"
#include "RDCSupply.h"
#include "ROCCmd.h"
#include "ResponseFactory.h"
#include "USBConnection.h"
#include "Utility.h"
#include "WriterFactory.h"

namespace {

TEST(ConnectionFactory, UsbIsRecognisedByExactCase) {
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
  EXPECT_EQ(usb->getSerial(), "S1");
}

TEST(ConnectionFactory, NetworkUrisGetTheNetworkLinkHoweverTheProgramRuns) {
  for (ExecutionType execution : {CUPS_FILTER_EXECUTION, STANDALONE_EXECUTION}) {
    std::unique_ptr<Connection> link(
        ConnectionFactory::createConnection(execution, "socket://127.0.0.1:9100", AUTO_CONFIGURE));
    auto* network = dynamic_cast<NetworkConnection*>(link.get());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->getHostAddress(), "127.0.0.1");
  }
}

TEST(ProtocolFactory, UsbGetsNpaWithItsBuilderAndBackLink) {
  for (RequestType type : {AUTO_CONFIGURE, REPORT_LEVELS}) {
    std::unique_ptr<Protocol> protocol(
        ProtocolFactory::CreateProtocol(type, CUPS_FILTER_EXECUTION, "usb://VELDORA/T9"));
    ASSERT_NE(protocol, nullptr);
    EXPECT_NE(dynamic_cast<NPAProtocol*>(protocol.get()), nullptr);
    EXPECT_NE(dynamic_cast<NPAResp*>(protocol->getResponseBuilder()), nullptr);
    ASSERT_NE(protocol->getConnection(), nullptr);
    EXPECT_EQ(protocol->getConnection()->getProtocol(), protocol.get());
  }
}

TEST(ProtocolFactory, StandaloneUsbGetsNpaOverTheDirectLink) {
  std::unique_ptr<Protocol> protocol(
      ProtocolFactory::CreateProtocol(AUTO_CONFIGURE, STANDALONE_EXECUTION, "usb://VELDORA/T9"));
  ASSERT_NE(dynamic_cast<NPAProtocol*>(protocol.get()), nullptr);
  EXPECT_NE(dynamic_cast<USBConnection*>(protocol->getConnection()), nullptr);
  EXPECT_EQ(protocol->getConnection()->getProtocol(), protocol.get());
}

TEST(ProtocolFactory, NetworkSupplyLevelsGoOverNpaOnUdp) {
  for (ExecutionType execution : {CUPS_FILTER_EXECUTION, STANDALONE_EXECUTION}) {
    std::unique_ptr<Protocol> protocol(
        ProtocolFactory::CreateProtocol(REPORT_LEVELS, execution, "socket://127.0.0.1"));
    ASSERT_NE(protocol, nullptr);
    EXPECT_NE(dynamic_cast<NPABiDiProtocol*>(protocol.get()), nullptr);
    EXPECT_EQ(protocol->getProtocolPort(), 9300);
    EXPECT_NE(dynamic_cast<NPAResp*>(protocol->getResponseBuilder()), nullptr);
    EXPECT_NE(dynamic_cast<NetworkConnection*>(protocol->getConnection()), nullptr);
    EXPECT_EQ(protocol->getConnection()->getProtocol(), protocol.get());
  }
}

// Until SNMP is built these requests get no protocol, so nothing is written.
TEST(ProtocolFactory, NetworkRequestsForSnmpGetNoProtocolYet) {
  EXPECT_EQ(
      ProtocolFactory::CreateProtocol(AUTO_CONFIGURE, CUPS_FILTER_EXECUTION, "socket://127.0.0.1"),
      nullptr);
  Utility::cups_2_0 = true;
  EXPECT_EQ(
      ProtocolFactory::CreateProtocol(REPORT_LEVELS, CUPS_FILTER_EXECUTION, "socket://127.0.0.1"),
      nullptr);
  std::unique_ptr<Protocol> standalone(
      ProtocolFactory::CreateProtocol(REPORT_LEVELS, STANDALONE_EXECUTION, "socket://127.0.0.1"));
  EXPECT_NE(dynamic_cast<NPABiDiProtocol*>(standalone.get()), nullptr);
  Utility::cups_2_0 = false;
}

TEST(ResponseAndParserFactories, NpaGetsItsBuilderAndParser) {
  std::unique_ptr<Response> builder(ResponseFactory::createResponseBuilder(NPA_PROTOCOL));
  EXPECT_NE(dynamic_cast<NPAResp*>(builder.get()), nullptr);
  std::unique_ptr<Parser> parser(ParserFactory::createParser(NPA_PROTOCOL));
  EXPECT_NE(dynamic_cast<NPAParser*>(parser.get()), nullptr);
}

TEST(WriterFactory, EmptyPathGivesReportLinesElseThePpdRewriter) {
  std::unique_ptr<IWriter> lines(WriterFactory::createWriter(""));
  EXPECT_NE(dynamic_cast<PPDStringModifier*>(lines.get()), nullptr);
  std::unique_ptr<IWriter> ppd(WriterFactory::createWriter("/nonexistent/queue.ppd"));
  EXPECT_NE(dynamic_cast<PPDFileModifier*>(ppd.get()), nullptr);
}

template <typename T>
bool is(DevCommand* command) {
  return dynamic_cast<T*>(command) != nullptr;
}

TEST(CommandManager, NpaCommandsInTheirOrder) {
  CommandManager manager;
  CommandList config = manager.getCommand(AUTO_CONFIGURE, NPA_PROTOCOL);
  ASSERT_EQ(config.size(), 2u);
  EXPECT_TRUE(is<RDCCmd>(config[0]));
  EXPECT_TRUE(is<ROCCmd>(config[1]));
  CommandList levels = manager.getCommand(REPORT_LEVELS, NPA_PROTOCOL);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_TRUE(is<RDCSupply>(levels[0]));
  for (DevCommand* c : config) delete c;
  for (DevCommand* c : levels) delete c;
}

}  // namespace
