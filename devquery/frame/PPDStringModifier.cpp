// The "PPD: " and "ATTR: " lines.
#include "PPDStringModifier.h"

#include "Logger.h"

PPDStringModifier::PPDStringModifier() {
  keyValueSeparator = "=";
  linePrefixes = {{AUTO_CONFIGURE, "PPD: "}, {REPORT_LEVELS, "ATTR: "}};
}

std::string PPDStringModifier::formatData(RequestType type, KeyValueMap pairs) {
  Logger log("PPDStringModifier", "formatData");
  if (pairs.empty()) return std::string();
  std::string body;
  for (const auto& pair : pairs) body += pair.first + keyValueSeparator + pair.second + " ";
  log.Log("Default string added: %s\n", body.c_str());
  auto prefix = linePrefixes.find(type);
  if (prefix == linePrefixes.end()) return std::string();
  return prefix->second + body;
}
