// The device address of a queue over a table of device URIs: each scheme,
// an IPv6 literal, user info and ports left out, a dnssd URI through the
// resolver; a host that could be taken for an option or holds a blank
// gives none.
#include <gtest/gtest.h>

#include "PKDeviceAddress.h"
#include "dnssd/FakeDNSSDService.h"
#include "support/NetNamespace.h"

namespace {

using namespace panekit;

TEST(DeviceAddress, TheHostOfEachScheme) {
  const struct {
    const char* uri;
    int type;
    const char* host;  // null: none
  } cases[] = {
      {"socket://192.168.1.20:9100", kConnectionSocket, "192.168.1.20"},
      {"lpd://printer.example.com/queue", kConnectionLpd, "printer.example.com"},
      {"ipp://user:secret@10.0.0.7:631/ipp/print", kConnectionIpp, "10.0.0.7"},
      {"ipps://m7-office.example/ipp", kConnectionIpps, "m7-office.example"},
      {"http://10.1.2.3/", kConnectionHttp, "10.1.2.3"},
      {"https://10.1.2.4:8443/", kConnectionHttps, "10.1.2.4"},
      {"socket://[2001:db8::17]:9100", kConnectionSocket, "2001:db8::17"},
      {"socket://[::1]", kConnectionSocket, "::1"},
      {"lpd://-f/queue", kConnectionLpd, nullptr},
      {"socket://a%20b:9100", kConnectionSocket, nullptr},
      {"socket://host;reboot/", kConnectionSocket, nullptr},
      {"socket://[fe80::1%25eth0]:9100", kConnectionSocket, nullptr},
      {"usb://VELDORA/M7?serial=1", kConnectionNone, nullptr},
      {"file:///dev/null", kConnectionNone, nullptr},
      {"", kConnectionNone, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PDECoreConnectionTypeOfURI(c.uri), c.type) << c.uri;
    auto host = PDECoreHostOfURI(c.uri, PDECoreConnectionTypeOfURI(c.uri));
    if (c.host) {
      EXPECT_EQ(host, std::string(c.host)) << c.uri;
    } else {
      EXPECT_FALSE(host) << c.uri << " gave " << host.value_or("");
    }
  }
  // Asked for another connection than the URI's: none.
  EXPECT_FALSE(PDECoreHostOfURI("socket://10.0.0.1", kConnectionLpd));
}

TEST(DeviceAddress, ADnssdUriIsResolvedAndTheAnswerChecked) {
  dnssd::FakeDNSSDService fake;
  PDECoreSetDNSSDServiceForTesting(&fake);
  fake.hostTarget = "127.0.0.1";
  const char* uri = "dnssd://Office%20M7._pdl-datastream._tcp.local./?uuid=1";
  EXPECT_EQ(PDECoreConnectionTypeOfURI(uri), kConnectionBonjour);
  EXPECT_EQ(PDECoreHostOfURI(uri, kConnectionBonjour), std::string("127.0.0.1"));
  ASSERT_EQ(fake.resolves.size(), 1u);
  EXPECT_EQ(fake.resolves[0].name, "Office M7");
  EXPECT_EQ(fake.resolves[0].regtype, "_pdl-datastream._tcp");

  dnssd::FakeDNSSDService silent;
  silent.replies = false;
  PDECoreSetDNSSDServiceForTesting(&silent);
  EXPECT_FALSE(PDECoreHostOfURI(uri, kConnectionBonjour));
  PDECoreSetDNSSDServiceForTesting(nullptr);
}

TEST(DeviceAddress, AResolvedHostThatCouldBeAnOptionGivesNone) {
  // The resolver looks the answer's name up: in a network of the test's
  // own, so no query leaves the machine.
  std::string why;
  if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  dnssd::FakeDNSSDService hostile;
  PDECoreSetDNSSDServiceForTesting(&hostile);
  hostile.hostTarget = "-oProxyCommand=x";
  EXPECT_FALSE(PDECoreHostOfURI("dnssd://Office._ipp._tcp.local./", kConnectionBonjour));
  PDECoreSetDNSSDServiceForTesting(nullptr);
}

TEST(DeviceAddress, UsableAddresses) {
  for (const char* ok : {"10.0.0.1", "::ffff:10.0.0.1", "printer", "m7.office.example.", "a-b.c"}) {
    EXPECT_TRUE(PDECoreIsUsableAddress(ok)) << ok;
  }
  for (const char* bad : {"", "-f", "a b", "a\nb", "host/path", "a_b", "[::1]", "ho$t"}) {
    EXPECT_FALSE(PDECoreIsUsableAddress(bad)) << bad;
  }
  EXPECT_FALSE(PDECoreIsUsableAddress(std::string(254, 'a')));
}

}  // namespace
