// Arbitrary bytes as a device's certificate: the issuer's common name must
// come out as at most 63 bytes of whole UTF-8 characters, and the host-name
// step may only take a name the look-up (here: any name) resolves to the
// device. The same bytes also go through the certificate time reader.
#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "CorvaneLog.h"
#include "PeerCertificate.h"
#include "SOAPClient023.h"
#include "Utf8Cut.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane::setLogSinkForTesting([](const std::string&) {});
  corvane::setHostLookupForTesting([](const std::string&, in_addr& address) {
    return inet_pton(AF_INET, "127.0.0.1", &address) == 1;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string der(reinterpret_cast<const char*>(data), size);
  std::string name;
  if (corvane::getCertCommonName(der, name)) {
    if (name.empty() || name.size() > 63) abort();
    if (corvane::utf8CutLength(name.data(), name.size(), 63) != name.size()) abort();
  }
  auto client = SOAPClient023::initWithServerName("127.0.0.1", 443, 1);
  if (!client) abort();
  if (client->mMakeHostName(der) == 0) {
    const char* host = client->hostname();
    if (strlen(host) == 0 || strlen(host) > 63 || strchr(host, '/')) abort();
  }
  struct tm when;
  if (size <= 16) appTimeStringToTm(reinterpret_cast<const char*>(data), size, &when);
  return 0;
}
