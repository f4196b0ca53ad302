// Supply records from the supplies answer. A record belongs to the level
// whose walk began with it, so every supply's items fill its own record.
#include "RDCSupplyParser.h"

#include "Data.h"
#include "Logger.h"
#include "Utility.h"

// Turns a supplies answer into one record per supply. parseData checks the answer, has
// genInfoParser read the code page from the same bytes and only then walks the tree, because
// takeString needs the code page to convert names. During the walk takeContainer creates records,
// enterLevel notes the current one for the new level, and the take hooks fill the record of the
// innermost level.
RDCSupplyParser::RDCSupplyParser(NPABaseParser* genInfo) : genInfoParser(genInfo) {}

RDCSupplyParser::~RDCSupplyParser() = default;

int RDCSupplyParser::parseData(Data* response, CommandID id) {
  Logger log("RDCSupplyParser", "parseData");
  int result = NPAContainerParser::parseData(response, id);
  if (result != 0) return result;
  // The code page comes with the same answer; without it the names could
  // not be read, so the answer counts as failed and no old record stays.
  result = genInfoParser ? genInfoParser->parseData(response, id) : NPA_DATA_RESPONSE_ERROR;
  if (result != 0) {
    clearData();
    // Makes getSupplyInfo answer NOT_AVAILABLE, although the container structure itself had
    // parsed.
    parseStatus = result;
    return result;
  }
  return parseAndWalk(response, id);
}

int RDCSupplyParser::clearData() {
  supplies.clear();
  // Levels and current point into the records just deleted, so they have to go with them.
  levels.clear();
  current = nullptr;
  return 0;
}

int RDCSupplyParser::getSupplyInfo(SupplyList& list) {
  if (parseStatus != 0) return NOT_AVAILABLE;
  if (!supplies.empty()) {
    list.clear();
    // The list gets plain pointers; they are valid only until the records are cleared.
    for (const auto& record : supplies) list.push_back(record.get());
  }
  return 0;
}

std::string RDCSupplyParser::supplyPath(const Level& level) const {
  return "1.2.8." + std::to_string(level.number);
}

void RDCSupplyParser::takeContainer(const std::string& path) {
  if (levels.empty()) return;
  Level& level = levels.back();
  if (path != "1.2.8." + std::to_string(level.number + 1) && path != "1.2.9") return;
  supplies.emplace_back(new supplyInfo_());
  current = supplies.back().get();
  ++level.number;
}

bool RDCSupplyParser::descendInto(const std::string& path) {
  return path == "1.2" || path.find("1.2.8") != std::string::npos;
}

void RDCSupplyParser::enterLevel() {
  Level level;
  // The number is inherited, so items deeper inside supply 2 still compare with 1.2.8.2.
  if (!levels.empty()) level.number = levels.back().number;
  level.record = current;
  levels.push_back(level);
}

void RDCSupplyParser::leaveLevel() {
  if (!levels.empty()) levels.pop_back();
}

void RDCSupplyParser::takeInteger(const std::string& path, int value) {
  if (levels.empty() || !levels.back().record) return;
  supplyInfo_& record = *levels.back().record;
  // For supply 1, path 1.2.8.1.1.15 leaves item "15", the capacity. The final dot keeps 1.2.8.1.12
  // from matching.
  const std::string base = supplyPath(levels.back()) + ".1.";
  if (path.compare(0, base.size(), base) != 0) return;
  const std::string item = path.substr(base.size());
  if (item == "1")
    record.fixedID = value;
  else if (item == "6")
    record.value6 = value;
  else if (item == "7")
    record.supplyType = value;
  else if (item == "12")
    record.value12 = value;
  else if (item == "13")
    record.value13 = value;
  else if (item == "14")
    record.value14 = value;
  else if (item == "15")
    record.maxCapacity = value;
  else if (item == "16")
    record.currentLevel = value;
}

void RDCSupplyParser::takeString(const std::string& path, const std::string& value) {
  if (levels.empty() || !levels.back().record) return;
  supplyInfo_& record = *levels.back().record;
  const std::string base = supplyPath(levels.back()) + ".1.";
  if (path == base + "3") {
    int codePage = 0;
    // Without a code page the conversion is called with 0.
    if (genInfoParser && genInfoParser->getSNMPCodePage(codePage) != 0) codePage = 0;
    Utility::convertStringToUTF8(codePage, value, record.name);
  } else if (path == base + "5") {
    // Item 5 is kept as received, without conversion.
    record.text2 = value;
  }
}
