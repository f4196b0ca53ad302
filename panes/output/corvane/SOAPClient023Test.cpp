// The transport against the loopback device service: the request on the
// wire, the time limits, cut and capped replies, TLS verification with the
// tests' own CA, the retry with the issuer's name and the saved certificate.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "CorvaneLog.h"
#include "CorvaneNamespaces.h"
#include "PeerCertificate.h"
#include "ReplyMapper.h"
#include "SOAPClient023.h"
#include "sim/corvane/DeviceService.h"
#include "sim/corvane/TestPki.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using corvanesim::DeviceService;
using corvanesim::RecordedRequest;
using corvanesim::ServiceKnobs;
using Headers = std::vector<std::pair<std::string, std::string>>;

// 32 bytes, which the tests expect back as CONTENT-LENGTH. It need not be valid SOAP, since the
// transport does not look inside.
const char* const kBody = "<e:Envelope>request</e:Envelope>";

// Turns a PEM file into the DER bytes that saveCertificate and IsEntryX509 work with. A missing or
// unreadable file gives an empty string: length stays 0 and the free calls accept null.
std::string derOf(const std::string& pemPath) {
  FILE* f = fopen(pemPath.c_str(), "r");
  X509* cert = f ? PEM_read_X509(f, nullptr, nullptr, nullptr) : nullptr;
  if (f) fclose(f);
  unsigned char* der = nullptr;
  int length = cert ? i2d_X509(cert, &der) : 0;
  std::string bytes(reinterpret_cast<char*>(der), length > 0 ? static_cast<size_t>(length) : 0);
  OPENSSL_free(der);
  X509_free(cert);
  return bytes;
}

long msSince(std::chrono::steady_clock::time_point start) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

// Stands in for the resolver while it lives. The installed function holds this, so the object must
// not be copied and has to outlive each exchange that may look a name up; the destructor takes the
// function out again.
class LookupCalls {
 public:
  // Resolves the names listed to 127.0.0.1 and records every question.
  explicit LookupCalls(std::vector<std::string> known = {}) : known_(std::move(known)) {
    corvane::setHostLookupForTesting([this](const std::string& name, in_addr& address) {
      names.push_back(name);
      for (const auto& k : known_) {
        if (k == name) return inet_pton(AF_INET, "127.0.0.1", &address) == 1;
      }
      return false;
    });
  }
  ~LookupCalls() {
    // Puts back the refusing look-up of SetUp and not an empty function, which would bring in the
    // system's resolver for the rest of the test.
    corvane::setHostLookupForTesting([](const std::string&, in_addr&) { return false; });
  }
  LookupCalls(const LookupCalls&) = delete;
  LookupCalls& operator=(const LookupCalls&) = delete;
  std::vector<std::string> names;

 private:
  std::vector<std::string> known_;
};

// Gives each test its own certificates, save folder and device service on the loopback address.
// The transport's settings belong to the process and not to a client, so SetUp points them at this
// fixture and TearDown puts the defaults back, or the next test would run with them.
class SOAPClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here skips the test body, so no test runs against a service that is only
    // half set up.
    ASSERT_TRUE(corvanesim::makeTestPki(pkiDir.path(), pki, error)) << error;
    corvane::setTrustAnchorsForTesting(pki.caCert);
    corvane::setTemporaryFolderForTesting(tmp.path());
    corvane::setHostLookupForTesting(
        [](const std::string&, in_addr&) { return false; });  // no real look-ups
    service.setReplyFolder(CORVANE_SIM_REPLIES);
    const std::pair<const char*, std::string> certs[] = {{"server", pki.server},
                                                         {"expired", pki.expired},
                                                         {"notyet", pki.notYetValid},
                                                         {"other", pki.other},
                                                         {"named", pki.named}};
    // All five certificates go with the one server key; useCertificate later picks one by the
    // short name given here.
    for (const auto& c : certs) {
      ASSERT_TRUE(service.addCertificate(c.first, c.second, pki.serverKey, error)) << error;
    }
    // Port 0 lets the system choose, so tests can run side by side; plain() and tls() ask the
    // service for the ports it got.
    ASSERT_TRUE(service.start("127.0.0.1", 0, 0, error)) << error;
  }
  void TearDown() override {
    service.stop();
    corvane::setTrustAnchorsForTesting("");
    corvane::setTemporaryFolderForTesting("");
    corvane::setHostLookupForTesting(nullptr);
    corvane::setTransportLimitsForTesting(CRVTransportLimits());
  }
  // The last argument is what sendMessage goes by: 0 here keeps to HTTP, and 1 in tls() leads to
  // sendMessageSSL.
  std::unique_ptr<SOAPClient023> plain() {
    return SOAPClient023::initWithServerName("127.0.0.1", service.httpPort(), 0);
  }
  std::unique_ptr<SOAPClient023> tls() {
    return SOAPClient023::initWithServerName("127.0.0.1", service.tlsPort(), 1);
  }
  std::string reply(const char* name) {
    return testsupport::readFile(std::string(CORVANE_SIM_REPLIES) + "/" + name);
  }
  // Builds the value the same way runExchange does, from the shared namespace and the message
  // name.
  std::string soapAction(const char* word) {
    return std::string(corvane::actionNamespace()) + "#" + word;
  }

  testsupport::TempDir pkiDir;
  testsupport::TempDir tmp;
  corvanesim::TestPki pki;
  DeviceService service;
};

TEST(SOAPClientCreation, TakesTheHostAndLearnsTheNameFromTheAddress) {
  // The ip column is the text used to connect, and host is the TLS peer name. "9printer" comes out
  // of its URL but gives no peer name, because it starts with a digit. The last name has 31
  // characters, the most that mIPAddress holds with its terminator.
  const struct {
    const char* address;
    const char* ip;
    const char* host;
  } cases[] = {
      {"192.168.0.5", "192.168.0.5", ""},
      {"printer.local", "printer.local", "printer"},
      {"printer.local.example", "printer.local.example", "printer"},
      {"Office-Printer", "Office-Printer", "Office-Printer"},
      {"http://printer.local:631/ipp/print", "printer.local", "printer"},
      {"ipp://10.0.0.7/ipp/print", "10.0.0.7", ""},
      {"lpd://9printer/queue", "9printer", ""},
      {"[fe80::1]", "[fe80::1]", ""},
      {"a234567890123456789012345678901", "a234567890123456789012345678901",
       "a234567890123456789012345678901"},
  };
  for (const auto& c : cases) {
    auto client = SOAPClient023::initWithServerName(c.address, 8080, 0);
    ASSERT_TRUE(client) << c.address;
    EXPECT_STREQ(client->ipAddress(), c.ip) << c.address;
    EXPECT_STREQ(client->hostname(), c.host) << c.address;
    EXPECT_EQ(client->url(), std::string("http://") + c.ip + ":8080");
  }
}

TEST(SOAPClientCreation, RefusesAHostThatWouldBeCutOrCouldChangeTheUrl) {
  // The first two have 32 characters, one too many for mIPAddress, though each character is
  // allowed. The others hold something isHostText refuses, such as the ":" of a port or a line
  // break that would start a new header; the empty text is refused too.
  for (const char* address :
       {"a2345678901234567890123456789012", "1.2.3.4.5.6.7.8.9.10.11.12.13.14", "", "a/b",
        "printer:631", "host name", "host\r\nX-Injected: 1", "user@host", "[fe80::1%en0]"}) {
    EXPECT_FALSE(SOAPClient023::initWithServerName(address, 80, 0)) << address;
  }
  EXPECT_FALSE(SOAPClient023::initWithServerName(nullptr, 80, 0));
}

// The header list is compared whole and in order, so it also shows that the bare "Expect:" and
// "Accept:" entries of runExchange send nothing.
TEST_F(SOAPClientTest, PlainRequestIsThePostTheDeviceExpects) {
  auto client = plain();
  auto got = client->sendMessage(kBody, "AppReqLogin", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, reply("AppReqLogin.xml"));
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& r = requests[0];
  EXPECT_EQ(r.requestLine, "POST /Corvane HTTP/1.1");
  EXPECT_EQ(r.headers, (Headers{{"Host", "127.0.0.1:" + std::to_string(service.httpPort())},
                                {"CONTENT-LENGTH", std::to_string(strlen(kBody))},
                                {"CONTENT-TYPE", "text/xml; charset=\"utf-8\""},
                                {"SOAPACTION", soapAction("AppReqLogin")}}));
  EXPECT_EQ(r.body, kBody);
}

// One recorded request and an empty certPath() show that the first attempt passed, with the
// address itself as the peer name.
TEST_F(SOAPClientTest, TlsRequestAddsConnectionCloseAndTheHostOfTheAddress) {
  auto client = tls();
  auto got = client->sendMessage(kBody, "AppReqGetAuthCapability", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, reply("AppReqGetAuthCapability.xml"));
  EXPECT_EQ(client->certPath(), "");
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].tls);
  EXPECT_EQ(requests[0].requestLine, "POST /Corvane HTTP/1.1");
  // libcurl writes the host field it is given in its usual spelling; field
  // names are compared without case.
  EXPECT_EQ(requests[0].headers,
            (Headers{{"Host", "127.0.0.1:" + std::to_string(service.tlsPort())},
                     {"CONTENT-LENGTH", std::to_string(strlen(kBody))},
                     {"CONTENT-TYPE", "text/xml; charset=\"utf-8\""},
                     {"SOAPACTION", soapAction("AppReqGetAuthCapability")},
                     {"CONNECTION", "close"}}));
  EXPECT_EQ(requests[0].body, kBody);
}

TEST_F(SOAPClientTest, AReplyAfterTwoSecondsArrives) {
  ServiceKnobs knobs;
  // Under the default first-byte limit of 3000 ms, so the wait must go on until the reply.
  knobs.delayMs = 2000;
  service.setKnobs(knobs);
  auto got = plain()->sendMessage(kBody, "AppReqLogout", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, reply("AppReqLogout.xml"));
}

TEST_F(SOAPClientTest, NoReplyByteWithinThreeSecondsGivesNone) {
  ServiceKnobs knobs;
  knobs.delayMs = 4000;
  service.setKnobs(knobs);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(plain()->sendMessage(kBody, "AppReqLogout", true));
  // The device would answer at 4000 ms. Ending before 3900 shows that the limit stopped the wait
  // and not the late reply.
  EXPECT_LT(msSince(start), 3900);
  // Over TLS the three seconds count from the end of the handshake.
  EXPECT_FALSE(tls()->sendMessage(kBody, "AppReqLogout", true));
}

TEST_F(SOAPClientTest, ACutReplyGivesTheBytesReceived) {
  ServiceKnobs knobs;
  knobs.cutAfter = 100;
  service.setKnobs(knobs);
  // Both paths return x.body as soon as a byte has come, whatever result libcurl reports for the
  // broken transfer.
  for (bool ssl : {false, true}) {
    auto got = (ssl ? tls() : plain())->sendMessage(kBody, "AppReqGetAuthCapability", true);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, reply("AppReqGetAuthCapability.xml").substr(0, 100));
  }
}

TEST_F(SOAPClientTest, ATricklingDeviceEndsAtTheOverallLimitWithWhatCame) {
  CRVTransportLimits limits;
  // Below the default first-byte limit of 3000 ms, so only the overall limit can end this exchange
  // early. At 40 bytes every 100 ms some 600 bytes fit in, and the reply has to be longer than
  // that for the cut to show.
  limits.overallMs = 1500;
  corvane::setTransportLimitsForTesting(limits);
  ServiceKnobs knobs;
  knobs.trickleBytes = 40;
  knobs.trickleGapMs = 100;
  service.setKnobs(knobs);
  auto start = std::chrono::steady_clock::now();
  auto got = plain()->sendMessage(kBody, "AppReqGetMiddleServerSetting", true);
  long took = msSince(start);
  ASSERT_TRUE(got);
  // The 100 ms below the limit are slack for timing; the upper bound leaves room for a slow
  // machine but stays under 3000 ms.
  EXPECT_GE(took, 1400);
  EXPECT_LT(took, 3000);
  std::string full = reply("AppReqGetMiddleServerSetting.xml");
  EXPECT_FALSE(got->empty());
  EXPECT_LT(got->size(), full.size());
  // What came must be an unbroken start of the reply, with no piece lost or repeated.
  EXPECT_EQ(*got, full.substr(0, got->size()));
}

TEST_F(SOAPClientTest, RepliesAreCappedWithWhatFitsKept) {
  CRVTransportLimits limits;
  limits.replyCap = 1000;
  corvane::setTransportLimitsForTesting(limits);
  std::string big(5000, 'x');
  service.setReply("AppReqBig", big);
  auto got = plain()->sendMessage(kBody, "AppReqBig", true);
  ASSERT_TRUE(got);
  // onBody keeps what still fits from the piece that crosses the cap, so exactly 1000 of the 5000
  // bytes come back, not fewer.
  EXPECT_EQ(*got, big.substr(0, 1000));
  // Back to replyCap 0, which runExchange reads as kCRVReplyCap; the next reply is 4096 bytes over
  // that.
  corvane::setTransportLimitsForTesting(CRVTransportLimits());
  std::string huge(kCRVReplyCap + 4096, 'y');
  service.setReply("AppReqHuge", huge);
  got = plain()->sendMessage(kBody, "AppReqHuge", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->size(), kCRVReplyCap);
}

TEST_F(SOAPClientTest, TheBodyComesBackWhateverTheStatusAndNoRedirectIsFollowed) {
  ServiceKnobs knobs;
  knobs.status = 302;
  // The target is this same service, so a followed redirect would show up as a second recorded
  // request.
  knobs.extraHeaders = {"Location: http://127.0.0.1:" + std::to_string(service.httpPort()) +
                        "/elsewhere"};
  service.setKnobs(knobs);
  auto got = plain()->sendMessage(kBody, "AppReqLogout", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, reply("AppReqLogout.xml"));
  EXPECT_EQ(service.requests().size(), 1u);
  // The service answers an unknown message with an error text, and the transport hands that over
  // like any other body.
  got = plain()->sendMessage(kBody, "AppReqUnknown", true);
  ASSERT_TRUE(got);
  EXPECT_NE(got->find("<ErrorDetails>unknown request AppReqUnknown</ErrorDetails>"),
            std::string::npos);
}

TEST_F(SOAPClientTest, NoProxyIsTakenFromTheEnvironment) {
  for (const char* name :
       {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    // A request that took this proxy would not reach the service, so two recorded requests at the
    // end prove that neither path used it.
    setenv(name, "http://127.0.0.1:9", 1);
  }
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  EXPECT_TRUE(plain()->sendMessage(kBody, "AppReqLogout", true));
  EXPECT_TRUE(tls()->sendMessage(kBody, "AppReqLogout", true));
  EXPECT_EQ(service.requests().size(), 2u);
}

TEST_F(SOAPClientTest, ADeviceThatIsNotThereGivesNoReplyOrAnEmptyOne) {
  // The ports are read while the service runs; after the stop the connections go to ports it has
  // given up.
  int port = service.httpPort();
  int tlsPort = service.tlsPort();
  service.stop();
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(SOAPClient023::initWithServerName("127.0.0.1", port, 0)
                   ->sendMessage(kBody, "AppReqLogout", true));
  auto client = SOAPClient023::initWithServerName("127.0.0.1", tlsPort, 1);
  auto got = client->sendMessage(kBody, "AppReqLogout", true);
  // The two paths differ: plain HTTP gives none because no byte came, while TLS gives an empty
  // body because there was no handshake. No certificate was seen either, so there is no note.
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "");
  EXPECT_EQ(client->certPath(), "");
  EXPECT_LT(msSince(start), 2000);
}

TEST_F(SOAPClientTest, ExpiredAndNotYetValidCertificatesGiveAnEmptyReplyWithTheirNote) {
  const struct {
    const char* cert;
    const char* note;
  } cases[] = {{"expired", "errSSLCertExpired"}, {"notyet", "errSSLCertNotYetValid"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(service.useCertificate(c.cert));
    auto client = tls();
    auto got = client->sendMessage(kBody, "AppReqLogout", true);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, "");
    EXPECT_EQ(client->certPath(), c.note);
  }
  // Verification fails before the POST is sent, so the service records no request. Two connections
  // for two cases mean one each: a date error is not retried under another name.
  EXPECT_TRUE(service.requests().empty());
  EXPECT_EQ(service.tlsConnections(), 2);
}

TEST_F(SOAPClientTest, AnotherCasCertificateAtAnAddressSavesNothingWithoutTheIssuersName) {
  // Knows no name, so mMakeHostName fails after its single question and mHostname stays empty.
  // Without a name there is no second attempt and no file to save under.
  LookupCalls lookups;
  ASSERT_TRUE(service.useCertificate("other"));
  auto client = tls();
  auto got = client->sendMessage(kBody, "AppReqLogout", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "");
  EXPECT_EQ(client->certPath(), "");
  EXPECT_STREQ(client->hostname(), "");
  EXPECT_EQ(lookups.names,
            std::vector<std::string>{std::string(corvanesim::kOtherCaName) + ".local"});
  EXPECT_EQ(service.tlsConnections(), 1);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_FALSE(testsupport::fileExists(tmp.file(corvanesim::kOtherCaName)));
}

TEST_F(SOAPClientTest, TheIssuersNameIsTriedOnceThenTheCertificateIsSaved) {
  // The name resolves to the client's address, so it is adopted and tried. The second attempt
  // fails as well, since the CA behind this certificate is not among the anchors, and only then is
  // the certificate saved under the adopted name.
  LookupCalls lookups({std::string(corvanesim::kOtherCaName) + ".local"});
  ASSERT_TRUE(service.useCertificate("other"));
  auto client = tls();
  auto got = client->sendMessage(kBody, "AppReqLogout", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "");
  EXPECT_EQ(service.tlsConnections(), 2);
  EXPECT_EQ(lookups.names.size(), 1u);
  EXPECT_STREQ(client->hostname(), corvanesim::kOtherCaName);
  std::string saved = tmp.file(corvanesim::kOtherCaName);
  EXPECT_EQ(client->certPath(), saved);
  struct stat st;
  // lstat does not follow links, so a link at this place would fail the check for a regular file.
  ASSERT_EQ(lstat(saved.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // The mask also covers the set-id and sticky bits, so the mode has to be exactly read and write
  // for the owner.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(testsupport::readFile(saved), derOf(pki.other));
  EXPECT_TRUE(service.requests().empty());
  // The name stays: the next request goes straight to it, without a retry.
  client->sendMessage(kBody, "AppReqLogout", true);
  EXPECT_EQ(service.tlsConnections(), 3);
  EXPECT_EQ(lookups.names.size(), 1u);
}

TEST_F(SOAPClientTest, APlantedLinkAtTheCertificatesNameIsNotFollowed) {
  LookupCalls lookups({std::string(corvanesim::kOtherCaName) + ".local"});
  ASSERT_TRUE(service.useCertificate("other"));
  testsupport::TempDir elsewhere;
  std::string victim = elsewhere.file("victim");
  testsupport::writeFile(victim, "keep me");
  std::string saved = tmp.file(corvanesim::kOtherCaName);
  // The link sits exactly where the certificate will be saved. Writing through it would change the
  // victim file, so the save has to end with a regular file in the link's place.
  ASSERT_EQ(symlink(victim.c_str(), saved.c_str()), 0);
  auto client = tls();
  client->sendMessage(kBody, "AppReqLogout", true);
  EXPECT_EQ(testsupport::readFile(victim), "keep me");
  struct stat st;
  ASSERT_EQ(lstat(saved.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(client->certPath(), saved);
}

TEST_F(SOAPClientTest, AFileOfAnotherOwnerAtTheNameIsLeftAlone) {
  // Only root can give a file away with chown, so elsewhere the case cannot be set up.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another owner";
  LookupCalls lookups({std::string(corvanesim::kOtherCaName) + ".local"});
  ASSERT_TRUE(service.useCertificate("other"));
  std::string saved = tmp.file(corvanesim::kOtherCaName);
  testsupport::writeFile(saved, "theirs");
  ASSERT_EQ(chown(saved.c_str(), 65534, 65534), 0);
  auto client = tls();
  client->sendMessage(kBody, "AppReqLogout", true);
  EXPECT_EQ(testsupport::readFile(saved), "theirs");
  // When the save is refused the note is empty, so callers are not sent to a file with somebody
  // else's content.
  EXPECT_EQ(client->certPath(), "");
}

TEST_F(SOAPClientTest, TheRetryVerifiesTheIssuersNameAndThenSends) {
  LookupCalls lookups({std::string(corvanesim::kTestCaName) + ".local"});
  // The same certificate fails under the address and passes under the issuer's name, so the first
  // failure is about the name and not the chain. onVerify has recorded the certificate by then,
  // which is what makes the retry possible.
  ASSERT_TRUE(service.useCertificate("named"));
  auto client = tls();
  auto got = client->sendMessage(kBody, "AppReqLogin", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, reply("AppReqLogin.xml"));
  EXPECT_STREQ(client->hostname(), corvanesim::kTestCaName);
  auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  // The URL of the second attempt holds the name, but the HOST header still carries the address
  // and port.
  EXPECT_EQ(requests[0].header("HOST"), "127.0.0.1:" + std::to_string(service.tlsPort()));
  EXPECT_EQ(service.tlsConnections(), 2);
}

TEST_F(SOAPClientTest, ACertificateAmongTheAnchorsIsNotSaved) {
  std::string anchors = tmp.file("anchors.pem");
  // The bundle holds the device's own certificate next to the CA, so IsEntryX509 finds it and
  // saveCertificate is not reached.
  testsupport::writeFile(anchors,
                         testsupport::readFile(pki.caCert) + testsupport::readFile(pki.named));
  corvane::setTrustAnchorsForTesting(anchors);
  LookupCalls lookups;
  ASSERT_TRUE(service.useCertificate("named"));
  auto client = tls();
  auto got = client->sendMessage(kBody, "AppReqLogout", true);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, "");
  EXPECT_EQ(client->certPath(), "");
  EXPECT_EQ(client->IsEntryX509({derOf(pki.named)}), 1);
  // The certificate itself has to be in the bundle; having the CA there is not enough. An empty
  // list gives 0 as well.
  EXPECT_EQ(client->IsEntryX509({derOf(pki.server)}), 0);
  EXPECT_EQ(client->IsEntryX509({}), 0);
}

TEST_F(SOAPClientTest, HostNameFromTheIssuerIsCutTo63BytesAndMustResolveToTheAddress) {
  // One byte more than mHostname can hold beside its terminator. A self-signed certificate is its
  // own issuer, so this is also the issuer's common name.
  std::string long64(64, 'n');
  std::string cert = tmp.file("long.pem");
  std::string error;
  ASSERT_TRUE(corvanesim::makeSelfSigned(long64, cert, tmp.file("long-key.pem"), error)) << error;
  std::string wrongCert = tmp.file("wrong.pem");
  ASSERT_TRUE(corvanesim::makeSelfSigned("a/b", wrongCert, tmp.file("wrong-key.pem"), error));
  // Only the 63-byte form is known, so a result of 0 shows that the look-up was asked with the cut
  // name. "a/b.local" is known too, so its refusal must come from the character check and not from
  // the look-up.
  LookupCalls lookups({std::string(63, 'n') + ".local", "a/b.local"});
  auto elsewhere = SOAPClient023::initWithServerName("127.0.0.2", 443, 1);
  EXPECT_EQ(elsewhere->mMakeHostName(derOf(cert)), -1);
  EXPECT_STREQ(elsewhere->hostname(), "");
  auto client = tls();
  EXPECT_EQ(client->mMakeHostName("not a certificate"), -1);
  EXPECT_EQ(client->mMakeHostName(derOf(wrongCert)), -1);
  std::vector<std::string> logLines;
  // The sink refers to the local logLines, so it has to be removed before that vector goes away.
  corvane::setLogSinkForTesting([&](const std::string& l) { logLines.push_back(l); });
  testing::internal::CaptureStdout();
  EXPECT_EQ(client->mMakeHostName(derOf(cert)), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  corvane::setLogSinkForTesting(nullptr);
  EXPECT_STREQ(client->hostname(), std::string(63, 'n').c_str());
  bool serial = false, start = false;
  for (const auto& l : logLines) {
    // rfind with position 0 can match only at the start, so this tests for a prefix. Reading a
    // certificate is expected to log its serial number and start date.
    serial = serial || l.rfind("Serial Number : ", 0) == 0;
    start = start || l.rfind("Not Before : ", 0) == 0;
  }
  EXPECT_TRUE(serial && start);
}

TEST(CertificateTime, ReadsBothFormsAndRefusesTheRest) {
  // A result of 0 means success. Two-digit years up to 49 are read as 20xx and those from 70 as
  // 19xx, so "49" gives 2049 and "70" gives 1970; 50 and 69, in between, are refused. Four-digit
  // years are taken as they stand.
  const struct {
    const char* text;
    int result;
    int year;
  } cases[] = {
      {"490101000000Z", 0, 2049},
      {"700101000000Z", 0, 1970},
      {"991231235959Z", 0, 1999},
      {"20260714093000Z", 0, 2026},
      {"500101000000Z", 1, 0},
      {"690101000000Z", 1, 0},
      {"4901010000000", 1, 0},
      {"49010100000Z", 1, 0},
      {"4913010000000Z", 1, 0},
      {"49a101000000Z", 1, 0},
      {"", 1, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    corvane::setLogSinkForTesting([&](const std::string& l) { lines.push_back(l); });
    struct tm when;
    EXPECT_EQ(appTimeStringToTm(c.text, static_cast<unsigned>(strlen(c.text)), &when), c.result)
        << c.text;
    corvane::setLogSinkForTesting(nullptr);
    if (c.result == 0) {
      // tm_year counts from 1900, so 2049 is stored as 149.
      EXPECT_EQ(when.tm_year + 1900, c.year) << c.text;
    } else {
      // Each refused text has to log this one line and nothing else.
      EXPECT_EQ(lines, std::vector<std::string>{"***Bad time string format***"}) << c.text;
    }
  }
  struct tm when;
  ASSERT_EQ(appTimeStringToTm("20260714093005Z", 15, &when), 0);
  // tm_mon counts from 0, so 6 is July; the day of the month counts from 1.
  EXPECT_EQ(when.tm_mon, 6);
  EXPECT_EQ(when.tm_mday, 14);
  EXPECT_EQ(when.tm_hour, 9);
  EXPECT_EQ(when.tm_min, 30);
  EXPECT_EQ(when.tm_sec, 5);
}

TEST(CertificateFile, TheNameCheckWritesNoFileForUnsafeNames) {
  testsupport::TempDir dir;
  // These would name a folder, leave the given one or name nothing at all, so each has to give an
  // empty path.
  for (const char* name : {"", "a/b", ".", "..", "../up"}) {
    EXPECT_EQ(corvane::saveCertificate(dir.path(), name, "DER"), "") << name;
  }
  EXPECT_EQ(corvane::saveCertificate(dir.path(), "printer", ""), "");
  // The bytes are written as given and not parsed, so plain text will do here; the path returned
  // is the folder joined with the name.
  EXPECT_EQ(corvane::saveCertificate(dir.path(), "printer", "DER"), dir.file("printer"));
  EXPECT_EQ(testsupport::readFile(dir.file("printer")), "DER");
}

}  // namespace
