// The service type of Bonjour instance texts and URIs.
#include <gtest/gtest.h>

#include "URLResolver.h"

namespace {

struct TypeCase {
  const char* text;
  int result;
  const char* type;
};

TEST(URLResolver, ServiceTypeOfInstanceTexts) {
  const TypeCase cases[] = {
      {"Office Printer._pdl-datastream._tcp.local.", 0, "_pdl-datastream._tcp"},
      {"DNSSD://T9%20OFFICE._IPP._TCP.LOCAL./?UUID=1", 0, "_IPP._TCP"},
      {"usb://VELDORA/T9?serial=A1", -1, ""},
      {"name._tcp.local", 0, "_tcp"},
      {"x_abc", -1, "_abc"},
      {"_", -1, "_"},
  };
  for (const TypeCase& c : cases) {
    std::string type = "stale";
    EXPECT_EQ(URLResolver::resolveServiceType(c.text, type), c.result) << c.text;
    EXPECT_EQ(type, c.type) << c.text;
  }
}

}  // namespace
