// Wake-on-LAN: the magic packet's bytes, and the packet as a listener on
// the broadcast route receives it. Sending tests run in a network namespace
// of their own with the broadcast route on loopback, so nothing leaves the
// machine.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/WakeOnLan.h"
#include "support/NetNamespace.h"

namespace {

const unsigned char kMac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
const unsigned char kZero[6] = {};

std::string packetFor(const unsigned char mac[6], const std::string& password) {
  std::string p(6, '\xff');
  for (int i = 0; i < 16; ++i) p.append(reinterpret_cast<const char*>(mac), 6);
  return p + password + std::string(6 - password.size(), '\0');
}

std::string built(const char* mac, const char* password) {
  unsigned char packet[kMagicPacketSize];
  vBuildMagicPacket(mac, password, packet);
  return std::string(reinterpret_cast<char*>(packet), sizeof packet);
}

TEST(WakeOnLan, PacketHoldsTheMacSixteenTimesAndThePassword) {
  const unsigned char low[6] = {0x00, 0xFF, 0x0A, 0x45, 0x00, 0x01};
  struct {
    const char* mac;
    const char* password;
    const unsigned char* expectedMac;
    std::string expectedPassword;
  } cases[] = {
      {"00:1a:2B:3c:4D:5e", nullptr, kMac, ""},
      {"00:1a:2B:3c:4D", nullptr, kZero, ""},        // five parts
      {"00:1a:2B:3c:4D:5e:6f", nullptr, kZero, ""},  // seven
      {"00-1a-2B-3c-4D-5e", nullptr, kZero, ""},
      {"100:1ff:a:12345:zz:1", nullptr, low, ""},  // the low byte of each part
      {"00:1a:2B:3c:4D:5e", "abc", kMac, "abc"},
      {"00:1a:2B:3c:4D:5e", "abcdef", kMac, "abcdef"},
      {"00:1a:2B:3c:4D:5e", "abcdefg", kMac, ""},  // too long: no password
      {"00:1a:2B:3c:4D:5e", "", kMac, ""},
      // Six characters, twelve bytes: the field keeps six of them.
      {"00:1a:2B:3c:4D:5e", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", kMac,
       "\xc3\xa9\xc3\xa9\xc3\xa9"},
      {nullptr, nullptr, kZero, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(built(c.mac, c.password), packetFor(c.expectedMac, c.expectedPassword))
        << (c.mac ? c.mac : "null") << " " << (c.password ? c.password : "null");
  }
}

// A listener on the wake-on-LAN port of every address, in a network
// namespace of the test's own where broadcasts go to loopback.
class WakeOnLanNet : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
    ASSERT_TRUE(testsupport::routeBroadcastToLoopback(&why)) << why;
    listener_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_port = htons(kWakeOnLanPort);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
  }
  void TearDown() override {
    if (listener_ >= 0) close(listener_);
  }

  // The datagrams that arrive within the time-out, each whole.
  std::vector<std::string> received(int timeoutMs = 300) {
    std::vector<std::string> out;
    pollfd p{listener_, POLLIN, 0};
    while (poll(&p, 1, timeoutMs) == 1) {
      char buf[512];
      ssize_t n = recv(listener_, buf, sizeof buf, 0);
      if (n < 0) break;
      out.emplace_back(buf, static_cast<size_t>(n));
      timeoutMs = 50;
    }
    return out;
  }

  int listener_ = -1;
};

TEST_F(WakeOnLanNet, SendsOneMagicPacketToTheBroadcastAddress) {
  EXPECT_EQ(SendMagicPacket(nullptr, "00:1a:2B:3c:4D:5e", nullptr), 0);
  std::vector<std::string> packets = received();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].size(), 108u);
  EXPECT_EQ(packets[0], packetFor(kMac, ""));
  EXPECT_EQ(SendMagicPacket("127.0.0.1", "00:1a:2B:3c:4D:5e", "pw"), 0);
  packets = received();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], packetFor(kMac, "pw"));
}

TEST_F(WakeOnLanNet, ReportsAnAddressItCannotUse) {
  EXPECT_EQ(SendMagicPacket("printer.example", "00:1a:2B:3c:4D:5e", nullptr), -1);
  EXPECT_EQ(SendMagicPacket("", "00:1a:2B:3c:4D:5e", nullptr), -1);
  EXPECT_TRUE(received(100).empty());
}

TEST_F(WakeOnLanNet, FilterWakesThePrinterOnlyWhenAsked) {
  struct {
    const char* options;
    bool sent;
    const unsigned char* mac;
  } cases[] = {
      {"WoLEnable=True DestMacAddr=00:1a:2B:3c:4D:5e", true, kMac},
      {"WoLEnable=TRUE DestMacAddr=00:1a:2B:3c:4D", true, kZero},
      {"DestMacAddr=00:1a:2B:3c:4D:5e", false, nullptr},
      {"WoLEnable=False DestMacAddr=00:1a:2B:3c:4D:5e", false, nullptr},
      {"WoLEnable=True", false, nullptr},
  };
  for (const auto& c : cases) {
    psjobtest::FilterJob job;
    psjobtest::JobRun r = job.run("%!PS\nshowpage\n", psjobtest::JobSetup().opts(c.options));
    EXPECT_EQ(r.status, 0) << c.options;
    std::vector<std::string> packets = received(c.sent ? 300 : 100);
    ASSERT_EQ(packets.size(), c.sent ? 1u : 0u) << c.options;
    if (c.sent) {
      EXPECT_EQ(packets[0], packetFor(c.mac, "")) << c.options;
    }
  }
}

TEST(WakeOnLanNoRoute, ReportsAFailedSend) {
  std::string why;
  if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  // Loopback only, no broadcast route: the send fails and says so.
  EXPECT_EQ(SendMagicPacket(nullptr, "00:1a:2B:3c:4D:5e", nullptr), -1);
}

}  // namespace
