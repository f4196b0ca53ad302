// SOAP requests to the device over HTTP and HTTPS, on libcurl.
#include "SOAPClient023.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "CorvaneLog.h"
#include "CorvaneNamespaces.h"
#include "PeerCertificate.h"
#include "ReplyMapper.h"
#include "Utf8Cut.h"
#include "veldora/InstallPaths.h"

using corvane::crvLog;

namespace {

using Clock = std::chrono::steady_clock;

// Overrides set by the test seams. An empty or default value means the normal source, and the
// helpers check for it at each use, so a setting also reaches clients made before it.
struct Settings {
  std::string anchors;
  std::function<bool(const std::string&, in_addr&)> lookup;
  std::string temporaryFolder;
  CRVTransportLimits limits;
};

Settings& settings() {
  static Settings s;
  return s;
}

std::string trustAnchors() {
  return settings().anchors.empty() ? veldora::paths::kCorvaneTrustAnchors : settings().anchors;
}

std::string temporaryFolder() {
  if (!settings().temporaryFolder.empty()) return settings().temporaryFolder;
  const char* tmpdir = getenv("TMPDIR");
  // Only an absolute TMPDIR counts; a relative one would make the folder depend on the working
  // directory.
  if (tmpdir && tmpdir[0] == '/') return tmpdir;
  return "/tmp";
}

bool lookupIPv4(const std::string& name, in_addr& address) {
  if (settings().lookup) return settings().lookup(name, address);
  addrinfo hints = {};
  // Makes the cast to sockaddr_in below valid. Only the first address found is looked at.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One process-wide slot number for SSL_CTX extra data. onSslContext stores the TransportExchange
// under it and onVerify reads it back, so both have to ask here.
int exchangeIndex() {
  static int index = -1;
  static std::once_flag once;
  std::call_once(once,
                 [] { index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr); });
  return index;
}

// A name the URL and the TLS peer check can carry as it is: letters,
// digits, "-", "." and "_", or an IPv6 literal in brackets.
bool isHostText(const std::string& host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    // Leaves out both brackets: "[fe80::1]" has 9 characters and indexes 1 to 7 are checked. A
    // zone such as "%en0" fails on its "%".
    for (size_t i = 1; i + 1 < host.size(); ++i) {
      char c = host[i];
      if (!isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    return true;
  }
  for (char c : host) {
    if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') return false;
  }
  return true;
}

// The host part of a URL, or the whole text when it is none.
std::string hostPart(const std::string& address) {
  if (address.find("://") == std::string::npos) return address;
  CURLU* url = curl_url();
  // A failed parse returns this whole text, and isHostText then refuses it for its "/".
  std::string host = address;
  char* part = nullptr;
  if (url && curl_url_set(url, CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) == 0 &&
      curl_url_get(url, CURLUPART_HOST, &part, 0) == 0 && part) {
    host = part;
  }
  curl_free(part);
  curl_url_cleanup(url);
  return host;
}

// SIGPIPE from a write to a device that closed is held back for the
// exchange and dropped, so it cannot end the print dialog.
class ScopedSigpipeBlock {
 public:
  ScopedSigpipeBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE pending before the exchange is not ours, so the destructor must know to leave it.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~ScopedSigpipeBlock() {
    if (!wasPending_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        timespec none = {0, 0};
        // The zero timeout takes the pending signal without waiting. This has to come before the
        // old mask is restored, or the signal would be delivered there.
        sigtimedwait(&pipe_, nullptr, &none);
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  ScopedSigpipeBlock(const ScopedSigpipeBlock&) = delete;
  ScopedSigpipeBlock& operator=(const ScopedSigpipeBlock&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool wasPending_ = false;
};

struct EasyFree {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiFree {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListFree {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

// What one attempt brought back.
struct corvane::TransportExchange {
  size_t cap = kCRVReplyCap;
  std::string body;
  // Set by header lines as well as body bytes, so a reply with an empty body still counts as one.
  bool anyByte = false;
  // Set at the first-byte limit but not at the overall one; sendMessageSSL tells a silent device
  // from a closed connection by it.
  bool noByteInTime = false;
  bool handshakeDone = false;
  CURLcode code = CURLE_OK;
  std::string peerCertificate;   // DER, from the verify step
  long verifyError = X509_V_OK;  // the first one
};

namespace {

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* x = static_cast<corvane::TransportExchange*>(user);
  size_t n = size * count;
  x->anyByte = true;
  // The body never grows past cap, so this cannot wrap. With cap 1000 and a first piece of 5000
  // bytes, 1000 are kept and 0 is returned, which libcurl takes as an error and ends the transfer.
  size_t room = x->cap - x->body.size();
  x->body.append(data, n < room ? n : room);
  return n <= room ? n : 0;  // past the cap: stop with what is in
}

size_t onHeader(char*, size_t size, size_t count, void* user) {
  static_cast<corvane::TransportExchange*>(user)->anyByte = true;
  return size * count;
}

// Sees the peer's certificate and the verification's first error; the
// verdict stays OpenSSL's.
int onVerify(int ok, X509_STORE_CTX* store) {
  SSL* ssl =
      static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* x = ssl ? static_cast<corvane::TransportExchange*>(
                      SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), exchangeIndex()))
                : nullptr;
  if (!x) return ok;
  // The leaf is the peer's own certificate, whichever chain position this call is about. OpenSSL
  // also calls here for certificates that pass, so the bytes are on hand when only the host name
  // check fails later.
  X509* leaf = X509_STORE_CTX_get0_cert(store);
  if (leaf && x->peerCertificate.empty()) {
    unsigned char* der = nullptr;
    int length = i2d_X509(leaf, &der);
    if (length > 0) x->peerCertificate.assign(reinterpret_cast<char*>(der), length);
    OPENSSL_free(der);
  }
  if (!ok && x->verifyError == X509_V_OK) x->verifyError = X509_STORE_CTX_get_error(store);
  return ok;
}

CURLcode onSslContext(CURL*, void* context, void* user) {
  auto* ctx = static_cast<SSL_CTX*>(context);
  SSL_CTX_set_ex_data(ctx, exchangeIndex(), user);
  // Handing the current mode back keeps what libcurl set for CURLOPT_SSL_VERIFYPEER; just the
  // callback is added.
  SSL_CTX_set_verify(ctx, SSL_CTX_get_verify_mode(ctx), onVerify);
  return CURLE_OK;
}

long msSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

std::unique_ptr<SOAPClient023> SOAPClient023::initWithServerName(const char* address,
                                                                 int64_t PortNo, uint8_t ssl) {
  if (!address) return nullptr;
  globalInit();
  std::unique_ptr<SOAPClient023> client(new SOAPClient023());
  std::string given = address;
  std::string host = given;
  std::string name;
  // Text starting with a digit is taken as it is: no URL parsing, and mHostname stays empty.
  if (given.empty() || !isdigit(static_cast<unsigned char>(given[0]))) {
    host = hostPart(given);
    name = host;
    // Everything from the first ".local" on is dropped: "printer.local.example" gives the name
    // "printer", while host keeps the full text for the connection.
    size_t local = name.find(".local");
    if (local != std::string::npos) name.erase(local);
    if (!name.empty() && (isdigit(static_cast<unsigned char>(name[0])) || name[0] == '['))
      name.clear();
  }
  // A host text cut to its field would name another host: refuse it.
  if (host.size() >= sizeof client->mIPAddress || name.size() >= sizeof client->mHostname ||
      !isHostText(host)) {
    crvLog("CRV:host text refused");
    return nullptr;
  }
  memcpy(client->mIPAddress, host.c_str(), host.size() + 1);
  memcpy(client->mHostname, name.c_str(), name.size() + 1);
  client->mURL = "http://" + host + ":" + std::to_string(PortNo);
  client->mPortNo = PortNo;
  client->mSSL = ssl;
  return client;
}

SOAPClient023::~SOAPClient023() = default;

// Drives one request to its end through the multi interface, so that this loop can apply the
// first-byte and overall limits itself. False means libcurl gave no handles; network and TLS
// failures come back as true, and the callers judge them by the fields of x.
bool SOAPClient023::runExchange(const std::string& body, const char* message, bool tls,
                                corvane::TransportExchange& x) {
  const CRVTransportLimits& limits = settings().limits;
  x.cap = limits.replyCap ? limits.replyCap : kCRVReplyCap;
  std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiFree> multi(curl_multi_init());
  if (!easy || !multi) return false;
  CURL* h = easy.get();
  std::string port = std::to_string(mPortNo);
  // Over TLS the URL carries the name the certificate is checked against, which is mIPAddress
  // while there is no mHostname.
  std::string peer = tls && mHostname[0] ? mHostname : mIPAddress;
  std::string target = (tls ? "https://" : "http://") + peer + ":" + port + "/Corvane";

  curl_slist* raw = nullptr;
  auto add = [&raw](const std::string& line) { raw = curl_slist_append(raw, line.c_str()); };
  // Set by hand because the URL may hold mHostname, and the device is to see its address and port.
  if (tls) add(std::string("HOST: ") + mIPAddress + ":" + port);
  add("CONTENT-LENGTH: " + std::to_string(body.size()));
  add("CONTENT-TYPE: text/xml; charset=\"utf-8\"");
  add(std::string("SOAPACTION: ") + corvane::actionNamespace() + "#" + message);
  if (tls) add("CONNECTION: close");
  // A name with nothing after the colon makes libcurl leave out the header it might add itself.
  add("Expect:");
  add("Accept:");
  std::unique_ptr<curl_slist, ListFree> headers(raw);
  std::unique_ptr<curl_slist, ListFree> connectTo;
  if (tls && mHostname[0]) {
    // Peer name mHostname, connection to mIPAddress.
    std::string rule = std::string(mHostname) + ":" + port + ":" + mIPAddress + ":" + port;
    connectTo.reset(curl_slist_append(nullptr, rule.c_str()));
  }
  std::string anchors = trustAnchors();

  curl_easy_setopt(h, CURLOPT_URL, target.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Unlike an unset option, an empty string also turns off proxies named in the environment.
  curl_easy_setopt(h, CURLOPT_PROXY, "");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // With this set libcurl leaves SIGPIPE alone, which is why noSigpipe has to span the transfer.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  // libcurl keeps the pointer without copying, so body must stay unchanged until the transfer is
  // over.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.overallMs);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &x);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &x);
  if (tls) {
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CAINFO, anchors.c_str());
    // Turns off a certificate directory built into libcurl, leaving CAINFO as the source of
    // anchors.
    curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
    // A resumed session brings no certificate to verify, and onVerify would have nothing to
    // record.
    curl_easy_setopt(h, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &x);
    if (connectTo) curl_easy_setopt(h, CURLOPT_CONNECT_TO, connectTo.get());
  }

  ScopedSigpipeBlock noSigpipe;
  curl_multi_add_handle(multi.get(), h);
  Clock::time_point start = Clock::now();
  bool finished = false;
  for (;;) {
    int running = 0;
    curl_multi_perform(multi.get(), &running);
    if (running == 0) {
      finished = true;
      break;
    }
    long elapsed = msSince(start);
    // A plain request counts its first byte from the start, a TLS request
    // from the end of the handshake (which the overall limit bounds).
    long firstByteBase = 0;
    if (tls) {
      curl_off_t handshake = 0;
      curl_easy_getinfo(h, CURLINFO_APPCONNECT_TIME_T, &handshake);
      // The time is in microseconds, and 0 until the handshake is done. 450000 becomes 450, so
      // with a limit of 3000 the first byte is due by 3450 ms; -1 switches that check off
      // meanwhile.
      firstByteBase = handshake > 0 ? static_cast<long>(handshake / 1000) : -1;
    }
    if (!x.anyByte && firstByteBase >= 0 && elapsed >= firstByteBase + limits.firstByteMs) {
      x.noByteInTime = true;
      break;
    }
    if (elapsed >= limits.overallMs) break;
    // Sleeps until the nearer deadline, at most 50 ms: 2980 ms into a plain request with 3000
    // allowed, it waits 20. The floor of 1 ms keeps the loop from spinning.
    long wait = 50;
    if (!x.anyByte && firstByteBase >= 0)
      wait = std::min(wait, firstByteBase + limits.firstByteMs - elapsed);
    wait = std::max(1L, std::min(wait, limits.overallMs - elapsed));
    curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(wait), nullptr);
  }
  // Stands when the loop broke off at a limit; for a finished transfer the DONE message replaces
  // it.
  x.code = CURLE_OPERATION_TIMEDOUT;
  if (finished) {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
      if (msg->msg == CURLMSG_DONE) x.code = msg->data.result;
    }
  }
  curl_off_t handshake = 0;
  curl_easy_getinfo(h, CURLINFO_APPCONNECT_TIME_T, &handshake);
  x.handshakeDone = handshake > 0 || x.anyByte;
  // The handle leaves the multi before either is freed, since multi is declared later and so
  // destroyed first.
  curl_multi_remove_handle(multi.get(), h);
  crvLog("CRV:exchange ssl=%d code=%d bytes=%zu", tls ? 1 : 0, static_cast<int>(x.code),
         x.body.size());
  return true;
}

// A received byte alone decides between a body and none. x.code is not consulted, so a reply
// broken off by the device, the cap or the overall limit still returns what came.
std::optional<std::string> SOAPClient023::sendMessage(const std::string& body, const char* message,
                                                      bool waitForReply) {
  if (!message) return std::nullopt;
  if (mSSL) return sendMessageSSL(body, message, waitForReply);
  crvLog("CRV:send %zu bytes", body.size());
  corvane::TransportExchange x;
  if (!runExchange(body, message, false, x) || !x.anyByte) {
    crvLog("no response");
    return std::nullopt;
  }
  return x.body;
}

// None is returned only when the handshake was done and the first-byte limit ran out; a failed
// handshake gives an empty body. The loop runs at most twice, because a successful mMakeHostName
// fills mHostname and so bars another retry.
std::optional<std::string> SOAPClient023::sendMessageSSL(const std::string& body,
                                                         const char* message, bool) {
  // Cleared before anything can return, so certPath() does not speak of an earlier request.
  mCertPath.clear();
  if (!message) return std::string();
  crvLog("CRV:send %zu bytes over TLS", body.size());
  for (;;) {
    crvLog("mHostname [%s]", mHostname);
    corvane::TransportExchange x;
    if (!runExchange(body, message, true, x)) return std::string();
    if (x.handshakeDone) {
      if (x.anyByte) return x.body;
      if (x.noByteInTime) {
        crvLog("no response");
        return std::nullopt;
      }
      return std::string();
    }
    crvLog("CRV:handshake failed: %s", X509_verify_cert_error_string(x.verifyError));
    // Date errors return before the name retry: another peer name cannot cure them, and nothing is
    // saved.
    if (x.verifyError == X509_V_ERR_CERT_NOT_YET_VALID) {
      mCertPath = "errSSLCertNotYetValid";
      return std::string();
    }
    if (x.verifyError == X509_V_ERR_CERT_HAS_EXPIRED) {
      mCertPath = "errSSLCertExpired";
      return std::string();
    }
    // No certificate was seen, as with a refused connection, so there is nothing to retry with or
    // save.
    if (x.peerCertificate.empty()) return std::string();
    // Once, while the peer name is only the address: the device's name may
    // be the issuer's common name.
    if (mHostname[0] == '\0' && mMakeHostName(x.peerCertificate) == 0) continue;
    // A 1 is kept for the client's life; a 0 is looked up again at the next failure.
    if (mX509entryF == 0) mX509entryF = IsEntryX509({x.peerCertificate});
    if (mX509entryF == 0) {
      mCertPath = corvane::saveCertificate(temporaryFolder(), mHostname, x.peerCertificate);
    }
    return std::string();
  }
}

int SOAPClient023::IsEntryX509(const std::vector<std::string>& peerCertificates) {
  if (peerCertificates.empty()) return 0;
  return corvane::isAmongAnchors(peerCertificates.front(), trustAnchors()) ? 1 : 0;
}

int SOAPClient023::mMakeHostName(const std::string& certificate) {
  std::string commonName;
  if (!corvane::getCertCommonName(certificate, commonName)) return -1;
  // The name becomes the TLS peer name and a file name: host-name
  // characters only.
  if (!isHostText(commonName) || commonName.front() == '[') return -1;
  in_addr found = {};
  in_addr mine = {};
  // For the common name "printer" this asks for "printer.local" but stores "printer". inet_pton
  // fails when the client was made with a host name, so such a client takes no name here.
  if (!lookupIPv4(commonName + ".local", found) || inet_pton(AF_INET, mIPAddress, &mine) != 1 ||
      found.s_addr != mine.s_addr) {
    return -1;
  }
  corvane::copyTextCut(mHostname, sizeof mHostname, commonName);
  crvLog("mHostname [%s]", mHostname);
  return 0;
}

namespace corvane {

void setTrustAnchorsForTesting(const std::string& bundlePath) {
  settings().anchors = bundlePath;
}

void setHostLookupForTesting(std::function<bool(const std::string&, in_addr&)> lookup) {
  settings().lookup = std::move(lookup);
}

void setTemporaryFolderForTesting(const std::string& folder) {
  settings().temporaryFolder = folder;
}

// Read at the start of the next exchange; a default CRVTransportLimits brings the normal limits
// back.
void setTransportLimitsForTesting(const CRVTransportLimits& limits) {
  settings().limits = limits;
}

}  // namespace corvane
