// The network link: the host a device URI names (escapes, IPv6 brackets,
// Bonjour names resolved), and datagrams to and from the simulated printer's
// UDP peer on a loopback port: the waits, strays, failed sends.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <chrono>
#include <memory>

#include "DNSServiceResolver.h"
#include "Data.h"
#include "NPANetworkHeader.h"
#include "NetworkConnection.h"
#include "Protocol.h"
#include "TraceTestSupport.h"
#include "dnssd/FakeDNSSDService.h"
#include "sim/DescriptionParser.h"
#include "sim/Requests.h"
#include "sim/UdpPeer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct HostCase {
  const char* uri;
  const char* host;
};

TEST(NetworkConnection, HostOfDeviceUris) {
  const HostCase cases[] = {
      {"socket://192.168.1.20:9100", "192.168.1.20"},
      {"socket://192.168.1.20", "192.168.1.20"},
      {"lpd://[fe80::1%en0]:515/queue", "fe80::1%en0"},
      {"socket://[::1]", "::1"},
      {"socket://[::1]:9100/", "::1"},
      {"socket://[::1", "::1"},
      {"socket://a]b[::1]:9", "a]b["},
      {"192.168.1.20:9100", "192.168.1.20"},
      {"printer.example", "printer.example"},
      {"ipp://printer.example/ipp/print", "printer.example"},
      {"socket://user:secret@10.0.0.5:9100", "10.0.0.5"},
      {"socket://10.0.0.5?waiteof=false", "10.0.0.5"},
      {"socket://10.0.0.5#x", "10.0.0.5"},
      {"socket://", ""},
      {"", ""},
  };
  for (const HostCase& c : cases) EXPECT_EQ(NetworkConnection::hostOfURI(c.uri), c.host) << c.uri;
}

// A resolver that answers with a fixed host and tells the test what it was
// asked and when it is deleted.
struct ResolverLog {
  std::string asked;
  bool deleted = false;
};

class FixedResolver : public URLResolver {
 public:
  FixedResolver(ResolverLog& log, int result, std::string host)
      : log_(log), result_(result), host_(std::move(host)) {}
  ~FixedResolver() override { log_.deleted = true; }
  int resolveService(std::string instance) override {
    log_.asked = instance;
    setHostName(host_);
    return result_;
  }

 private:
  ResolverLog& log_;
  int result_;
  std::string host_;
};

TEST(NetworkConnection, DecodesEscapesOnlyWithADnssdResolver) {
  dnssd::FakeDNSSDService fake;
  NetworkConnection decoded("lpd://[fe80::1%25en0]:515/queue",
                            {{"dnssd", new DNSServiceResolver(fake)}});
  EXPECT_EQ(decoded.getHostAddress(), "fe80::1%en0");
  EXPECT_TRUE(fake.resolves.empty());
  NetworkConnection plain("socket://printer%2Dt9", {});
  EXPECT_EQ(plain.getHostAddress(), "printer%2Dt9");
}

// Passwords of device URIs hold escapes; decoded, an escaped "/", "?", "#"
// or "@" used to end the authority early, so part of the password passed
// the mask or became the host.
class NetworkConnectionTrace : public tracetest::TraceTest {};

TEST_F(NetworkConnectionTrace, EscapedPasswordIsNeitherTracedNorTheHost) {
  const char* const passwords[] = {"Zq7Kx%2FWm4Pv", "Zq7Kx%3FWm4Pv",   "Zq7Kx%23Wm4Pv",
                                   "Zq7Kx%40Wm4Pv", "Zq7Kx%2540Wm4Pv", "Zq7Kx%2F%40Wm4Pv"};
  for (const char* password : passwords) {
    SCOPED_TRACE(password);
    unlink((logDir_ + "devcmdfilter").c_str());
    startTracing();
    dnssd::FakeDNSSDService fake;
    NetworkConnection link(std::string("socket://lp:") + password + "@127.0.0.3:9100/queue",
                           {{"dnssd", new DNSServiceResolver(fake)}});
    EXPECT_EQ(link.getHostAddress(), "127.0.0.3");
    std::string trace = logText();
    EXPECT_NE(trace.find("sDevURI : socket://"), std::string::npos) << trace;
    EXPECT_NE(trace.find("@127.0.0.3:9100/queue"), std::string::npos) << trace;
    for (const char* part : {"Zq7Kx", "Wm4Pv"})
      EXPECT_EQ(trace.find(part), std::string::npos) << trace;
    LogSettings::deleteInstatnce();
  }
}

TEST(NetworkConnection, DnssdUriIsResolvedToTheHostOfItsPrinter) {
  dnssd::FakeDNSSDService fake;
  fake.hostTarget = "127.0.0.7";
  NetworkConnection link("dnssd://Office%20Printer._pdl-datastream._tcp.local./?bidi",
                         {{"dnssd", new DNSServiceResolver(fake)}});
  EXPECT_EQ(link.getHostAddress(), "127.0.0.7");
  ASSERT_EQ(fake.resolves.size(), 1u);
  EXPECT_EQ(fake.resolves[0].name, "Office Printer");
  EXPECT_EQ(fake.resolves[0].regtype, "_pdl-datastream._tcp");
  EXPECT_EQ(fake.resolves[0].domain, "local.");
}

TEST(NetworkConnection, FailedResolutionKeepsTheInstanceText) {
  dnssd::FakeDNSSDService fake;
  fake.resolveResult = kDNSServiceErr_Unknown;
  NetworkConnection link("dnssd://Office%20Printer._pdl-datastream._tcp.local./",
                         {{"dnssd", new DNSServiceResolver(fake)}});
  EXPECT_EQ(link.getHostAddress(), "Office Printer._pdl-datastream._tcp.local.");
}

TEST(NetworkConnection, ResolverOfTheSchemeGivesTheHostAndIsOwned) {
  ResolverLog log, other;
  {
    NetworkConnection link("socket://name:9100/x", {{"socket", new FixedResolver(log, 0, "h1")},
                                                    {"lpd", new FixedResolver(other, 0, "h2")}});
    EXPECT_EQ(link.getHostAddress(), "h1");
    EXPECT_EQ(log.asked, "name");
    EXPECT_EQ(other.asked, "");
  }
  EXPECT_TRUE(log.deleted);
  EXPECT_TRUE(other.deleted);
  ResolverLog failed;
  NetworkConnection link("socket://name", {{"socket", new FixedResolver(failed, -1, "h1")}});
  EXPECT_EQ(link.getHostAddress(), "name");
}

// The protocol side of the link: only its port is read.
class PortProtocol : public Protocol {
 public:
  explicit PortProtocol(int port) : Protocol(nullptr) { protocolPort = port; }
  int doRequest(Data*, Data&) override { return -1; }
};

Data requestDatagram(int lang = 0) {
  std::string request = npasim::suppliesRequest(lang);
  timeval now{};
  gettimeofday(&now, nullptr);
  std::vector<unsigned char> d = npa::requestDatagram(
      reinterpret_cast<const unsigned char*>(request.data()), request.size(), npa::timeStamp(now));
  return Data(d.data(), static_cast<int>(d.size()));
}

std::string text(const Data& d) {
  return std::string(reinterpret_cast<const char*>(d.get()), static_cast<size_t>(d.size()));
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A link to the simulated printer on 127.0.0.1 and a port of its own.
class NetworkLink : public ::testing::Test {
 protected:
  void serve(const std::string& description) {
    peer_.reset();
    description_ = npasim::Description();
    std::string error;
    ASSERT_TRUE(npasim::parseDescription(description, description_, error)) << error;
    peer_.reset(new npasim::UdpPeer(description_));
    ASSERT_TRUE(peer_->listen("127.0.0.1", 0, error)) << error;
    ASSERT_TRUE(peer_->start(error)) << error;
    protocol_.reset(new PortProtocol(peer_->port()));
    link_.reset(new NetworkConnection("socket://127.0.0.1:9100", {}));
    link_->setProtocol(protocol_.get());
    ASSERT_EQ(link_->doOpen(), 0);
  }
  npasim::Description description_;
  std::unique_ptr<npasim::UdpPeer> peer_;
  std::unique_ptr<PortProtocol> protocol_;
  std::unique_ptr<NetworkConnection> link_;
};

TEST_F(NetworkLink, SendsToTheDeviceAndReadsItsDatagram) {
  serve("answer supplies\n data 01 02\n");
  Data request = requestDatagram();
  EXPECT_EQ(link_->doWrite(&request), 0);
  Data answer;
  EXPECT_EQ(link_->doRead(answer), 0);
  EXPECT_EQ(link_->getTimeoutVal(), 0.0);
  npasim::UdpResult r = peer_->stop();
  ASSERT_EQ(r.sent.size(), 1u);
  EXPECT_EQ(text(answer), r.sent[0]);
  EXPECT_EQ(r.requestDatagrams, std::vector<std::string>{text(request)});
  EXPECT_TRUE(r.mismatches.empty());
}

TEST_F(NetworkLink, AfterTheFirstDatagramASilentReadEndsAfterAQuarterSecond) {
  serve("answer supplies\n data 01\n");
  Data request = requestDatagram();
  ASSERT_EQ(link_->doWrite(&request), 0);
  Data first, second;
  ASSERT_EQ(link_->doRead(first), 0);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(link_->doRead(second), -1);
  EXPECT_GE(secondsSince(start), 0.24);
  EXPECT_LT(secondsSince(start), 1.0);
  EXPECT_EQ(second.size(), 0);
}

TEST_F(NetworkLink, FirstReadWaitsTheWholeSecondsOfTheTimeOutAndAQuarter) {
  serve("answer supplies\n silent\n");
  link_->setTimeoutVal(1.9);
  Clock::time_point start = Clock::now();
  Data answer;
  EXPECT_EQ(link_->doRead(answer), -1);
  EXPECT_GE(secondsSince(start), 1.24);
  EXPECT_LT(secondsSince(start), 1.85);
  EXPECT_EQ(link_->getTimeoutVal(), 1.9);
}

TEST_F(NetworkLink, DatagramsFromAnotherPortOrAddressAreDroppedAndTheReadGoesOn) {
  for (const char* order :
       {"datagrams stray:0 1\n", "datagrams stray:0 1\n stray-from 127.0.0.9\n"}) {
    serve(std::string("answer supplies\n data 01 02\n packets 1\n ") + order);
    Data request = requestDatagram();
    ASSERT_EQ(link_->doWrite(&request), 0);
    Data answer;
    EXPECT_EQ(link_->doRead(answer), 0) << order;
    npasim::UdpResult r = peer_->stop();
    ASSERT_EQ(r.sent.size(), 2u);
    EXPECT_EQ(text(answer), r.sent[1]) << order;
  }
}

TEST_F(NetworkLink, CloseReleasesTheSocketOnce) {
  serve("answer supplies\n silent\n");
  EXPECT_TRUE(link_->isOpen());
  EXPECT_EQ(link_->doClose(), 0);
  EXPECT_FALSE(link_->isOpen());
  EXPECT_EQ(link_->doClose(), -1);
  Data request = requestDatagram();
  EXPECT_EQ(link_->doWrite(&request), -1);
  Data answer;
  EXPECT_EQ(link_->doRead(answer), -1);
  EXPECT_TRUE(peer_->stop().requestDatagrams.empty());
}

TEST(NetworkConnection, LinkThatCannotOpenSendsNothingAndSaysSo) {
  PortProtocol protocol(9300);
  NetworkConnection noHost("socket://", {});
  noHost.setProtocol(&protocol);
  EXPECT_EQ(noHost.doOpen(), 10);
  Data request = requestDatagram();
  EXPECT_EQ(noHost.doWrite(&request), -1);
  Data answer;
  EXPECT_EQ(noHost.doRead(answer), -1);
  NetworkConnection noProtocol("socket://127.0.0.1", {});
  EXPECT_EQ(noProtocol.doOpen(), 10);
}

}  // namespace
