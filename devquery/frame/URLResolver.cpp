// The resolver base: escape decoding and the Bonjour instance splitters. An
// instance name may itself hold "_", so the type is found from the last two
// "_" of the text.
#include "URLResolver.h"

#include "Logger.h"

namespace {

struct Labels {
  size_t service = std::string::npos;   // the "_" that starts the service label
  size_t protocol = std::string::npos;  // the "_" that starts the protocol label
};

// False when the text holds no "_"; with a single "_" both labels are it.
bool findLabels(const std::string& text, Labels& labels) {
  labels.protocol = text.rfind('_');
  if (labels.protocol == std::string::npos) return false;
  labels.service = labels.protocol == 0 ? std::string::npos : text.rfind('_', labels.protocol - 1);
  if (labels.service == std::string::npos) labels.service = labels.protocol;
  return true;
}

// The type from the service label up to the "." after the protocol label,
// and the position of that "." (npos: the type runs to the end).
size_t typeEnd(const std::string& text, const Labels& labels, std::string& type) {
  size_t dot = text.find('.', labels.protocol);
  type = text.substr(labels.service,
                     dot == std::string::npos ? std::string::npos : dot - labels.service);
  return dot;
}

}  // namespace

URLResolver::~URLResolver() = default;

std::string URLResolver::replaceCharacters(const std::string& text) const {
  std::string out = text;
  for (const auto& row : escapeMap) {
    if (row.first.empty() || row.second.empty()) continue;
    size_t at = out.find(row.first);
    while (at != std::string::npos) {
      out.replace(at, row.first.size(), row.second);
      at = out.find(row.first, at + row.second.size());
    }
  }
  return out;
}

int URLResolver::resolveServiceType(const std::string& text, std::string& type) {
  Labels labels;
  if (!findLabels(text, labels)) {
    type.clear();
    return -1;
  }
  return typeEnd(text, labels, type) == std::string::npos ? -1 : 0;
}

int URLResolver::resolveServiceInstanceNames(const std::string& text,
                                             std::vector<std::string>& parts) const {
  Logger log("URLResolver", "resolveServiceInstanceNames");
  std::string name, type, domain;
  int result = -1;
  Labels labels;
  if (findLabels(text, labels)) {
    // The name ends with the "." in front of the service label.
    name = labels.service == 0 ? std::string() : text.substr(0, labels.service - 1);
    size_t dot = typeEnd(text, labels, type);
    if (dot != std::string::npos) {
      domain = text.substr(dot + 1);
      result = 0;
    }
  }
  log.Log("Service Name =%s, Service Type =%s, Domain Name =%s", name.c_str(), type.c_str(),
          domain.c_str());
  parts.push_back(name);
  parts.push_back(type);
  parts.push_back(domain);
  return result;
}

int URLResolver::resolveServiceName(const std::string& text, std::string& name) {
  for (size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) {
    if (at == 0 || text[at - 1] != '\\') {
      name = text.substr(0, at);
      return 0;
    }
  }
  name = text;
  return -1;
}

int URLResolver::resolveServiceDomainName(const std::string& text, std::string& domain) {
  if (text.size() < 2) return -1;
  size_t dot = text.rfind('.', text.size() - 2);
  if (dot == std::string::npos) return -1;
  domain = text.substr(dot + 1);
  return 0;
}
