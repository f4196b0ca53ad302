// Finishers from the private hardware inventory.
#include "SNMPWalkHWInventoryTableParser.h"

#include "Logger.h"
#include "SNMPFinishingFeatures.h"

namespace {

// Collects finishers from the inventory rows whose type code is one of the two below. derive first
// turns each row into a record, then passes the matching units' feature texts to
// setFinishingFeature, which merges them into finishers. getFixedIDOptionMap triggers this once,
// so the rows must be parsed earlier.
const int kFinisherType = 7;
const int kFinisherTypeToo = 263;

}  // namespace

SNMPWalkHWInventoryTableParser::SNMPWalkHWInventoryTableParser(SNMPParser* front)
    : SNMPWalkParserBase(front) {
  setSnmpCmdOID(".1.3.6.1.4.1.32473.1.6.3.1");
}

int SNMPWalkHWInventoryTableParser::derive() {
  Logger log("SNMPWalkHWInventoryTableParser", "derive");
  if (derived) return 0;
  for (const auto& row : snmpOIDResponse)
    inventory[row.first] =
        rowRecord(row.second, this, &SNMPWalkHWInventoryTableParser::fillHwInventoryInfo);
  for (const auto& unit : inventory)
    if (unit.second.typeCode == kFinisherType || unit.second.typeCode == kFinisherTypeToo)
      setFinishingFeature(unit.second.features);
  derived = true;
  return 0;
}

int SNMPWalkHWInventoryTableParser::fillHwInventoryInfo(SNMPHwInventoryInfo_& info, int position,
                                                        const std::string& text) {
  // A type code without digits reads as 0, which matches neither finisher type.
  if (position == 2) info.typeCode = readNumber(text);
  if (position == 8) info.features = text;
  return 0;
}

void SNMPWalkHWInventoryTableParser::setFinishingFeature(const std::string& features) {
  // Units arrive in ascending row order, so when two list the same finisher number, the one from
  // the higher row stays.
  for (const auto& finisher :
       readFinishingFeatures(features, true, "SNMPWalkHWInventoryTableParser"))
    finishers[finisher.first] = finisher.second;
}

int SNMPWalkHWInventoryTableParser::getFixedIDOptionMap(const std::map<std::string, int>&,
                                                        OptionMap& options) {
  Logger log("SNMPWalkHWInventoryTableParser", "getFixedIDOptionMap");
  derive();
  // Assignment discards whatever options held before; with no finishers the caller's map is left
  // as it was.
  if (!finishers.empty()) options = finishers;
  return 0;
}
