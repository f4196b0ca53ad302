// DNS-SD resolution of "dnssd" device URIs. avahi's library refuses every
// resolve flag but 0 (and warns on standard error when asked for one), so
// the request goes out without kDNSServiceFlagsForceMulticast; avahi
// resolves over multicast all the same.
#include "DNSServiceResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <vector>

#include "Logger.h"

namespace {

constexpr DNSServiceFlags kResolveFlags = 0;

// The first IPv4 address of the host in dotted form; empty when the
// lookup fails.
std::string firstIPv4Address(const std::string& host) {
  Logger log("DNSServiceResolver", "firstIPv4Address");
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return std::string();
  std::string address;
  for (addrinfo* a = found; a && address.empty(); a = a->ai_next) {
    if (a->ai_family != AF_INET || !a->ai_addr) continue;
    char text[INET_ADDRSTRLEN] = "";
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) address = text;
    log.Log("IP Address = %s", address.c_str());
  }
  freeaddrinfo(found);
  return address;
}

}  // namespace

void DNSServiceResolver::waitForAnswer(DNSServiceRef ref) {
  int fd = service.refSockFD(ref);
  if (fd < 0) return;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

DNSServiceResolver::DNSServiceResolver(dnssd::DNSSDService& dnssdService) : service(dnssdService) {
  // Every printable character that is neither a letter nor a digit.
  static const char kHex[] = "0123456789ABCDEF";
  for (int c = 0x20; c <= 0x7E; ++c) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (alnum) continue;
    std::string escape = {'%', kHex[c >> 4], kHex[c & 0xF]};
    escapeMap[escape] = std::string(1, static_cast<char>(c));
  }
}

DNSServiceResolver::~DNSServiceResolver() = default;

int DNSServiceResolver::resolveService(std::string instance) {
  Logger log("DNSServiceResolver", "resolveService");
  if (instance.empty()) return -1;
  std::string decoded = replaceCharacters(instance);
  std::vector<std::string> parts;
  resolveServiceInstanceNames(decoded, parts);
  const std::string& name = parts[0];
  const std::string& type = parts[1];
  const std::string& domain = parts[2];
  log.Log("Modified URI=%s, Service Name=%s, Service Type=%s, Domain=%s", decoded.c_str(),
          name.c_str(), type.c_str(), domain.c_str());
  if (name.empty() || type.empty()) return -1;

  DNSServiceRef ref = nullptr;
  replied = false;
  DNSServiceErrorType error = service.resolve(&ref, kResolveFlags, 0, name.c_str(), type.c_str(),
                                              domain.c_str(), DNSServiceResolveReplyCallBack, this);
  if (error != kDNSServiceErr_NoError) {
    log.Log("DNSServiceResolve Call =%s [%d]", "FAIL", static_cast<int>(error));
    return -1;
  }
  log.Log("DNSServiceResolve Call =%s", "Success");
  // The callback releases the request with its reply; until then each
  // dispatch may bring only the library's own traffic.
  for (int dispatch = 0; !replied && dispatch < kMaxDispatches; ++dispatch) {
    waitForAnswer(ref);
    error = service.processResult(ref);
    if (error != kDNSServiceErr_NoError) {
      log.Log("DNSServiceProcessResult =%d", static_cast<int>(error));
      break;
    }
  }
  if (!replied) {
    service.refDeallocate(ref);
    return -1;
  }
  return 0;
}

void DNSSD_API DNSServiceResolver::DNSServiceResolveReplyCallBack(
    DNSServiceRef ref, DNSServiceFlags, uint32_t, DNSServiceErrorType error, const char*,
    const char* hostTarget, uint16_t, uint16_t, const unsigned char*, void* context) {
  Logger log("DNSServiceResolver", "DNSServiceResolveReplyCallBack");
  // Without its resolver the request cannot be released here; the
  // resolver that issued it releases it when no reply came.
  if (!context) return;
  auto* resolver = static_cast<DNSServiceResolver*>(context);
  resolver->replied = true;
  if (error == kDNSServiceErr_NoError && hostTarget) {
    std::string host = hostTarget;
    log.Log("Host Name =%s", host.c_str());
    std::string address = firstIPv4Address(host);
    if (!address.empty()) {
      log.Log("Resolved IP Address = %s", address.c_str());
      host = address;
    }
    log.Log("Setting Host Name = %s", host.c_str());
    resolver->setHostName(host);
  } else {
    log.Log("DNSServiceResolve reply error =%d", static_cast<int>(error));
  }
  resolver->service.refDeallocate(ref);
}
