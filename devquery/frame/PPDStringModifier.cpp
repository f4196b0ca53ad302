// The "PPD: " and "ATTR: " lines.
#include "PPDStringModifier.h"

#include "Logger.h"
#include "ReportLine.h"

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
  // A line that cupsd would cut is not written at all: its tail would be
  // read as a line of its own.
  if (prefix->second.size() + body.size() + 1 > kMaxReportLineBytes) {
    log.Log("Line of %d bytes not written", static_cast<int>(prefix->second.size() + body.size()));
    return std::string();
  }
  return prefix->second + body;
}
