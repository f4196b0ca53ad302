// The device address of the session's queue: how the queue reaches its
// printer (the scheme of its device URI) and the host to ask it at. A
// "dnssd" URI is resolved to its printer's host through DNS-SD. Only an
// IPv4 or IPv6 literal, or a host name of letters, digits, "-" and "."
// that does not begin with "-", is ever answered: the address goes on to
// network requests and a command line, so nothing else may pass.
#pragma once
#include <optional>
#include <string>

#include "VDSession.h"

namespace dnssd {
class DNSSDService;
}

namespace panekit {

enum PDEConnectionType : int {
  kConnectionNone = 0,  // no device URI, or a scheme without a network host
  kConnectionSocket = 1,
  kConnectionLpd = 2,
  kConnectionIpp = 3,
  kConnectionIpps = 4,
  kConnectionHttp = 5,
  kConnectionHttps = 6,
  kConnectionBonjour = 7,  // dnssd
};

// The connection of a device URI, and of the session's queue.
int PDECoreConnectionTypeOfURI(const std::string& uri);
int GetConnectionType(VDSession session);

// The device's host for the connection: the URI's host (without brackets,
// user info or port), or for dnssd the resolved host; none when it is no
// usable address.
std::optional<std::string> PDECoreHostOfURI(const std::string& uri, int connectionType);
std::optional<std::string> CopyIPAddressLpdOrBonjour(VDSession session, int connectionType);

// Whether a text may serve as a device address.
bool PDECoreIsUsableAddress(const std::string& host);

// Seam for tests: the DNS-SD service the resolver asks (none: the system's).
void PDECoreSetDNSSDServiceForTesting(dnssd::DNSSDService* service);

}  // namespace panekit
