// Input trays: fixed IDs 1 to 5 are the cassettes, 128 to 132 the manual
// and envelope feeders; other IDs name nothing the PPD knows.
#include "RDCInputParser.h"

#include "Logger.h"

namespace {

// Collects tray names by fixed ID while the answer is walked. Containers and level changes drive
// the counters, and integers and strings are taken only at the current entry's path. The ID has to
// arrive before its name, since the name is filed under the ID last accepted at that level.
bool acceptedTrayID(int id) {
  return (id >= 1 && id <= 5) || (id >= 128 && id <= 132);
}

}  // namespace

RDCInputParser::RDCInputParser() : counters("1.2.1") {}

RDCInputParser::~RDCInputParser() = default;

int RDCInputParser::parseData(Data* response, CommandID id) {
  Logger log("RDCInputParser", "parseData");
  return parseAndWalk(response, id);
}

int RDCInputParser::clearData() {
  trays.clear();
  counters.reset();
  return 0;
}

int RDCInputParser::getTrays(OptionMap& out) {
  if (parseStatus != 0 || !counters.sectionSeen()) return NOT_AVAILABLE;
  // With no trays collected the call still succeeds, but the caller's map keeps its content.
  if (!trays.empty()) out = trays;
  return 0;
}

void RDCInputParser::takeInteger(const std::string& path, int value) {
  if (path != counters.entryPath() + ".1.1" || !acceptedTrayID(value)) return;
  Logger log("RDCInputParser", "ParseRDCforInputBin");
  counters.setFixedID(value);
  // emplace leaves a name already stored for this ID alone; only a later string replaces it.
  trays.emplace(value, std::string());
  log.Log("Parsed Input Tray ID. DeviceID =0x%02x", static_cast<unsigned>(value));
}

void RDCInputParser::takeString(const std::string& path, const std::string& value) {
  if (path != counters.entryPath() + ".1.3") return;
  Logger log("RDCInputParser", "ParseRDCforInputBin");
  // After a rejected ID the fixed ID is still 0, so the name is stored under key 0.
  trays[counters.fixedID()] = value;
  log.Log("Parsed Input Tray. DeviceID =0x%02x, Value =%s",
          static_cast<unsigned>(counters.fixedID()), value.c_str());
}

void RDCInputParser::takeContainer(const std::string& path) {
  counters.advance(path);
}

bool RDCInputParser::descendInto(const std::string& path) {
  return path == "1.2" || path.find("1.2.1") != std::string::npos;
}

void RDCInputParser::enterLevel() {
  counters.enter();
}

void RDCInputParser::leaveLevel() {
  counters.leave();
}
