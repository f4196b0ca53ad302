// Resolves a Bonjour service instance ("Office Printer._pdl-datastream._tcp.
// local.") to the host of its printer through DNS-SD.
#pragma once
#include <dns_sd.h>

#include <string>

#include "URLResolver.h"
#include "dnssd/DNSSDService.h"

class DNSServiceResolver : public URLResolver {
 public:
  // The service is lent and must outlive the resolver.
  explicit DNSServiceResolver(dnssd::DNSSDService& service = dnssd::systemDNSSDService());
  ~DNSServiceResolver() override;

  // 0 once a resolve request was issued and its reply processed (the host
  // stays empty when the reply was an error); -1 otherwise. Waits for the
  // reply without a time-out of its own (avahi's daemon answers a resolve
  // that finds nothing with an error after about five seconds).
  int resolveService(std::string instance) override;

  // Stores the reply's host (its IPv4 address when it has one) and releases
  // the request.
  static void DNSSD_API DNSServiceResolveReplyCallBack(
      DNSServiceRef ref, DNSServiceFlags flags, uint32_t interfaceIndex, DNSServiceErrorType error,
      const char* fullName, const char* hostTarget, uint16_t port, uint16_t txtLength,
      const unsigned char* txtRecord, void* context);

  // Dispatches a reply needs at most; avahi's library takes more than one.
  static constexpr int kMaxDispatches = 64;

 private:
  // Blocks until the service has something for the request: the answer
  // may be a while in coming, and there is no time-out.
  void waitForAnswer(DNSServiceRef ref);

  dnssd::DNSSDService& service;
  bool replied = false;
};
