// The DNS-SD resolver on avahi's library against a real avahi-daemon of the
// test's own (skipped with the reason where one cannot be started), and
// without any daemon at all. The cases hold in any order within one process
// (the suite runs that way too).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DNSServiceResolver.h"
#include "TraceTestSupport.h"
#include "support/AvahiSandbox.h"
#include "support/TempDir.h"

namespace {

TEST(DNSServiceResolverAvahi, ResolvesAPublishedPrinterToItsAddressWithoutAWarning) {
  testsupport::TempDir dir;
  testsupport::AvahiSandbox avahi(dir.path());
  std::string why;
  if (!avahi.start(&why)) GTEST_SKIP() << "no avahi-daemon of the test's own: " << why;
  ASSERT_TRUE(avahi.publish("Office T9_2", "_pdl-datastream._tcp", 9300, "veldora-t9.local",
                            "127.0.0.7", &why))
      << why;
  tracetest::FdCapture err(dir);
  DNSServiceResolver resolver;
  int result = resolver.resolveService("Office%20T9_2._pdl-datastream._tcp.local.");
  EXPECT_EQ(err.stop(), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(resolver.getHostName(), "127.0.0.7");
}

// The daemon ends a resolve that finds nothing with an error reply (after
// about five seconds): the host stays empty, so the link cannot open.
TEST(DNSServiceResolverAvahi, UnpublishedPrinterEndsWithAnEmptyHost) {
  testsupport::TempDir dir;
  testsupport::AvahiSandbox avahi(dir.path());
  std::string why;
  if (!avahi.start(&why)) GTEST_SKIP() << "no avahi-daemon of the test's own: " << why;
  DNSServiceResolver resolver;
  EXPECT_EQ(resolver.resolveService("Gone._pdl-datastream._tcp.local."), 0);
  EXPECT_EQ(resolver.getHostName(), "");
}

// The sandboxes' bus address, where no bus listens now: the process keeps
// the first address it used, so every test of it uses this one.
TEST(DNSServiceResolverAvahi, WithoutADaemonTheRequestFailsQuietly) {
  testsupport::TempDir dir;
  setenv("DBUS_SYSTEM_BUS_ADDRESS", testsupport::AvahiSandbox::busAddress(), 1);
  tracetest::FdCapture err(dir);
  DNSServiceResolver resolver;
  int result = resolver.resolveService("Office._pdl-datastream._tcp.local.");
  EXPECT_EQ(err.stop(), "");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(resolver.getHostName(), "");
}

}  // namespace
