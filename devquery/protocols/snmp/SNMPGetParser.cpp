// The GET-list answer.
#include "SNMPGetParser.h"

#include "Logger.h"
#include "SNMPFinishingFeatures.h"

namespace {

// Turns one GetResponse into a lookup from value text to OID, which the availability questions
// then search by exact name. Feature lists are the exception: they are split first, and the
// finisher names found in them become the keys. Parsing has to succeed before the questions mean
// anything.
const char* const kInventoryFeatures[] = {".1.3.6.1.4.1.32473.1.6.3.1.1.9",
                                          ".1.3.6.1.4.1.32473.2.100.6.3.1.1.9"};

bool isInventoryFeatureList(const std::string& oid) {
  for (const char* column : kInventoryFeatures)
    if (oid.find(column) != std::string::npos) return true;
  return false;
}

}  // namespace

SNMPGetParser::SNMPGetParser(SNMPParser* front) : SNMPParserBase(front) {}

int SNMPGetParser::parseData(Data* answer, CommandID) {
  Logger log("SNMPGetParser", "parseData");
  std::map<std::string, std::string> objects;
  if (!packet.parsePDUGetResponse(answer, objects) || objects.empty()) return -1;
  for (const auto& object : objects) {
    log.Log("OID =%s, Val =%s", object.first.c_str(), object.second.c_str());
    if (isInventoryFeatureList(object.first))
      setFinishingFeature(object.second, object.first);
    else
      available[object.second] = object.first;
  }
  // Set last, so a first answer that fails to decode, or runs out of memory on the way, leaves the
  // status at NOT_AVAILABLE and the front does not ask this parser.
  parseStatus = 0;
  return 0;
}

void SNMPGetParser::setFinishingFeature(const std::string& features, const std::string& oid) {
  for (const auto& finisher : readFinishingFeatures(features, false, "SNMPGetParser"))
    available[finisher.second] = oid;
}

// The map can be empty after a successful parse, when a feature list was the sole object and named
// no known finisher; that too gives -1.
int SNMPGetParser::getOptionAvailability(const std::string& name) {
  if (available.empty()) return -1;
  return available.count(name) ? 1 : 0;
}

int SNMPGetParser::getFixedIDOptionMap(const std::map<std::string, int>& names,
                                       OptionMap& options) {
  Logger log("SNMPGetParser", "getFixedIDOptionMap");
  int found = 0;
  for (const auto& name : names) {
    log.Log("Processing Option Value =%s", name.first.c_str());
    if (getOptionAvailability(name.first) != 1) continue;
    // Names sharing an ID share one entry: with "Bin 1" and "Optional Bin 1" both available under
    // ID 2, the later in map order, "Optional Bin 1", stays, yet the count is 2.
    options[name.second] = name.first;
    log.Log("Available Option Value =%s, Device ID =0x%x", name.first.c_str(),
            static_cast<unsigned int>(name.second));
    ++found;
  }
  return found;
}

int SNMPGetParser::isDuplexerInstalled() {
  int paperPath = getOptionAvailability("Duplex Paper Path");
  return paperPath == 1 ? 1 : getOptionAvailability("Duplexor");
}

int SNMPGetParser::isFlashInstalled() {
  return getOptionAvailability("%flash%");
}

int SNMPGetParser::getSupplyInfo(SupplyList&) {
  return -1;
}
