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
      // Escapes stay undecoded: an escaped "/", "?", "#" or "@" is part of
      // the password.
      {"socket://lp:pa%2Fss@10.0.0.5/", "socket://**********@10.0.0.5/"},
      {"socket://lp:pa%3Fss@10.0.0.5", "socket://**********@10.0.0.5"},
      {"socket://lp:pa%23ss@10.0.0.5", "socket://**********@10.0.0.5"},
      {"socket://lp:pa%40ss@10.0.0.5", "socket://**********@10.0.0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(maskURIUserInfo(c.uri), c.masked) << c.uri;
}

TEST(UriMasking, RemovesTheUserInfoAndItsAt) {
  const std::pair<const char*, const char*> cases[] = {
      {"socket://lp:pa%2Fss@10.0.0.5:9100/x", "socket://10.0.0.5:9100/x"},
      {"socket://a:b@c@host", "socket://host"},
      {"ipp://@host", "ipp://host"},
      {"socket://host/path@x", "socket://host/path@x"},
      {"socket://host", "socket://host"},
      {"file:/dev/null", "file:/dev/null"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutURIUserInfo(c.first), c.second) << c.first;
}

}  // namespace
