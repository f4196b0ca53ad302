// The DNS-SD resolver against a fake of the library: the escapes it
// decodes, what it asks for, how it waits for the reply, the host it keeps,
// and that every request it issues is released once.
#include <gtest/gtest.h>

#include <string>

#include "DNSServiceResolver.h"
#include "TraceTestSupport.h"
#include "dnssd/FakeDNSSDService.h"
#include "support/NetNamespace.h"

namespace {

using dnssd::FakeDNSSDService;

TEST(DNSServiceResolver, DecodesEveryPrintableCharacterThatIsNeitherLetterNorDigit) {
  FakeDNSSDService fake;
  DNSServiceResolver resolver(fake);
  static const char kHex[] = "0123456789ABCDEF";
  int decoded = 0;
  for (int c = 0x20; c <= 0x7E; ++c) {
    std::string escape = {'%', kHex[c >> 4], kHex[c & 0xF]};
    bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    std::string expected = alnum ? escape : std::string(1, static_cast<char>(c));
    EXPECT_EQ(resolver.replaceCharacters(escape), expected) << escape;
    if (!alnum) ++decoded;
  }
  EXPECT_EQ(decoded, 33);
}

TEST(DNSServiceResolver, DecodesOneEscapeAfterAnotherInByteOrder) {
  FakeDNSSDService fake;
  DNSServiceResolver resolver(fake);
  const std::pair<const char*, const char*> cases[] = {
      {"%2526", "&"},    // "%25" runs before "%26"
      {"%2520", "%20"},  // "%20" has already run
      {"%252F", "/"},
      {"%2525", "%25"},            // the search goes on behind what was put in
      {"%2f%3a%7e", "%2f%3a%7e"},  // lower-case escapes are not in the map
      {"%41%7A", "%41%7A"},
      {"Office%20Printer%20%232", "Office Printer #2"},
      {"%", "%"},
      {"%2", "%2"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolver.replaceCharacters(c.first), c.second) << c.first;
}

TEST(DNSServiceResolver, AsksForNameTypeAndDomainWithFlagZeroOnAnyInterface) {
  FakeDNSSDService fake;
  fake.hostTarget = "127.0.0.7";
  DNSServiceResolver resolver(fake);
  EXPECT_EQ(resolver.resolveService("Office%20Printer._pdl-datastream._tcp.local."), 0);
  ASSERT_EQ(fake.resolves.size(), 1u);
  const FakeDNSSDService::Resolve& r = fake.resolves[0];
  EXPECT_EQ(r.flags, 0u);
  EXPECT_EQ(r.interfaceIndex, 0u);
  EXPECT_EQ(r.name, "Office Printer");
  EXPECT_EQ(r.regtype, "_pdl-datastream._tcp");
  EXPECT_EQ(r.domain, "local.");
  EXPECT_TRUE(r.withContext);
  EXPECT_EQ(resolver.getHostName(), "127.0.0.7");
  EXPECT_EQ(fake.deallocations, 1);
  EXPECT_FALSE(fake.live());
  EXPECT_EQ(fake.misuses, 0);
}

TEST(DNSServiceResolver, TakesTheTargetsIPv4Address) {
  FakeDNSSDService fake;
  fake.hostTarget = "localhost";
  DNSServiceResolver resolver(fake);
  EXPECT_EQ(resolver.resolveService("T9._pdl-datastream._tcp.local."), 0);
  EXPECT_EQ(resolver.getHostName(), "127.0.0.1");
}

TEST(DNSServiceResolver, KeepsTheTargetNameWhenItHasNoAddress) {
  // Inside a namespace of its own the lookup cannot leave the machine.
  std::string why;
  if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  FakeDNSSDService fake;
  fake.hostTarget = "t9-nowhere.invalid.";
  DNSServiceResolver resolver(fake);
  EXPECT_EQ(resolver.resolveService("T9._pdl-datastream._tcp.local."), 0);
  EXPECT_EQ(resolver.getHostName(), "t9-nowhere.invalid.");
}

// How the library answers, and what the resolver makes of it. Every request
// that was issued is released exactly once.
struct AnswerCase {
  const char* name;
  DNSServiceErrorType resolveResult;
  DNSServiceErrorType processError;
  int emptyDispatches;
  bool replies;
  DNSServiceErrorType replyError;
  int result;
  int processCalls;
  int deallocations;
  const char* host;
};

TEST(DNSServiceResolver, OutcomesOfTheLibrarysAnswers) {
  const DNSServiceErrorType ok = kDNSServiceErr_NoError;
  const AnswerCase cases[] = {
      {"dispatches without the reply are waited through", ok, ok, 3, true, ok, 0, 4, 1,
       "127.0.0.9"},
      {"reply with an error leaves the host empty", ok, ok, 0, true, kDNSServiceErr_NoSuchName, 0,
       1, 1, ""},
      {"refused request: nothing waits for it", kDNSServiceErr_Unsupported, ok, 0, true, ok, -1, 0,
       0, ""},
      {"failed dispatch before the reply", ok, kDNSServiceErr_Unknown, 0, true, ok, -1, 1, 1, ""},
      {"library traffic without a reply is bounded", ok, ok, 0, false, ok, -1,
       DNSServiceResolver::kMaxDispatches, 1, ""},
  };
  for (const AnswerCase& c : cases) {
    FakeDNSSDService fake;
    fake.hostTarget = "127.0.0.9";
    fake.resolveResult = c.resolveResult;
    fake.processError = c.processError;
    fake.emptyDispatches = c.emptyDispatches;
    fake.replies = c.replies;
    fake.replyError = c.replyError;
    DNSServiceResolver resolver(fake);
    EXPECT_EQ(resolver.resolveService("T9._pdl-datastream._tcp.local."), c.result) << c.name;
    EXPECT_EQ(fake.processCalls, c.processCalls) << c.name;
    EXPECT_EQ(fake.deallocations, c.deallocations) << c.name;
    EXPECT_EQ(fake.misuses, 0) << c.name;
    EXPECT_FALSE(fake.live()) << c.name;
    EXPECT_EQ(resolver.getHostName(), c.host) << c.name;
  }
}

TEST(DNSServiceResolver, InstanceWithoutNameOrTypeIsNotAskedFor) {
  for (const char* instance : {"", "_pdl-datastream._tcp.local.", "Office.local.", "%5Fx"}) {
    FakeDNSSDService fake;
    DNSServiceResolver resolver(fake);
    EXPECT_EQ(resolver.resolveService(instance), -1) << instance;
    EXPECT_TRUE(fake.resolves.empty()) << instance;
  }
}

// A reply that comes without its resolver: nothing is set, the request is
// not released by the callback (it has no resolver to ask), and the resolver
// that issued it, never seeing its reply, releases it once itself.
TEST(DNSServiceResolver, ReplyWithoutContextChangesNothing) {
  FakeDNSSDService fake;
  fake.hostTarget = "127.0.0.9";
  fake.dropsContext = true;
  DNSServiceResolver resolver(fake);
  resolver.setHostName("kept");
  EXPECT_EQ(resolver.resolveService("T9._pdl-datastream._tcp.local."), -1);
  EXPECT_EQ(resolver.getHostName(), "kept");
  EXPECT_EQ(fake.deallocations, 1);
  EXPECT_EQ(fake.misuses, 0);
  EXPECT_FALSE(fake.live());
}

class DNSServiceResolverTrace : public tracetest::TraceTest {};

TEST_F(DNSServiceResolverTrace, TracesTheSplitAndTheHostItSets) {
  startTracing();
  FakeDNSSDService fake;
  fake.hostTarget = "127.0.0.7";
  DNSServiceResolver resolver(fake);
  resolver.resolveService("Office%20T9._pdl-datastream._tcp.local.");
  std::string log = logText();
  EXPECT_NE(log.find("Modified URI=Office T9._pdl-datastream._tcp.local., Service Name=Office T9, "
                     "Service Type=_pdl-datastream._tcp, Domain=local."),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("DNSServiceResolve Call =Success"), std::string::npos);
  EXPECT_NE(log.find("Host Name =127.0.0.7"), std::string::npos);
  EXPECT_NE(log.find("Setting Host Name = 127.0.0.7"), std::string::npos);
}

}  // namespace
