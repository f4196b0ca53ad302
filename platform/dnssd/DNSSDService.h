// The DNS-SD client calls that resolve a Bonjour service instance to its
// host, behind an interface so the resolver can be tested without a daemon.
#pragma once
#include <dns_sd.h>

namespace dnssd {

class DNSSDService {
 public:
  DNSSDService() = default;
  virtual ~DNSSDService();
  DNSSDService(const DNSSDService&) = delete;
  DNSSDService& operator=(const DNSSDService&) = delete;

  virtual DNSServiceErrorType resolve(DNSServiceRef* ref, DNSServiceFlags flags,
                                      uint32_t interfaceIndex, const char* name,
                                      const char* regtype, const char* domain,
                                      DNSServiceResolveReply callBack, void* context) = 0;
  // The descriptor that becomes readable when the service has an answer
  // for the request; -1 when the library has none.
  virtual int refSockFD(DNSServiceRef ref) = 0;
  // Dispatches what the service answered; a reply may take more than one
  // call.
  virtual DNSServiceErrorType processResult(DNSServiceRef ref) = 0;
  virtual void refDeallocate(DNSServiceRef ref) = 0;
};

// The DNS-SD client library of this system.
DNSSDService& systemDNSSDService();

}  // namespace dnssd
