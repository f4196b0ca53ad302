// Generates the test CAs and the server certificates of the HTTPS device.
#include "TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdio.h>

#include <memory>

namespace corvanesim {

namespace {

// Builds a small certificate hierarchy in memory and writes it out as PEM files. makeTestPki
// generates three P-256 keys, has makeCert sign two CAs with their own keys, and then walks a
// table of server certificates that differ in validity, name or issuer but share one key.
// makeSelfSigned uses the same makeCert with no issuer. Keys and certificates are held by
// unique_ptr with OpenSSL deleters such as this one, so early returns release them; the raw
// pointers handed around are borrowed.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Written as long to match CertSpec; the longest span used, 3650 days, is 315,360,000 seconds and
// fits even a 32-bit long.
constexpr long kDay = 24L * 60 * 60;

// The issuer and subject in the context are what values such as "hash" and "keyid:always" are
// computed from. X509_add_ext stores a copy, so ext is freed here whether or not adding succeeded.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

struct CertSpec {
  const char* commonName;
  long fromSeconds;  // relative to now
  // Also counted from now, not from fromSeconds: -10 * kDay to -kDay is a nine-day validity that
  // ended a day ago.
  long toSeconds;
  bool ca;
  const char* subjectAltName;  // nullptr for none
};

// A certificate for key, signed by issuerKey as issuer (itself when
// issuer is null).
Cert makeCert(const CertSpec& spec, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial) {
  Cert cert(X509_new());
  if (!cert) return nullptr;
  X509* c = cert.get();
  // The encoded value counts from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
  X509_gmtime_adj(X509_getm_notBefore(c), spec.fromSeconds);
  X509_gmtime_adj(X509_getm_notAfter(c), spec.toSeconds);
  // Must come before the extensions, because the subject key identifier is a hash of this public
  // key.
  X509_set_pubkey(c, key);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("VELDORA tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(spec.commonName), -1, -1, 0);
  X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
  // A self-signed certificate is its own signer, so its extensions are computed from c itself.
  X509* signer = issuer ? issuer : c;
  // The order matters: the authority identifier copies the signer's subject identifier, which for
  // a self-signed certificate is the one added just before.
  bool ok = addExtension(c, signer, NID_subject_key_identifier, "hash") &&
            addExtension(c, signer, NID_authority_key_identifier, "keyid:always");
  // Only a CA may sign certificates; the server certificates are limited to signatures and TLS
  // server use.
  if (spec.ca) {
    ok = ok && addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE") &&
         addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && addExtension(c, signer, NID_basic_constraints, "CA:FALSE") &&
         addExtension(c, signer, NID_key_usage, "critical,digitalSignature") &&
         addExtension(c, signer, NID_ext_key_usage, "serverAuth");
  }
  if (spec.subjectAltName)
    ok = ok && addExtension(c, signer, NID_subject_alt_name, spec.subjectAltName);
  // Signing comes last since the signature covers every field above. X509_sign returns the
  // signature length, so zero or less is a failure.
  if (!ok || X509_sign(c, issuerKey, EVP_sha256()) <= 0) return nullptr;
  return cert;
}

// fclose runs first in the return expression, so the file is closed even after a failed write, and
// an error while flushing counts as failure too.
bool writeCert(const std::string& path, X509* cert) {
  FILE* f = fopen(path.c_str(), "w");
  if (!f) return false;
  bool ok = PEM_write_X509(f, cert) == 1;
  return fclose(f) == 0 && ok;
}

// The key is written unencrypted: no cipher and no passphrase are passed.
bool writeKey(const std::string& path, EVP_PKEY* key) {
  FILE* f = fopen(path.c_str(), "w");
  if (!f) return false;
  bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  return fclose(f) == 0 && ok;
}

}  // namespace

// Returns false with error set at the first step that fails; files written before that stay in the
// folder, and pki may be partly filled.
bool makeTestPki(const std::string& folder, TestPki& pki, std::string& error) {
  pki = TestPki();
  pki.folder = folder;
  auto at = [&folder](const char* name) { return folder + "/" + name; };
  Key caKey(EVP_EC_gen("P-256"));
  Key otherKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !otherKey || !serverKey) {
    error = "key generation failed";
    return false;
  }
  Cert ca = makeCert({kTestCaName, -kDay, 3650 * kDay, true, nullptr}, caKey.get(), nullptr,
                     caKey.get(), 1);
  Cert otherCa = makeCert({kOtherCaName, -kDay, 3650 * kDay, true, nullptr}, otherKey.get(),
                          nullptr, otherKey.get(), 2);
  if (!ca || !otherCa) {
    error = "CA certificate failed";
    return false;
  }
  const char* ip = "IP:127.0.0.1";
  // Has to outlive the table below, whose CertSpec keeps only the c_str() pointer.
  std::string named = std::string("DNS:") + kTestCaName;
  // path points at the member of pki to fill in; issuer and issuerKey are borrowed from the owners
  // above and must belong together, or the signature would not match the named issuer.
  struct Leaf {
    std::string* path;
    const char* file;
    CertSpec spec;
    X509* issuer;
    EVP_PKEY* issuerKey;
  } leaves[] = {
      {&pki.server,
       "server.pem",
       {"127.0.0.1", -kDay, 365 * kDay, false, ip},
       ca.get(),
       caKey.get()},
      {&pki.expired,
       "expired.pem",
       {"127.0.0.1", -10 * kDay, -kDay, false, ip},
       ca.get(),
       caKey.get()},
      {&pki.notYetValid,
       "notyet.pem",
       {"127.0.0.1", kDay, 10 * kDay, false, ip},
       ca.get(),
       caKey.get()},
      {&pki.other,
       "other.pem",
       {"127.0.0.1", -kDay, 365 * kDay, false, ip},
       otherCa.get(),
       otherKey.get()},
      {&pki.named,
       "named.pem",
       {kTestCaName, -kDay, 365 * kDay, false, named.c_str()},
       ca.get(),
       caKey.get()},
  };
  pki.caCert = at("ca.pem");
  pki.otherCaCert = at("other-ca.pem");
  pki.serverKey = at("server-key.pem");
  if (!writeCert(pki.caCert, ca.get()) || !writeCert(pki.otherCaCert, otherCa.get()) ||
      !writeKey(pki.serverKey, serverKey.get())) {
    error = "cannot write into " + folder;
    return false;
  }
  // The five server certificates get 10 to 14, clear of the CAs' 1 and 2, so no serial repeats
  // under one issuer.
  long serial = 10;
  for (Leaf& leaf : leaves) {
    Cert cert = makeCert(leaf.spec, serverKey.get(), leaf.issuer, leaf.issuerKey, serial++);
    *leaf.path = at(leaf.file);
    if (!cert || !writeCert(*leaf.path, cert.get())) {
      error = std::string("cannot make ") + leaf.file;
      return false;
    }
  }
  return true;
}

// Passing no issuer makes subject and issuer the same name. The certificate is still marked as a
// non-CA one, and the conditional skips makeCert when key generation failed.
bool makeSelfSigned(const std::string& commonName, const std::string& certPath,
                    const std::string& keyPath, std::string& error) {
  Key key(EVP_EC_gen("P-256"));
  Cert cert = key ? makeCert({commonName.c_str(), -kDay, 365 * kDay, false, "IP:127.0.0.1"},
                             key.get(), nullptr, key.get(), 3)
                  : nullptr;
  if (!cert || !writeCert(certPath, cert.get()) || !writeKey(keyPath, key.get())) {
    error = "cannot make a certificate for " + commonName;
    return false;
  }
  return true;
}

}  // namespace corvanesim
