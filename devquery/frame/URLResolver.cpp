// The resolver base and the Bonjour service-type splitter.
#include "URLResolver.h"

URLResolver::~URLResolver() = default;

int URLResolver::resolveServiceType(const std::string& text, std::string& type) {
  size_t protocolLabel = text.rfind('_');
  if (protocolLabel == std::string::npos) {
    type.clear();
    return -1;
  }
  size_t serviceLabel = protocolLabel == 0 ? std::string::npos : text.rfind('_', protocolLabel - 1);
  if (serviceLabel == std::string::npos) serviceLabel = protocolLabel;
  size_t dot = text.find('.', protocolLabel);
  if (dot == std::string::npos) {
    type = text.substr(serviceLabel);
    return -1;
  }
  type = text.substr(serviceLabel, dot - serviceLabel);
  return 0;
}
