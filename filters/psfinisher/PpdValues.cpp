// The "*QNGeneric" value of the queue's PPD.
#include "PpdValues.h"

#include "DebugLog.h"
#include "Text.h"

namespace psfinisher {
namespace {

// Scans a PPD file for the generic driver keyword and answers questions about its value.
// initPPDValues opens the file and lets readPPDValues fill the map; getTheValue and
// isQenGenericDriver then read only the map. The map key is the spelling of this constant,
// whatever case the file used, so lookups do not depend on the file.
const char kGenericKeyword[] = "*QNGeneric";
const size_t kPpdLineBytes = 1024;

// The text after the first ':', leading blanks skipped, quotes removed.
std::string valueOfLine(const std::string& line) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) return std::string();
  size_t start = line.find_first_not_of(" \t", colon + 1);
  std::string value;
  // With nothing but blanks after the colon the loop starts at the end, and the value stays empty.
  for (size_t i = (start == std::string::npos) ? line.size() : start; i < line.size(); ++i) {
    if (line[i] != '"') value += line[i];
  }
  return value;
}

}  // namespace

bool readPPDValues(cups_file_t* ppd, PPDValues& values) {
  bool stored = false;
  char buf[kPpdLineBytes];
  while (cupsFileGets(ppd, buf, sizeof buf)) {
    const std::string line = buf;
    if (!beginsWithIgnoreCase(line, kGenericKeyword)) continue;
    std::string value = valueOfLine(line);
    // An empty value does not replace one stored from an earlier line.
    if (value.empty()) continue;
    values[kGenericKeyword] = value;  // the last such line wins
    stored = true;
  }
  return stored;
}

bool initPPDValues(PPDValues& values, const std::optional<std::string>& ppdPath) {
  // No path is an ordinary case, so nothing is reported.
  if (!ppdPath) return false;
  cups_file_t* ppd = cupsFileOpen(ppdPath->c_str(), "r");
  if (!ppd) {
    fprintf(stderr, "ERROR: Unable to open PPD file\n");
    LogInfo("ERROR: Unable to open PPD file\n");
    return false;
  }
  bool stored = readPPDValues(ppd, values);
  cupsFileClose(ppd);
  return stored;
}

bool getTheValue(const std::string& keyword, std::string& value, const PPDValues& values) {
  auto it = values.find(keyword);
  if (it == values.end()) return false;
  value = it->second;
  return true;
}

bool isQenGenericDriver(bool& color, const PPDValues& values) {
  std::string value;
  // color is left untouched when the keyword is missing.
  if (!getTheValue(kGenericKeyword, value, values)) return false;
  color = value == "Color";
  return true;
}

}  // namespace psfinisher
