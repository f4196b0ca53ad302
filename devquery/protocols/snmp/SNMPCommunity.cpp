// The SNMP community setting.
#include "SNMPCommunity.h"

#include <cups/file.h>
#include <strings.h>

#include "Logger.h"
#include "veldora/InstallPaths.h"

// Looks the community up afresh on each call: getSNMPCommunity takes the path in force, reads the
// file to its end and falls back to the default. A changed file or path therefore takes effect at
// the next call.
const char* const kDefaultSNMPCommunity = "varnok";

namespace {

// A static inside the function is built on first use, whatever the order of other static objects.
std::string& confPathOverride() {
  static std::string path;
  return path;
}

}  // namespace

void setDevQueryConfPathForTesting(const std::string& path) {
  confPathOverride() = path;
}

std::string getDevQueryConfPath() {
  return confPathOverride().empty() ? veldora::paths::kDevQueryConf : confPathOverride();
}

std::string getSNMPCommunity() {
  Logger log("SNMPCommunity", "getSNMPCommunity");
  std::string path = getDevQueryConfPath();
  std::string community = kDefaultSNMPCommunity;
  cups_file_t* file = cupsFileOpen(path.c_str(), "r");
  if (!file) {
    log.Log("No %s; SNMP community is the default", path.c_str());
    return community;
  }
  char line[2048];
  char* value = nullptr;
  int lineNumber = 0;
  while (cupsFileGetConf(file, line, sizeof line, &value, &lineNumber)) {
    // The value points into the line buffer, so it is copied before the next read overwrites it.
    // It is null for a bare "Community".
    if (strcasecmp(line, "Community") == 0 && value && *value) community = value;
  }
  cupsFileClose(file);
  // The name itself never reaches the trace.
  log.Log("SNMP community from %s: %s", path.c_str(), std::string(community.size(), '*').c_str());
  return community;
}
