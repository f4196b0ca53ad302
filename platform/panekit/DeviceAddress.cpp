// The device address of the session's queue, from its device URI (libcups
// separates it); a dnssd URI goes through the device-query programs'
// DNS-SD resolver.
#include <arpa/inet.h>
#include <cups/cups.h>

#include <cctype>
#include <cstring>

#include "DNSServiceResolver.h"
#include "PKDeviceAddress.h"
#include "dnssd/DNSSDService.h"

namespace panekit {
namespace {

dnssd::DNSSDService* gDNSSDService = nullptr;

struct SeparatedURI {
  std::string scheme, host;
};

// The URI's scheme and host as written (escapes kept: a dnssd instance
// name is decoded by the resolver).
std::optional<SeparatedURI> separate(const std::string& uri) {
  char scheme[64], user[256], host[256], resource[1024];
  int port = 0;
  if (uri.empty() || uri.find('\0') != std::string::npos) return std::nullopt;
  if (httpSeparateURI(HTTP_URI_CODING_NONE, uri.c_str(), scheme, sizeof scheme, user, sizeof user,
                      host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
    return std::nullopt;
  }
  return SeparatedURI{scheme, host};
}

std::string deviceUriOf(VDSession session) {
  if (!session || !session->object) return std::string();
  platform::printing::Printer* printer = session->object->PMPrinter();
  return printer ? printer->deviceUri() : std::string();
}

}  // namespace

int PDECoreConnectionTypeOfURI(const std::string& uri) {
  std::optional<SeparatedURI> parts = separate(uri);
  if (!parts) return kConnectionNone;
  static const struct {
    const char* scheme;
    int type;
  } kSchemes[] = {{"socket", kConnectionSocket}, {"lpd", kConnectionLpd},
                  {"ipp", kConnectionIpp},       {"ipps", kConnectionIpps},
                  {"http", kConnectionHttp},     {"https", kConnectionHttps},
                  {"dnssd", kConnectionBonjour}};
  for (const auto& s : kSchemes) {
    if (parts->scheme == s.scheme) return s.type;
  }
  return kConnectionNone;
}

int GetConnectionType(VDSession session) {
  return PDECoreConnectionTypeOfURI(deviceUriOf(session));
}

bool PDECoreIsUsableAddress(const std::string& host) {
  if (host.empty() || host.find('\0') != std::string::npos) return false;
  unsigned char address[16];
  if (inet_pton(AF_INET, host.c_str(), address) == 1) return true;
  if (inet_pton(AF_INET6, host.c_str(), address) == 1) return true;
  // A name that could not be taken for an option of a command it is given
  // to, nor hold anything but a host's name.
  if (host[0] == '-' || host.size() > 253) return false;
  for (unsigned char c : host) {
    if (!std::isalnum(c) && c != '-' && c != '.') return false;
  }
  return true;
}

std::optional<std::string> PDECoreHostOfURI(const std::string& uri, int connectionType) {
  if (connectionType == kConnectionNone || PDECoreConnectionTypeOfURI(uri) != connectionType) {
    return std::nullopt;
  }
  std::optional<SeparatedURI> parts = separate(uri);
  if (!parts) return std::nullopt;
  std::string host = parts->host;
  if (connectionType == kConnectionBonjour) {
    DNSServiceResolver resolver(gDNSSDService ? *gDNSSDService : dnssd::systemDNSSDService());
    if (resolver.resolveService(host) != 0) return std::nullopt;
    host = resolver.getHostName();
  }
  if (!PDECoreIsUsableAddress(host)) return std::nullopt;
  return host;
}

std::optional<std::string> CopyIPAddressLpdOrBonjour(VDSession session, int connectionType) {
  return PDECoreHostOfURI(deviceUriOf(session), connectionType);
}

void PDECoreSetDNSSDServiceForTesting(dnssd::DNSSDService* service) {
  gDNSSDService = service;
}

}  // namespace panekit
