// The SOAP transport of the device's web service: one request to the
// device at one address and port over HTTP, or HTTPS when the device wants
// SSL, and its reply body back. libcurl carries the exchange (OpenSSL for
// TLS) on the caller's thread, which it blocks until the reply is in, the
// device has been silent for the first-byte limit, or the overall limit is
// up. The transport never interprets the body.
#pragma once
#include <netinet/in.h>
#include <stdint.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
struct TransportExchange;
}

// Limits of one exchange.
struct CRVTransportLimits {
  long firstByteMs = 3000;  // no reply byte by then: no reply
  long overallMs = 30000;   // the whole request, TLS handshake included
  size_t replyCap = 0;      // reply body bytes kept; 0: kCRVReplyCap
};

class SOAPClient023 {
 public:
  // A client for address (a dotted IPv4 address, a host name, or a URL whose
  // host part is taken), or none when the host text does not fit its field
  // or is no host name or address.
  static std::unique_ptr<SOAPClient023> initWithServerName(const char* address, int64_t PortNo,
                                                           uint8_t ssl);
  ~SOAPClient023();
  SOAPClient023(const SOAPClient023&) = delete;
  SOAPClient023& operator=(const SOAPClient023&) = delete;

  // POSTs body to "/Corvane" with the SOAP action of the request element
  // name message; the reply body whatever the HTTP status (possibly empty),
  // or none when no reply byte came in time. Goes over TLS when the device
  // wants SSL. waitForReply has no effect.
  std::optional<std::string> sendMessage(const std::string& body, const char* message,
                                         bool waitForReply);
  // The TLS request: an empty body when no request could be sent; then
  // certPath() says why when it can.
  std::optional<std::string> sendMessageSSL(const std::string& body, const char* message,
                                            bool waitForReply);
  // The certificate note of the last TLS request: a saved certificate's
  // path, "errSSLCertNotYetValid", "errSSLCertExpired", or "" for none.
  const std::string& certPath() const { return mCertPath; }
  // 1 when the first certificate (DER) is among the trust anchors, else 0.
  int IsEntryX509(const std::vector<std::string>& peerCertificates);
  // 0 when the issuer's common name of the certificate (DER), with ".local",
  // resolves to mIPAddress: the name becomes mHostname. Else -1.
  int mMakeHostName(const std::string& certificate);

  const std::string& url() const { return mURL; }
  const char* ipAddress() const { return mIPAddress; }
  const char* hostname() const { return mHostname; }

 private:
  SOAPClient023() = default;
  bool runExchange(const std::string& body, const char* message, bool tls,
                   corvane::TransportExchange& x);

  std::string mURL;
  char mIPAddress[32] = {};
  char mHostname[64] = {};
  int64_t mPortNo = 0;
  uint8_t mSSL = 0;
  int32_t mX509entryF = 0;
  std::string mCertPath;
};

namespace corvane {

// Seams for tests; each setting holds for the process until it is set again.
// The trust anchors (a PEM bundle); "" goes back to the build's setting.
void setTrustAnchorsForTesting(const std::string& bundlePath);
// The look-up of "<common name>.local" for the TLS retry; an empty function
// goes back to the system's resolver (the first IPv4 address).
void setHostLookupForTesting(std::function<bool(const std::string& name, in_addr& address)> lookup);
// Where certificates are saved; "" goes back to TMPDIR, else "/tmp".
void setTemporaryFolderForTesting(const std::string& folder);
void setTransportLimitsForTesting(const CRVTransportLimits& limits);

}  // namespace corvane
