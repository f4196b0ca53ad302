// A DNS-SD service for tests: answers one resolve with a chosen reply after
// a chosen number of empty dispatches, or fails where told, and records the
// calls and the release of every reference it handed out.
#pragma once
#include <arpa/inet.h>

#include <string>
#include <vector>

#include "dnssd/DNSSDService.h"

namespace dnssd {

class FakeDNSSDService : public DNSSDService {
 public:
  struct Resolve {
    DNSServiceFlags flags = 0;
    uint32_t interfaceIndex = 0;
    std::string name, regtype, domain;
    bool withContext = false;
  };

  // What the fake answers.
  DNSServiceErrorType resolveResult = kDNSServiceErr_NoError;
  DNSServiceErrorType processError = kDNSServiceErr_NoError;  // instead of dispatching
  int emptyDispatches = 0;  // processResult calls that dispatch nothing first
  bool replies = true;      // false: no reply ever comes
  DNSServiceErrorType replyError = kDNSServiceErr_NoError;
  std::string hostTarget = "printer.local.";
  bool dropsContext = false;  // the reply comes without the caller's context

  // What it saw.
  std::vector<Resolve> resolves;
  int processCalls = 0;
  int deallocations = 0;
  int misuses = 0;  // a call on a reference never handed out or already released

  DNSServiceErrorType resolve(DNSServiceRef* ref, DNSServiceFlags flags, uint32_t interfaceIndex,
                              const char* name, const char* regtype, const char* domain,
                              DNSServiceResolveReply callBack, void* context) override {
    resolves.push_back({flags, interfaceIndex, name ? name : "", regtype ? regtype : "",
                        domain ? domain : "", context != nullptr});
    if (resolveResult != kDNSServiceErr_NoError) return resolveResult;
    callBack_ = callBack;
    context_ = context;
    live_ = true;
    *ref = handle();
    return kDNSServiceErr_NoError;
  }

  // No descriptor: the resolver dispatches without waiting.
  int refSockFD(DNSServiceRef ref) override {
    if (ref != handle() || !live_) ++misuses;
    return -1;
  }

  DNSServiceErrorType processResult(DNSServiceRef ref) override {
    ++processCalls;
    if (ref != handle() || !live_) ++misuses;
    if (processError != kDNSServiceErr_NoError) return processError;
    if (processCalls <= emptyDispatches || !replies || delivered_) return kDNSServiceErr_NoError;
    delivered_ = true;
    callBack_(ref, 0, 0, replyError, "Office._pdl-datastream._tcp.local.", hostTarget.c_str(),
              htons(9300), 0, nullptr, dropsContext ? nullptr : context_);
    return kDNSServiceErr_NoError;
  }

  void refDeallocate(DNSServiceRef ref) override {
    ++deallocations;
    if (ref != handle() || !live_) ++misuses;
    live_ = false;
  }

  // A reference is out and not released.
  bool live() const { return live_; }

 private:
  DNSServiceRef handle() { return reinterpret_cast<DNSServiceRef>(&token_); }

  char token_ = 0;
  bool live_ = false;
  bool delivered_ = false;
  DNSServiceResolveReply callBack_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace dnssd
