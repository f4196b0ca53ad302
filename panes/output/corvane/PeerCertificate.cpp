// Reading and saving a device's certificate.
#include "PeerCertificate.h"

#include <openssl/asn1.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "CorvaneLog.h"
#include "SharedFile.h"
#include "Utf8Cut.h"

namespace {

struct X509Free {
  // Tying X509_free to the pointer lets the functions below return early at any step without
  // leaking the certificate.
  void operator()(X509* c) const { X509_free(c); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

X509Ptr readDer(const std::string& der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  // The 1 MiB limit also keeps the size small enough for the cast to long below. An empty string
  // is refused before OpenSSL sees it.
  if (der.empty() || der.size() > 1u << 20) return nullptr;
  // d2i_X509 moves p past the bytes it has parsed, so it gets this local pointer. On failure it
  // gives null, which callers test for.
  X509Ptr cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  return cert;
}

// Takes exactly n decimal digits, so a sign or a blank fails where atoi would accept it. The value
// is written only on success, and the caller must make sure that n characters are readable.
bool digits(const char* s, unsigned n, int* value) {
  int v = 0;
  for (unsigned i = 0; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *value = v;
  return true;
}

void logSerial(X509* cert) {
  const ASN1_INTEGER* serial = X509_get0_serialNumber(cert);
  // A null is carried through both conversions and logged as "?". The two frees at the end accept
  // null, so no branch is needed.
  BIGNUM* bn = serial ? ASN1_INTEGER_to_BN(serial, nullptr) : nullptr;
  char* hex = bn ? BN_bn2hex(bn) : nullptr;
  corvane::crvLog("Serial Number : %s", hex ? hex : "?");
  OPENSSL_free(hex);
  BN_free(bn);
}

void logValidityStart(X509* cert) {
  const ASN1_TIME* start = X509_get0_notBefore(cert);
  if (!start) return;
  struct tm when;
  const char* text = reinterpret_cast<const char*>(ASN1_STRING_get0_data(start));
  int length = ASN1_STRING_length(start);
  if (appTimeStringToTm(text, length > 0 ? static_cast<unsigned>(length) : 0, &when) == 0) {
    corvane::crvLog("Not Before : %04d-%02d-%02d %02d:%02d:%02d", when.tm_year + 1900,
                    when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  }
}

}  // namespace

int appTimeStringToTm(const char* str, unsigned len, struct tm* tmp) {
  if (!str || !tmp || (len != 13 && len != 15) || str[len - 1] != 'Z') {
    corvane::crvLog("***Bad time string format***");
    return 1;
  }
  memset(tmp, 0, sizeof *tmp);
  int year = 0;
  const char* rest = str;
  bool ok;
  if (len == 13) {
    // A two-digit year picks its century here: "26" gives 2026 and "99" gives 1999, while "50" to
    // "69" are refused.
    ok = digits(str, 2, &year);
    if (ok && year <= 49) {
      year += 2000;
    } else if (ok && year >= 70) {
      year += 1900;
    } else {
      ok = false;
    }
    rest = str + 2;
  } else {
    ok = digits(str, 4, &year);
    rest = str + 4;
  }
  int month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The offsets count from the end of the year, so both lengths share this line. In
  // "260714093000Z" rest is "0714093000Z", giving month 7, day 14 and 09:30:00. The && chain stops
  // at the first field that is not numeric.
  ok = ok && digits(rest, 2, &month) && digits(rest + 2, 2, &day) && digits(rest + 4, 2, &hour) &&
       digits(rest + 6, 2, &minute) && digits(rest + 8, 2, &second);
  // Second 60 is let through because a leap second is written that way.
  if (!ok || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second > 60) {
    corvane::crvLog("***Bad time string format***");
    return 1;
  }
  tmp->tm_year = year - 1900;
  tmp->tm_mon = month - 1;
  tmp->tm_mday = day;
  tmp->tm_hour = hour;
  tmp->tm_min = minute;
  tmp->tm_sec = second;
  return 0;
}

namespace corvane {

bool getCertCommonName(const std::string& der, std::string& commonName) {
  commonName.clear();
  X509Ptr cert = readDer(der);
  if (!cert) return false;
  logSerial(cert.get());
  logValidityStart(cert.get());
  X509_NAME* issuer = X509_get_issuer_name(cert.get());
  // Starting at -1 makes the search include the first entry of the name.
  int at = issuer ? X509_NAME_get_index_by_NID(issuer, NID_commonName, -1) : -1;
  if (at < 0) return false;
  ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(issuer, at));
  unsigned char* utf8 = nullptr;
  int length = value ? ASN1_STRING_to_UTF8(&utf8, value) : -1;
  if (length < 0) return false;
  std::string name(reinterpret_cast<const char*>(utf8), static_cast<size_t>(length));
  // OpenSSL allocated this buffer, so it is freed once the string holds its own copy.
  OPENSSL_free(utf8);
  name.resize(utf8CutLength(name.data(), name.size(), 63));
  commonName = name;
  return !commonName.empty();
}

bool isAmongAnchors(const std::string& der, const std::string& anchorsPath) {
  if (der.empty()) return false;
  BIO* in = BIO_new_file(anchorsPath.c_str(), "r");
  if (!in) return false;
  bool found = false;
  // Ends at the first match, or at the first read that yields no certificate, which is also how
  // the end of the bundle shows.
  while (!found) {
    X509Ptr anchor(PEM_read_bio_X509(in, nullptr, nullptr, nullptr));
    if (!anchor) break;
    unsigned char* bytes = nullptr;
    // With bytes null, i2d_X509 allocates the buffer itself. Encoding the anchor back to DER lets
    // it be compared byte for byte, and the length test comes first so that memcmp stays within
    // both buffers.
    int length = i2d_X509(anchor.get(), &bytes);
    found = length > 0 && static_cast<size_t>(length) == der.size() &&
            memcmp(bytes, der.data(), der.size()) == 0;
    OPENSSL_free(bytes);
  }
  BIO_free(in);
  // The end of the bundle leaves a "no start line" error behind.
  ERR_clear_error();
  return found;
}

std::string saveCertificate(const std::string& folder, const std::string& name,
                            const std::string& der) {
  // These names would lead out of folder or name a directory, so they are refused before the path
  // is built.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return "";
  if (der.empty()) return "";
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  struct stat st;
  // lstat looks at a link itself rather than its target, so the owner compared is that of the
  // entry at this path.
  if (lstat(path.c_str(), &st) == 0 && st.st_uid != geteuid()) return "";
  if (!sharedfile::replaceAtomically(path, der, 0600)) return "";
  return path;
}

}  // namespace corvane
