// The namespace URIs of the device's web service. The maker's web domain
// is a build setting (VELDORA_CORVANE_WEB_DOMAIN); the device checks these.
#pragma once

namespace corvane {

// "http://<domain>/Header/Corvane-3-1", bound to "mh31".
const char* headerNamespace();
// "http://<domain>/service/Corvane-3-1", bound to "ms31".
const char* serviceNamespace();
// "http://<domain>/service/ExtCorvane": the SOAP action is this, "#" and the
// request element name.
const char* actionNamespace();

inline constexpr const char* kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kSoapEncodingNamespace = "http://schemas.xmlsoap.org/soap/encoding/";

}  // namespace corvane
