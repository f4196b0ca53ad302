// The splitters of Bonjour instance texts and URIs.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "URLResolver.h"

namespace {

// One row of the type table. The result is kept apart from the type because a type can be filled
// in although the call gives -1, as for "x_abc".
struct TypeCase {
  const char* text;
  int result;
  const char* type;
};

TEST(URLResolver, ServiceTypeOfInstanceTexts) {
  // In "name._tcp.local" the one "_" serves as both labels, so the type runs from it to the next
  // "." and is "_tcp". "x_abc" has no "." after its "_": the rest "_abc" is still handed out, with
  // -1.
  const TypeCase cases[] = {
      {"Office Printer._pdl-datastream._tcp.local.", 0, "_pdl-datastream._tcp"},
      {"DNSSD://T9%20OFFICE._IPP._TCP.LOCAL./?UUID=1", 0, "_IPP._TCP"},
      {"usb://VELDORA/T9?serial=A1", -1, ""},
      {"name._tcp.local", 0, "_tcp"},
      {"x_abc", -1, "_abc"},
      {"_", -1, "_"},
  };
  for (const TypeCase& c : cases) {
    // The old text must be gone after every call: the row without "_" expects an empty type, which
    // shows that the failure path clears it.
    std::string type = "stale";
    EXPECT_EQ(URLResolver::resolveServiceType(c.text, type), c.result) << c.text;
    EXPECT_EQ(type, c.type) << c.text;
  }
}

}  // namespace

namespace {

// The base keeps its escape map empty: nothing is decoded.
class PlainResolver : public URLResolver {
 public:
  // The base is abstract, so this override is needed to create an object at all; these tests call
  // only the splitters and the decoder.
  int resolveService(std::string) override { return -1; }
};

struct SplitCase {
  const char* text;
  int result;
  const char* name;
  const char* type;
  const char* domain;
};

TEST(URLResolver, SplitsBonjourInstanceTextsAtTheLastTwoUnderscores) {
  // "T9_Floor_2._ipp._tcp.local." holds four "_", and the last two start the type, so the others
  // stay in the name. In "_ipp._tcp.local." the service label is at 0, where no "." precedes it,
  // and the name is empty.
  const SplitCase cases[] = {
      {"Office Printer._pdl-datastream._tcp.local.", 0, "Office Printer", "_pdl-datastream._tcp",
       "local."},
      {"T9_Floor_2._ipp._tcp.local.", 0, "T9_Floor_2", "_ipp._tcp", "local."},
      {"T9._pdl-datastream._tcp", -1, "T9", "_pdl-datastream._tcp", ""},
      {"Printer._tcp.local.", 0, "Printer", "_tcp", "local."},
      {"_ipp._tcp.local.", 0, "", "_ipp._tcp", "local."},
      {"no underscore.local.", -1, "", "", ""},
      {"", -1, "", "", ""},
  };
  PlainResolver resolver;
  for (const SplitCase& c : cases) {
    // The entry put in beforehand must survive, since the splitter appends its three texts, empty
    // ones included, and clears nothing.
    std::vector<std::string> parts = {"kept"};
    EXPECT_EQ(resolver.resolveServiceInstanceNames(c.text, parts), c.result) << c.text;
    EXPECT_EQ(parts, (std::vector<std::string>{"kept", c.name, c.type, c.domain})) << c.text;
  }
}

TEST(URLResolver, ServiceNameEndsAtTheFirstUnescapedDot) {
  // In "Office\.2.local." the "." at 7 follows a "\" and is passed over; the one at 9 ends the
  // name. The "\" stays in the result, because the splitter does not decode it.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"Office.local.", 0, "Office"},
      {"Office\\.2.local.", 0, "Office\\.2"},
      {".hidden", 0, ""},
      {"Office", -1, "Office"},
      {"a\\.b", -1, "a\\.b"},
  };
  for (const auto& c : cases) {
    std::string name;
    EXPECT_EQ(URLResolver::resolveServiceName(std::get<0>(c), name), std::get<1>(c))
        << std::get<0>(c);
    EXPECT_EQ(name, std::get<2>(c)) << std::get<0>(c);
  }
}

TEST(URLResolver, DomainIsWhatFollowsTheLastDotBeforeTheEnd) {
  // The search starts at the next-to-last character, so a closing "." is not taken for the
  // separator: "local." has no other "." and gives -1. On -1 the domain keeps its former text.
  const std::tuple<const char*, int, const char*> cases[] = {
      {"Office._ipp._tcp.local.", 0, "local."},
      {"Office._ipp._tcp.local", 0, "local"},
      {"local.", -1, "stale"},
      {"x", -1, "stale"},
      {"", -1, "stale"},
  };
  for (const auto& c : cases) {
    std::string domain = "stale";
    EXPECT_EQ(URLResolver::resolveServiceDomainName(std::get<0>(c), domain), std::get<1>(c))
        << std::get<0>(c);
    EXPECT_EQ(domain, std::get<2>(c)) << std::get<0>(c);
  }
}

TEST(URLResolver, BaseDecodesNothing) {
  PlainResolver resolver;
  EXPECT_EQ(resolver.replaceCharacters("a%20b%2F"), "a%20b%2F");
}

}  // namespace
