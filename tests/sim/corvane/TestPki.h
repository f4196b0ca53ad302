// The certificates of the tests' HTTPS device: made fresh by the tests
// (OpenSSL, P-256 keys), never taken from anywhere.
#pragma once
#include <string>

namespace corvanesim {

// The issuer names; a test that lets "<issuer>.local" resolve to the device
// makes the transport retry with the issuer's name as peer name.
inline constexpr const char* kTestCaName = "corvane-test-ca";
inline constexpr const char* kOtherCaName = "corvane-other-ca";

// The files written into one folder.
struct TestPki {
  std::string folder;
  std::string caCert;       // ca.pem: the test CA (kTestCaName)
  std::string otherCaCert;  // other-ca.pem: another CA (kOtherCaName)
  std::string serverKey;    // server-key.pem: the key of every server certificate
  std::string server;       // server.pem: for IP address 127.0.0.1, from the test CA
  std::string expired;      // expired.pem: the same, validity ended yesterday
  std::string notYetValid;  // notyet.pem: the same, valid from tomorrow
  std::string other;        // other.pem: for 127.0.0.1, from the other CA
  std::string named;        // named.pem: for the DNS name kTestCaName only, from the test CA
};

// Writes the CAs, the key and the server certificates into folder.
bool makeTestPki(const std::string& folder, TestPki& pki, std::string& error);

// A self-signed certificate (and its key) whose subject and issuer common
// name is commonName, for 127.0.0.1.
bool makeSelfSigned(const std::string& commonName, const std::string& certPath,
                    const std::string& keyPath, std::string& error);

}  // namespace corvanesim
