// UDP to a network printer. The device address is fixed when the link
// opens: answers must come from it, and nothing is ever sent elsewhere.
#include "NetworkConnection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "Data.h"
#include "Logger.h"
#include "Protocol.h"
#include "UriMasking.h"

namespace {

// The authority: after "://" up to the path, query or fragment.
std::string authorityOf(const std::string& uri) {
  size_t start = uri.find("://");
  if (start == std::string::npos) return uri;
  start += 3;
  size_t end = uri.find_first_of("/?#", start);
  return uri.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Binds a socket of the address's kind to any local port; -1 on failure.
int boundSocket(const addrinfo& a, Logger& log) {
  int fd = socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC, a.ai_protocol);
  if (fd < 0) return -1;
  log.Log("Socket creation status = %s", "Success");
  sockaddr_storage local{};
  socklen_t length = 0;
  if (a.ai_family == AF_INET6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&local);
    in6->sin6_family = AF_INET6;
    in6->sin6_addr = in6addr_any;
    length = sizeof(sockaddr_in6);
  } else {
    auto* in = reinterpret_cast<sockaddr_in*>(&local);
    in->sin_family = AF_INET;
    in->sin_addr.s_addr = htonl(INADDR_ANY);
    length = sizeof(sockaddr_in);
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), length) != 0) {
    log.Log("socket bind error: [%d]", -1);
    close(fd);
    return -1;
  }
  log.Log("socket bind status = %s", "Success");
  return fd;
}

}  // namespace

NetworkConnection::NetworkConnection(std::string deviceURI,
                                     std::map<std::string, URLResolver*> resolvers) {
  Logger log("NetworkConnection", "NetworkConnection");
  for (auto& entry : resolvers) mResolvers_[entry.first].reset(entry.second);
  // The user info is masked for the trace and taken out before any escape
  // is decoded: decoded, a "/", "?", "#" or "@" in a password would move
  // the end of the authority, so part of the password would pass the mask
  // or become the host.
  std::string traced = maskURIUserInfo(deviceURI);
  deviceURI = withoutURIUserInfo(deviceURI);
  auto dnssd = mResolvers_.find("dnssd");
  if (dnssd != mResolvers_.end() && dnssd->second) {
    deviceURI = dnssd->second->replaceCharacters(deviceURI);
    log.Log("sDevURI : %s", dnssd->second->replaceCharacters(traced).c_str());
  }
  std::string host = hostOfURI(deviceURI);
  size_t end = deviceURI.find("://");
  std::string scheme = deviceURI.substr(0, end);
  auto resolver = mResolvers_.find(scheme);
  if (resolver != mResolvers_.end() && resolver->second &&
      resolver->second->resolveService(host) == 0)
    host = resolver->second->getHostName();
  sHostAddress_ = host;
}

NetworkConnection::~NetworkConnection() {
  bOpen_ = false;
  if (iSocket_ >= 0) close(iSocket_);
}

std::string NetworkConnection::hostOfURI(const std::string& uri) {
  Logger log("NetworkConnection", "hostOfURI");
  std::string authority = authorityOf(uri);
  // User info ("user:password@") is not part of the host.
  size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  size_t open = authority.find('[');
  if (open != std::string::npos && authority.rfind(']', open) == std::string::npos) {
    log.Log("%s", "IPV6");
    size_t closing = authority.find(']');
    size_t colon = closing == std::string::npos ? std::string::npos : authority.find(':', closing);
    std::string text = authority.substr(0, colon);
    size_t bracket = text.find('[');
    if (bracket != std::string::npos && text.rfind(']', bracket) == std::string::npos) {
      size_t last = text.find(']', bracket);
      text = text.substr(bracket + 1,
                         last == std::string::npos ? std::string::npos : last - bracket - 1);
    }
    return text;
  }
  return authority.substr(0, authority.find(':'));
}

int NetworkConnection::doOpen() {
  Logger log("NetworkConnection", "doOpen");
  doClose();
  if (!protocol || sHostAddress_.empty()) return 10;
  std::string port = std::to_string(protocol->getProtocolPort());
  log.Log("sHostAddress_ =%s", sHostAddress_.c_str());
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(sHostAddress_.c_str(), port.c_str(), &hints, &found) != 0) {
    log.Log("getaddrinfo status =%s", "FAIL");
    return 10;
  }
  log.Log("getaddrinfo status =%s", "Success");
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (!a->ai_addr || a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    int fd = boundSocket(*a, log);
    if (fd < 0) continue;
    iSocket_ = fd;
    pPeerAddr_.reset(new sockaddr_storage());
    std::memcpy(pPeerAddr_.get(), a->ai_addr, a->ai_addrlen);
    iPeerAddrLen_ = a->ai_addrlen;
    bOpen_ = true;
    break;
  }
  freeaddrinfo(found);
  return bOpen_ ? 0 : 10;
}

int NetworkConnection::doClose() {
  int result = -1;
  if (iSocket_ >= 0) {
    close(iSocket_);
    iSocket_ = -1;
    result = 0;
  }
  pPeerAddr_.reset();
  iPeerAddrLen_ = 0;
  bOpen_ = false;
  return result;
}

int NetworkConnection::doWrite(Data* request) {
  Logger log("NetworkConnection", "doWrite");
  if (!bOpen_ || iSocket_ < 0 || !pPeerAddr_ || !request || request->size() <= 0 || !request->get())
    return -1;
  ssize_t sent = sendto(iSocket_, request->get(), static_cast<size_t>(request->size()), 0,
                        reinterpret_cast<const sockaddr*>(pPeerAddr_.get()), iPeerAddrLen_);
  log.Log("Write return = %d", static_cast<int>(sent));
  return sent == request->size() ? 0 : -1;
}

long NetworkConnection::readWaitMillis() const {
  double seconds = timeoutVal > 0 ? std::floor(timeoutVal) : 0.0;
  if (!(seconds < 86400.0)) seconds = 86400.0;
  return static_cast<long>(seconds) * 1000 + kReadExtraMillis;
}

bool NetworkConnection::fromDevice(const sockaddr_storage& from, socklen_t length) const {
  if (!pPeerAddr_ || from.ss_family != pPeerAddr_->ss_family) return false;
  if (from.ss_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in))) {
    const auto* got = reinterpret_cast<const sockaddr_in*>(&from);
    const auto* peer = reinterpret_cast<const sockaddr_in*>(pPeerAddr_.get());
    return got->sin_port == peer->sin_port && got->sin_addr.s_addr == peer->sin_addr.s_addr;
  }
  if (from.ss_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6))) {
    const auto* got = reinterpret_cast<const sockaddr_in6*>(&from);
    const auto* peer = reinterpret_cast<const sockaddr_in6*>(pPeerAddr_.get());
    return got->sin6_port == peer->sin6_port &&
           std::memcmp(&got->sin6_addr, &peer->sin6_addr, sizeof got->sin6_addr) == 0;
  }
  return false;
}

int NetworkConnection::doRead(Data& response) {
  Logger log("NetworkConnection", "doRead");
  if (!bOpen_ || iSocket_ < 0) return -1;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(readWaitMillis());
  std::vector<unsigned char> area(kReceiveSize);
  for (;;) {
    long left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{iSocket_, POLLIN, 0};
    int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      log.Log("%s", "Timed out.");
      return -1;
    }
    std::fill(area.begin(), area.end(), 0);
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    ssize_t got = recvfrom(iSocket_, area.data(), area.size(), 0,
                           reinterpret_cast<sockaddr*>(&from), &length);
    if (got < 0) return -1;
    if (!fromDevice(from, length)) {
      // Someone else's datagram: neither an answer nor the end of one.
      log.Log("%s", "Datagram from another address dropped");
      continue;
    }
    if (got == 0) return -1;
    timeoutVal = 0;
    response.assign(area.data(), static_cast<int>(got));
    log.Log("Read Size =%d", static_cast<int>(got));
    return 0;
  }
}
