// Output bins: fixed ID 1 is the standard bin, 2 to 16 the further bins.
// One finisher map serves the whole device, so a later bin's value wins.
#include "RDCOutputParser.h"

#include "Logger.h"

namespace {

// Collects the output bins and finishing values of a configuration answer into two maps. The base
// class walks the answer and calls the take, descend and level hooks; the counters follow that
// walk and give the path of the current bin entry, which each item's full path is compared with.
// The getters copy the maps out afterwards, so they depend on the parse status and on the counters
// having seen the section.
enum Finisher { STAPLE = 1, FOLD = 2, HOLE_PUNCH = 3, OFFSET = 4 };

}  // namespace

RDCOutputParser::RDCOutputParser() : counters("1.2.2") {}

RDCOutputParser::~RDCOutputParser() = default;

int RDCOutputParser::parseData(Data* response, CommandID id) {
  Logger log("RDCOutputParser", "parseData");
  return parseAndWalk(response, id);
}

int RDCOutputParser::clearData() {
  bins.clear();
  finishers.clear();
  counters.reset();
  return 0;
}

// With the section seen but nothing collected, the result is still 0 and the caller's map keeps
// what it held.
int RDCOutputParser::answered(OptionMap& out, const OptionMap& collected) const {
  if (parseStatus != 0 || !counters.sectionSeen()) return NOT_AVAILABLE;
  if (!collected.empty()) out = collected;
  return 0;
}

int RDCOutputParser::getBins(OptionMap& out) {
  return answered(out, bins);
}

int RDCOutputParser::getFinishers(OptionMap& out) {
  return answered(out, finishers);
}

void RDCOutputParser::takeFinisher(int number, const char* kind, int value, bool stored) {
  Logger log("RDCOutputParser", "ParseRDCforOutputBin");
  // A value that is not stored is still logged below, and an earlier value under the same number
  // stays.
  if (stored) finishers[number] = std::to_string(value);
  // The second number is the entry, not a fixed ID.
  log.Log("Parse Finisher. %s Value =%d for Bin ID=%d", kind, value, counters.entry());
}

void RDCOutputParser::takeInteger(const std::string& path, int value) {
  const std::string entry = counters.entryPath();
  if (path == entry + ".1.1") {
    // The cast puts negative IDs above 16 too: -1 becomes 4294967295. Returning here leaves the
    // counters' fixed ID as it was.
    if (static_cast<unsigned>(value) > 16) return;
    Logger log("RDCOutputParser", "ParseRDCforOutputBin");
    counters.setFixedID(value);
    // Lists the bin even if no name follows; a name already stored under this ID is kept.
    bins.emplace(value, std::string());
    log.Log("Parse Output Bin ID. Device ID =0x%02x", static_cast<unsigned>(value));
  } else if (path == entry + ".3.9") {
    takeFinisher(STAPLE, "Stapple", value, value > 0);
  } else if (path == counters.itemPath() + ".1") {
    takeFinisher(FOLD, "Fold", value, value == 20 || value == 22);
  } else if (path == entry + ".3.8") {
    takeFinisher(FOLD, "Fold", value, value > 0);
  } else if (path == entry + ".3.10") {
    takeFinisher(HOLE_PUNCH, "Hole Punch", value, value > 0);
  } else if (path == entry + ".3.11") {
    takeFinisher(OFFSET, "Offset", value, value > 0);
  }
}

void RDCOutputParser::takeString(const std::string& path, const std::string& value) {
  if (path != counters.entryPath() + ".1.3") return;
  Logger log("RDCOutputParser", "ParseRDCforOutputBin");
  // The fixed ID has to come before the name in the answer, since the name is filed under the ID
  // the counters hold now.
  bins[counters.fixedID()] = value;
  log.Log("Parse Output Bin. Device ID =0x%02x, Value =%s",
          static_cast<unsigned>(counters.fixedID()), value.c_str());
}

void RDCOutputParser::takeContainer(const std::string& path) {
  counters.advance(path);
}

bool RDCOutputParser::descendInto(const std::string& path) {
  return path == "1.2" || path.find("1.2.2") != std::string::npos;
}

void RDCOutputParser::enterLevel() {
  counters.enter();
}

void RDCOutputParser::leaveLevel() {
  counters.leave();
}
