// The loopback device service and its test certificates, checked with a
// bare socket client and OpenSSL's own verification.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "sim/corvane/DeviceService.h"
#include "sim/corvane/TestPki.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using corvanesim::DeviceService;
using corvanesim::ServiceKnobs;

// Drives the loopback service from the client side and compares what arrives on the wire with what
// the service recorded. For plain HTTP, post builds a request, exchange sends it over a socket
// from connectTo and reads until the service closes, and bodyOf splits the reply. The fixture
// gives each of its tests a freshly started service, so knobs, replies and recorded requests do
// not carry over. The certificate tests first write files with makeTestPki, then check them either
// with OpenSSL's verifier alone or through a real handshake in presentedSubject.
int connectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Sends request and reads until the service closes.
std::string exchange(int port, const std::string& request) {
  int fd = connectTo(port);
  // A failed connect reads as an empty reply, so it shows up as a failed text comparison in the
  // calling test.
  if (fd < 0) return "";
  // MSG_NOSIGNAL turns a write to a connection the service already closed into an error return;
  // without it SIGPIPE would end the test program.
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buf[4096];
  // The loop ends on 0 (the peer closed) or -1 (an error), and either way the bytes received so
  // far are returned. Content-Length is not consulted, which is what lets a reply that was cut
  // short be examined.
  ssize_t n;
  while ((n = recv(fd, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<size_t>(n));
  close(fd);
  return reply;
}

// The action goes after the "#", where RecordedRequest::action() looks for it. The upper-case
// header names are deliberate input: they show that names are recorded as sent while header()
// still finds them in another case.
std::string post(const std::string& action, const std::string& body) {
  return "POST /Corvane HTTP/1.1\r\nHost: 127.0.0.1\r\nCONTENT-LENGTH: " +
         std::to_string(body.size()) + "\r\nSOAPACTION: http://x.example/service/ExtCorvane#" +
         action + "\r\n\r\n" + body;
}

// Splits at the first blank line, so later blank lines stay part of the body; a reply without a
// complete header block gives "".
std::string bodyOf(const std::string& reply) {
  size_t end = reply.find("\r\n\r\n");
  return end == std::string::npos ? "" : reply.substr(end + 4);
}

class DeviceServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service.setReplyFolder(CORVANE_SIM_REPLIES);
    std::string error;
    // Port 0 takes any free port, so tests must ask httpPort() for the real one; -1 leaves HTTPS
    // off, so no certificate is needed.
    ASSERT_TRUE(service.start("127.0.0.1", 0, -1, error)) << error;
  }
  DeviceService service;
};

TEST_F(DeviceServiceTest, AnswersFromTheReplyFileOfTheActionAndRecordsTheRequest) {
  std::string reply = exchange(service.httpPort(), post("AppReqLogin", "<x>1</x>"));
  // rfind with position 0 can match only at the start, so a result of 0 means the reply begins
  // with this text.
  EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
  EXPECT_EQ(bodyOf(reply),
            testsupport::readFile(std::string(CORVANE_SIM_REPLIES) + "/AppReqLogin.xml"));
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].requestLine, "POST /Corvane HTTP/1.1");
  EXPECT_EQ(requests[0].action(), "AppReqLogin");
  // "<x>1</x>" is 3 + 1 + 4 = 8 bytes; the lower-case name exercises the caseless lookup.
  EXPECT_EQ(requests[0].header("content-length"), "8");
  EXPECT_EQ(requests[0].body, "<x>1</x>");
  // Host, CONTENT-LENGTH and SOAPACTION in the order post writes them, so index 1 is the length
  // header.
  ASSERT_EQ(requests[0].headers.size(), 3u);
  EXPECT_EQ(requests[0].headers[1].first, "CONTENT-LENGTH");
  EXPECT_FALSE(requests[0].tls);
}

TEST_F(DeviceServiceTest, ServesTheDeviceDescriptionToAGet) {
  std::string reply =
      exchange(service.httpPort(), "GET /Corvane/DeviceDescription/ HTTP/1.1\r\nHost: h\r\n\r\n");
  EXPECT_NE(bodyOf(reply).find("<SupportVersionList>"), std::string::npos);
  // Replies can be added while the service is running; the path "/none" below has neither an entry
  // nor a file and gets 404.
  service.setGet("/other", "<o/>");
  EXPECT_EQ(bodyOf(exchange(service.httpPort(), "GET /other HTTP/1.1\r\n\r\n")), "<o/>");
  EXPECT_EQ(exchange(service.httpPort(), "GET /none HTTP/1.1\r\n\r\n").rfind("HTTP/1.1 404", 0),
            0u);
}

TEST_F(DeviceServiceTest, AnUnknownActionGetsAFaultWithErrorDetails) {
  // No setReply call or reply file covers this action, so the service answers with a fault that
  // repeats the action name.
  std::string reply = exchange(service.httpPort(), post("AppReqNothing", ""));
  EXPECT_EQ(reply.rfind("HTTP/1.1 500", 0), 0u);
  EXPECT_NE(bodyOf(reply).find("<ErrorDetails>unknown request AppReqNothing</ErrorDetails>"),
            std::string::npos);
}

TEST_F(DeviceServiceTest, CutsAndBreaksTheBodyOnRequest) {
  service.setReply("AppReqX", "<a><b>text</b></a>");
  ServiceKnobs knobs;
  // The header still announces all 18 bytes of "<a><b>text</b></a>", but only the first 5,
  // "<a><b", are sent before the close.
  knobs.cutAfter = 5;
  service.setKnobs(knobs);
  std::string cut = exchange(service.httpPort(), post("AppReqX", ""));
  EXPECT_NE(cut.find("Content-Length: 18\r\n"), std::string::npos);
  EXPECT_EQ(bodyOf(cut), "<a><b");
  // Start again from the defaults, or cutAfter = 5 would also shorten the next reply.
  knobs = ServiceKnobs();
  knobs.malformed = true;
  knobs.status = 302;
  knobs.extraHeaders = {"Location: http://127.0.0.1:1/elsewhere"};
  service.setKnobs(knobs);
  std::string broken = exchange(service.httpPort(), post("AppReqX", ""));
  EXPECT_EQ(broken.rfind("HTTP/1.1 302 Found\r\n", 0), 0u);
  EXPECT_NE(broken.find("Location: http://127.0.0.1:1/elsewhere\r\n"), std::string::npos);
  // Only the last end tag, "</a>", is gone; the inner "</b>" stays.
  EXPECT_EQ(bodyOf(broken), "<a><b>text</b>");
}

TEST_F(DeviceServiceTest, TricklesAfterTheDelay) {
  service.setReply("AppReqX", "<slow/>");
  ServiceKnobs knobs;
  knobs.delayMs = 300;
  // The status line alone, "HTTP/1.1 200 OK" with its line end, is 17 bytes, so the response needs
  // more than one piece of 16.
  knobs.trickleBytes = 16;
  knobs.trickleGapMs = 20;
  service.setKnobs(knobs);
  auto start = std::chrono::steady_clock::now();
  std::string reply = exchange(service.httpPort(), post("AppReqX", ""));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(bodyOf(reply), "<slow/>");
  // Only the 300 ms delay is asserted, as a lower bound; the gaps add to it, and an upper bound
  // would depend on the load of the machine.
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 300);
}

// Verification of each test certificate against the test CA alone.
int verifyError(const std::string& certPath, const std::string& caPath, const char* ip,
                const char* dns) {
  // The store holds nothing but the given CA, so the machine's own trusted roots cannot influence
  // the result.
  X509_STORE* store = X509_STORE_new();
  X509_STORE_load_file(store, caPath.c_str());
  FILE* f = fopen(certPath.c_str(), "r");
  X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
  fclose(f);
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  X509_STORE_CTX_init(ctx, store, cert, nullptr);
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
  // The expected peer identity is opt-in: with neither ip nor dns set, only the chain and the
  // validity would be checked.
  if (ip) X509_VERIFY_PARAM_set1_ip_asc(param, ip);
  if (dns) X509_VERIFY_PARAM_set1_host(param, dns, 0);
  // The error code lives in ctx, so it has to be read before ctx is freed.
  int result = X509_verify_cert(ctx) == 1 ? X509_V_OK : X509_STORE_CTX_get_error(ctx);
  X509_STORE_CTX_free(ctx);
  X509_free(cert);
  X509_STORE_free(store);
  return result;
}

TEST(TestPki, EachCertificateFailsVerificationAsItsNameSays) {
  testsupport::TempDir dir;
  corvanesim::TestPki pki;
  std::string error;
  ASSERT_TRUE(corvanesim::makeTestPki(dir.path(), pki, error)) << error;
  EXPECT_EQ(verifyError(pki.server, pki.caCert, "127.0.0.1", nullptr), X509_V_OK);
  EXPECT_EQ(verifyError(pki.expired, pki.caCert, "127.0.0.1", nullptr),
            X509_V_ERR_CERT_HAS_EXPIRED);
  EXPECT_EQ(verifyError(pki.notYetValid, pki.caCert, "127.0.0.1", nullptr),
            X509_V_ERR_CERT_NOT_YET_VALID);
  // The issuer is absent from the store, so chain building fails; the next check passes the same
  // certificate once its own CA is the trusted one.
  EXPECT_EQ(verifyError(pki.other, pki.caCert, "127.0.0.1", nullptr),
            X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY);
  EXPECT_EQ(verifyError(pki.other, pki.otherCaCert, "127.0.0.1", nullptr), X509_V_OK);
  EXPECT_EQ(verifyError(pki.named, pki.caCert, nullptr, corvanesim::kTestCaName), X509_V_OK);
  // The certificate carries a DNS name but no IP entry, so the same file that passes by name fails
  // by address.
  EXPECT_EQ(verifyError(pki.named, pki.caCert, "127.0.0.1", nullptr),
            X509_V_ERR_IP_ADDRESS_MISMATCH);
}

// The subject of the certificate the HTTPS port presents.
std::string presentedSubject(int port) {
  // A client context does not verify the peer by default, so the handshake succeeds although the
  // test CA is not loaded here.
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL* ssl = SSL_new(ctx);
  int fd = connectTo(port);
  SSL_set_fd(ssl, fd);
  std::string subject;
  if (SSL_connect(ssl) == 1) {
    // get1 hands over a reference of its own, hence the X509_free below.
    X509* peer = SSL_get1_peer_certificate(ssl);
    char line[256];
    X509_NAME_oneline(X509_get_subject_name(peer), line, sizeof line);
    subject = line;
    X509_free(peer);
    // A complete request is sent and the answer read to its end, so that the service has a request
    // to record as well as a handshake.
    std::string request = post("AppReqLogout", "");
    SSL_write(ssl, request.data(), static_cast<int>(request.size()));
    char buf[4096];
    while (SSL_read(ssl, buf, sizeof buf) > 0) {
    }
  }
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  close(fd);
  // OpenSSL keeps its errors in a queue per thread; entries left by this connection could confuse
  // later OpenSSL calls in the tests.
  ERR_clear_error();
  return subject;
}

TEST(DeviceServiceTls, PresentsTheChosenCertificateAndRecordsTlsRequests) {
  testsupport::TempDir dir;
  corvanesim::TestPki pki;
  std::string error;
  ASSERT_TRUE(corvanesim::makeTestPki(dir.path(), pki, error)) << error;
  DeviceService service;
  service.setReplyFolder(CORVANE_SIM_REPLIES);
  ASSERT_TRUE(service.addCertificate("server", pki.server, pki.serverKey, error)) << error;
  // Both certificates can be paired with serverKey because makeTestPki issues every server
  // certificate for that one key.
  ASSERT_TRUE(service.addCertificate("named", pki.named, pki.serverKey, error)) << error;
  ASSERT_TRUE(service.start("127.0.0.1", 0, 0, error)) << error;
  EXPECT_EQ(presentedSubject(service.tlsPort()), "/O=VELDORA tests/CN=127.0.0.1");
  // The switch happens without a restart and applies to the next handshake.
  ASSERT_TRUE(service.useCertificate("named"));
  EXPECT_EQ(presentedSubject(service.tlsPort()),
            std::string("/O=VELDORA tests/CN=") + corvanesim::kTestCaName);
  EXPECT_FALSE(service.useCertificate("missing"));
  // One connection per presentedSubject call; the refused useCertificate opens none.
  EXPECT_EQ(service.tlsConnections(), 2);
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].tls);
  EXPECT_EQ(requests[1].action(), "AppReqLogout");
}

}  // namespace
