// What the HTTPS transport reads from a device's certificate (OpenSSL): the
// issuer's common name, the serial number and validity start for the log,
// whether this exact certificate is among the trust anchors, and saving it
// for the user to look at.
#pragma once
#include <time.h>

#include <string>

// Reads a certificate time (13 characters "YYMMDDHHMMSSZ" or 15
// "YYYYMMDDHHMMSSZ"; two-digit years 00 to 49 are 20xx, 70 to 99 19xx) into
// tmp. 0, or 1 with "***Bad time string format***" in the log.
int appTimeStringToTm(const char* str, unsigned len, struct tm* tmp);

namespace corvane {

// The first common name of the certificate's issuer (DER bytes), UTF-8, cut
// to 63 bytes; logs its serial number and validity start. False when the
// bytes are no certificate or the issuer has no common name.
bool getCertCommonName(const std::string& der, std::string& commonName);

// True when one certificate of the PEM bundle at anchorsPath has exactly
// these DER bytes.
bool isAmongAnchors(const std::string& der, const std::string& anchorsPath);

// Writes der as folder/name (mode 0600, a fresh file renamed into place,
// never through a link) and answers the path; "" when the name is empty,
// holds "/", is "." or "..", when a file of another owner has that name, or
// when the write fails.
std::string saveCertificate(const std::string& folder, const std::string& name,
                            const std::string& der);

}  // namespace corvane
