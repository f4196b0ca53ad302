// devcmdfilter for a network printer, as CUPS runs it, against the simulated
// printer's UDP peer on port 9300 in a network namespace of the test's own:
// the supplies request behind its network header, one acknowledgement per
// answer datagram, drops, strays and silence; and a "dnssd" URI resolved
// through a private avahi-daemon.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "SampleReportLines.h"
#include "sim/DescriptionParser.h"
#include "sim/Requests.h"
#include "sim/UdpPeer.h"
#include "sim/snmpd/SnmpdSampleLines.h"
#include "support/AvahiSandbox.h"
#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/PrivateSnmpd.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

const std::string kPrinter = "127.0.0.2";
std::string sampleText(const std::string& name) {
  return testsupport::readFile(std::string(NPA_SIM_SAMPLES) + "/" + name + ".desc");
}

struct NetRun {
  testsupport::ProcessResult process;
  npasim::UdpResult printer;
  double seconds = 0;
};

// The acknowledgement of every datagram the printer sent from its own
// address and port, byte for byte, in order.
std::vector<std::string> acksOfSent(const npasim::UdpResult& r) {
  std::vector<std::string> acks;
  for (const npasim::UdpEvent& e : r.events)
    if (e.kind == npasim::UdpEvent::Kind::Sent)
      acks.push_back(std::string("\x01\x03", 2) + e.bytes.substr(2, 4));
  return acks;
}

class DevCmdFilterNet : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  }

  // Runs devcmdfilter's command lines against the printer the description
  // gives. The samples end with their supplies answer, so delivery lines
  // added behind one apply to it (t9-full's: 5 datagrams of 100 bytes).
  NetRun run(const std::string& description, const std::string& address = kPrinter,
             const std::string& uri = "socket://" + kPrinter,
             const std::string& commands = "ReportLevels\n") {
    NetRun result;
    npasim::Description d;
    std::string error;
    EXPECT_TRUE(npasim::parseDescription(description, d, error)) << error;
    npasim::UdpPeer peer(d);
    if (!peer.listen(address, npasim::kNpaUdpPort, error) || !peer.start(error)) {
      ADD_FAILURE() << error;
      return result;
    }
    testsupport::ProcessSpec spec;
    spec.argv = {DEVCMDFILTER, "1", "user", "title", "1", ""};
    spec.env = testsupport::filterEnv(
        dir.path(),
        {{"DEVICE_URI", uri}, {"APPLE_LANG", "it_IT"}, {"DEVCMDFILTER_TEST_STARTLOG", startLog}});
    for (const char* name : {"DBUS_SYSTEM_BUS_ADDRESS"})
      if (const char* value = std::getenv(name)) spec.env[name] = value;
    spec.stdinData = commands;
    auto start = std::chrono::steady_clock::now();
    result.process = testsupport::runProcess(spec);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The last acknowledgements may still be on their way to the printer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    result.printer = peer.stop();
    EXPECT_EQ(result.process.exitCode, 0);
    EXPECT_TRUE(result.printer.mismatches.empty())
        << (result.printer.mismatches.empty() ? "" : result.printer.mismatches[0]);
    return result;
  }

  testsupport::TempDir dir;
  std::string startLog = dir.file("startlog");
};

TEST_F(DevCmdFilterNet, ReportLevelsGivesTheExactAttrLineAndAcknowledgesEachDatagram) {
  NetRun r = run(sampleText("t9-full") + "\n  packets 100\n");
  EXPECT_EQ(r.process.err, kT9FullAttr);
  EXPECT_EQ(r.printer.requests, std::vector<std::string>{npasim::suppliesRequest(5)});
  ASSERT_EQ(r.printer.requestDatagrams.size(), 1u);
  EXPECT_EQ(r.printer.requestDatagrams[0].substr(0, 4), std::string("\x01\x00\x00\x31", 4));
  ASSERT_GT(r.printer.sent.size(), 2u);
  EXPECT_EQ(r.printer.acks, acksOfSent(r.printer));
  EXPECT_EQ(r.process.out, npasim::endOfJobPacket());
}

TEST_F(DevCmdFilterNet, DroppedMiddleDatagramFailsTheExchangeAndWritesNoLine) {
  NetRun r = run(sampleText("t9-full") + "\n  packets 100\n  datagrams 0 2 3 4\n");
  // The refused answer is asked for once more in the default language.
  EXPECT_EQ(r.printer.requests,
            (std::vector<std::string>{npasim::suppliesRequest(5), npasim::suppliesRequest(0)}));
  EXPECT_EQ(r.process.err, "");
  EXPECT_EQ(r.printer.acks, acksOfSent(r.printer));
}

TEST_F(DevCmdFilterNet, SilentPrinterEndsAfterTheFirstTimeOut) {
  NetRun r = run("answer supplies\n  silent\n");
  EXPECT_EQ(r.printer.requests, std::vector<std::string>{npasim::suppliesRequest(5)});
  EXPECT_TRUE(r.printer.acks.empty());
  EXPECT_EQ(r.process.err, "");
  EXPECT_GE(r.seconds, 5.2);
  EXPECT_LT(r.seconds, 10.0);
  EXPECT_EQ(r.process.out, npasim::endOfJobPacket());
}

// The full wait holds only until the first datagram; after it a datagram
// later than a quarter second ends the answer, which then falls short.
TEST_F(DevCmdFilterNet, FirstDatagramMayComeLateButNoLaterOne) {
  NetRun late = run(sampleText("t9-full") + "\n  packets 100\n  delay 1500\n");
  EXPECT_EQ(late.process.err, kT9FullAttr);
  NetRun gap = run(sampleText("t9-full") + "\n  packets 100\n  gap 600\n");
  EXPECT_EQ(gap.process.err, "");
  EXPECT_EQ(gap.printer.acks.size(), 1u);
}

TEST_F(DevCmdFilterNet, DatagramsFromAnotherAddressOrPortAreIgnored) {
  for (const char* strays : {"  datagrams 0 stray:1 1 2 3 4\n  stray-from 127.0.0.9\n",
                             "  datagrams 0 stray:1 1 2 3 4\n"}) {
    NetRun r = run(sampleText("t9-full") + "\n  packets 100\n" + strays);
    EXPECT_EQ(r.printer.requests, std::vector<std::string>{npasim::suppliesRequest(5)}) << strays;
    EXPECT_EQ(r.process.err, kT9FullAttr) << strays;
    EXPECT_EQ(r.printer.acks, acksOfSent(r.printer)) << strays;
    EXPECT_EQ(r.printer.acks.size() + 1, r.printer.sent.size()) << strays;
  }
}

TEST_F(DevCmdFilterNet, RepeatedDatagramIsAcknowledgedAgainAndCountsOnce) {
  NetRun r = run(sampleText("t9-full") + "\n  packets 100\n  datagrams 0 0 1 2 3 4\n");
  EXPECT_EQ(r.printer.requests, std::vector<std::string>{npasim::suppliesRequest(5)});
  EXPECT_EQ(r.process.err, kT9FullAttr);
  EXPECT_EQ(r.printer.acks, acksOfSent(r.printer));
}

// Passwords as CUPS device URIs carry them, escapes included: decoded, an
// escaped "/", "?", "#" or "@" used to end the authority early. The
// password reaches neither the trace (every line of it, with AutoConfigure
// over SNMP and ReportLevels over NPA) nor standard error, and the host is
// the printer's.
TEST_F(DevCmdFilterNet, UserInfoIsNeitherTheHostNorTraced) {
  const char* const passwords[] = {"Zq7Kx",         "Zq7Kx%2FWm4Pv", "Zq7Kx%3FWm4Pv",
                                   "Zq7Kx%23Wm4Pv", "Zq7Kx%40Wm4Pv", "Zq7Kx%2F%3F%23%40Wm4Pv"};
  testsupport::PrivateSnmpd agent(dir, "127.0.0.3", "varnok",
                                  testsupport::readFile(T9_SNMPD_OBJECTS));
  std::string error;
  ASSERT_TRUE(agent.start(error)) << error;
  for (const char* password : passwords) {
    SCOPED_TRACE(password);
    testsupport::writeFile(startLog, "");
    unlink(dir.file("devcmdfilter").c_str());
    NetRun r = run(sampleText("t9-full"), "127.0.0.3",
                   std::string("socket://lp:") + password + "@127.0.0.3:9100/x",
                   "AutoConfigure\nReportLevels\n");
    EXPECT_EQ(r.printer.requests, std::vector<std::string>{npasim::suppliesRequest(5)});
    // Behind the trace's start line.
    EXPECT_NE(r.process.err.find("\n" + kT9SnmpPpd + kT9FullAttr), std::string::npos)
        << r.process.err;
    std::string trace = testsupport::readFile(dir.file("devcmdfilter"));
    for (const char* line :
         {"Connection =NetworkConnection", "sHostAddress_ =127.0.0.3",
          "SNMP Walk Base MIB .1.3.6.1.2.1.25.2.3", "Device URI=socket://", "sDevURI : socket://"})
      EXPECT_NE(trace.find(line), std::string::npos) << line;
    for (const char* part : {"Zq7Kx", "Wm4Pv"}) {
      EXPECT_EQ(trace.find(part), std::string::npos) << part;
      EXPECT_EQ(r.process.err.find(part), std::string::npos) << part;
    }
  }
}

// Over UDP as over USB: of 28 supplies with long names, the "ATTR: " line
// holds those that fit within cupsd's line limit, whole.
TEST_F(DevCmdFilterNet, ManySuppliesGiveOneLineWithinTheLimit) {
  NetRun r = run(sampleText("many-supplies"));
  EXPECT_EQ(r.printer.requests, std::vector<std::string>{npasim::suppliesRequest(5)});
  ASSERT_EQ(r.process.err.rfind("ATTR: marker-colors=#000000,", 0), 0u) << r.process.err;
  EXPECT_LE(r.process.err.size(), 2047u);
  EXPECT_EQ(r.process.err.find('\n'), r.process.err.size() - 1);
  EXPECT_NE(r.process.err.find("Supply 23 xxx"), std::string::npos);
  EXPECT_EQ(r.process.err.find("Supply 24"), std::string::npos);
  EXPECT_EQ(r.process.err.find("PPD: "), std::string::npos);
  EXPECT_NE(r.process.err.find(" marker-types=other,"), std::string::npos);
}

TEST_F(DevCmdFilterNet, DnssdUriIsResolvedThroughAvahi) {
  testsupport::AvahiSandbox avahi(dir.path());
  std::string why;
  if (!avahi.start(&why)) GTEST_SKIP() << "no avahi-daemon of the test's own: " << why;
  ASSERT_TRUE(avahi.publish("Office T9", "_pdl-datastream._tcp", 9300, "veldora-t9.local",
                            "127.0.0.7", &why))
      << why;
  NetRun r = run(sampleText("t9-full"), "127.0.0.7",
                 "dnssd://Office%20T9._pdl-datastream._tcp.local./?bidi");
  EXPECT_EQ(r.printer.requests, std::vector<std::string>{npasim::suppliesRequest(5)});
  EXPECT_EQ(r.printer.acks, acksOfSent(r.printer));
  EXPECT_EQ(r.process.err, kT9FullAttr);
}

}  // namespace
