// The namespace URIs, from the build's web domain.
#include "CorvaneNamespaces.h"

#ifndef CORVANE_WEB_DOMAIN
#error "CORVANE_WEB_DOMAIN is set by the build"
#endif

namespace corvane {

const char* headerNamespace() {
  return "http://" CORVANE_WEB_DOMAIN "/Header/Corvane-3-1";
}
const char* serviceNamespace() {
  return "http://" CORVANE_WEB_DOMAIN "/service/Corvane-3-1";
}
const char* actionNamespace() {
  return "http://" CORVANE_WEB_DOMAIN "/service/ExtCorvane";
}

}  // namespace corvane
