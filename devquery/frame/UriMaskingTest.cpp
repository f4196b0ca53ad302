// Credentials of a device URI never reach the trace.
#include <gtest/gtest.h>

#include "UriMasking.h"

namespace {

TEST(UriMasking, MasksEveryCharacterOfTheUserInfo) {
  struct Case {
    const char* uri;
    const char* masked;
  };
  const Case cases[] = {
      {"ipp://admin:s3cret@10.0.0.5:631/ipp/print", "ipp://************@10.0.0.5:631/ipp/print"},
      {"smb://user@host/share", "smb://****@host/share"},
      {"socket://a:b@c@host", "socket://*****@host"},
      {"socket://host:9100", "socket://host:9100"},
      {"socket://host/path@x", "socket://host/path@x"},
      {"usb://VELDORA/T9?serial=1234", "usb://VELDORA/T9?serial=1234"},
      {"dnssd://T9._pdl-datastream._tcp.local./?uuid=1",
       "dnssd://T9._pdl-datastream._tcp.local./?uuid=1"},
      {"ipp://:pw@host", "ipp://***@host"},
      {"ipp://@host", "ipp://@host"},
      {"ipp:///x@y", "ipp:///x@y"},
      {"file:/dev/null", "file:/dev/null"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(maskURIUserInfo(c.uri), c.masked) << c.uri;
}

}  // namespace
