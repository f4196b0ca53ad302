// DNS-SD through avahi's compatibility library. The library prints a
// warning about itself on standard error (which CUPS logs) unless
// AVAHI_COMPAT_NOWARN is set when it is first called. Its
// DNSServiceProcessResult must only be called once the request's descriptor
// is readable: called earlier it can deadlock with the library's own thread.
#include <cstdlib>

#include "dnssd/DNSSDService.h"

namespace dnssd {
namespace {

class AvahiDNSSDService : public DNSSDService {
 public:
  DNSServiceErrorType resolve(DNSServiceRef* ref, DNSServiceFlags flags, uint32_t interfaceIndex,
                              const char* name, const char* regtype, const char* domain,
                              DNSServiceResolveReply callBack, void* context) override {
    setenv("AVAHI_COMPAT_NOWARN", "1", 1);
    return DNSServiceResolve(ref, flags, interfaceIndex, name, regtype, domain, callBack, context);
  }
  int refSockFD(DNSServiceRef ref) override { return DNSServiceRefSockFD(ref); }
  DNSServiceErrorType processResult(DNSServiceRef ref) override {
    return DNSServiceProcessResult(ref);
  }
  void refDeallocate(DNSServiceRef ref) override { DNSServiceRefDeallocate(ref); }
};

}  // namespace

DNSSDService& systemDNSSDService() {
  static AvahiDNSSDService service;
  return service;
}

}  // namespace dnssd
