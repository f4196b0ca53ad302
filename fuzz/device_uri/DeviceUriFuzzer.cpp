// Arbitrary device URIs as the network link takes them: escapes decoded,
// the host taken from the authority, a "dnssd" instance split and resolved
// (through a fake of the DNS-SD library, which answers with a loopback
// address). The host of a URI never holds its path, query or user info, the
// split always gives three parts, and nothing may read outside the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DNSServiceResolver.h"
#include "NetworkConnection.h"
#include "URLResolver.h"
#include "dnssd/FakeDNSSDService.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string uri(reinterpret_cast<const char*>(data), size);

  std::string host = NetworkConnection::hostOfURI(uri);
  // Without "://" the whole text is the authority.
  if (uri.find("://") != std::string::npos) check(host.find_first_of("/?#@") == std::string::npos);
  check(uri.find(host) != std::string::npos);

  dnssd::FakeDNSSDService fake;
  fake.hostTarget = "127.0.0.1";
  {
    NetworkConnection link(uri, {{"dnssd", new DNSServiceResolver(fake)}});
    check(fake.resolves.size() <= 1);
    check(!fake.live() && fake.misuses == 0);
    check(fake.resolves.empty() || link.getHostAddress() == "127.0.0.1");
  }

  DNSServiceResolver resolver(fake);
  std::vector<std::string> parts;
  int split = resolver.resolveServiceInstanceNames(resolver.replaceCharacters(uri), parts);
  check(parts.size() == 3);
  check(split == -1 || split == 0);
  std::string part;
  URLResolver::resolveServiceType(uri, part);
  URLResolver::resolveServiceName(uri, part);
  URLResolver::resolveServiceDomainName(uri, part);
  return 0;
}
