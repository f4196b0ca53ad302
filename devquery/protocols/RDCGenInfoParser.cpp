// The code page lies in container 1.1, then 1.1.1, as the integer with ID 1.
#include "RDCGenInfoParser.h"

#include "Logger.h"

// Keeps the code page found during the walk of the answer and hands it out together with the parse
// status.
RDCGenInfoParser::~RDCGenInfoParser() = default;

int RDCGenInfoParser::parseData(Data* response, CommandID id) {
  Logger log("RDCGenInfoParser", "parseData");
  return parseAndWalk(response, id);
}

int RDCGenInfoParser::clearData() {
  codePage = 0;
  return 0;
}

int RDCGenInfoParser::getSNMPCodePage(int& value) {
  Logger log("RDCGenInfoParser", "getSNMPCodePage");
  value = codePage;
  log.Log("Code Page =%d", codePage);
  // A successful parse without the item still returns 0, with value 0, so callers must check the
  // value too.
  return parseStatus == 0 ? 0 : NOT_AVAILABLE;
}

void RDCGenInfoParser::takeInteger(const std::string& path, int value) {
  if (path == "1.1.1.1") codePage = value;
}

bool RDCGenInfoParser::descendInto(const std::string& path) {
  return path == "1.1" || path.find("1.1.1") != std::string::npos;
}
