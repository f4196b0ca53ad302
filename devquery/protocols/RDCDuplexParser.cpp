// The duplex unit lies in container 1.2, then 1.2.4, as the integer with ID 1.
#include "RDCDuplexParser.h"

#include "Logger.h"

// Picks one integer out of the configuration answer and reports it only if the parse succeeded and
// the value was present.
RDCDuplexParser::~RDCDuplexParser() = default;

int RDCDuplexParser::parseData(Data* response, CommandID id) {
  Logger log("RDCDuplexParser", "parseData");
  return parseAndWalk(response, id);
}

int RDCDuplexParser::clearData() {
  duplex = -1;
  return 0;
}

int RDCDuplexParser::getDuplex(int& state) {
  state = duplex;
  if (parseStatus != 0 || duplex == -1) return NOT_AVAILABLE;
  return parseStatus;
}

void RDCDuplexParser::takeInteger(const std::string& path, int value) {
  if (path == "1.2.4.1") duplex = value;
}

// 1.2 must be entered although it holds no wanted value itself, because 1.2.4 lies inside it.
bool RDCDuplexParser::descendInto(const std::string& path) {
  return path == "1.2" || path.find("1.2.4") != std::string::npos;
}
