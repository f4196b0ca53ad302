// The device's current localization.
#include "SNMPWalkGeneralTableParser.h"

#include "Logger.h"

// Finds the character set in use by joining two tables: a general row gives a localization index,
// which is looked up in the map of the localization parser. derive fetches that map through
// deriveDependancies, so both tables must be parsed before the first call. The result is computed
// once and stays -1 when nothing matched.
SNMPWalkGeneralTableParser::SNMPWalkGeneralTableParser(SNMPParser* front)
    : SNMPWalkParserBase(front) {
  setSnmpCmdOID(".1.3.6.1.2.1.43.5.1");
}

int SNMPWalkGeneralTableParser::deriveDependancies() {
  Logger log("SNMPWalkGeneralTableParser", "deriveDependancies");
  auto* localization = tableParser<SNMPWalkLocalizationTableParser>(PRT_LOCALIZATION);
  if (!localization) {
    log.Log("SNMPWalkLocalizationTableParser is %s", "NULL");
    return 0;
  }
  // The other parser's map is empty until it derives. Only a pointer to its member is kept, so
  // that parser must outlive the lookup.
  localization->derive();
  mapSNMPLocalizationInfo = &localization->getLocalizationInfo();
  return 0;
}

int SNMPWalkGeneralTableParser::derive() {
  Logger log("SNMPWalkGeneralTableParser", "derive");
  if (derived) return 0;
  deriveDependancies();
  if (!snmpOIDResponse.empty()) {
    if (!mapSNMPLocalizationInfo) log.Log("ERROR : mapSNMPLocalizationInfo is %s", "NULL");
    for (const auto& row : snmpOIDResponse) {
      if (!mapSNMPLocalizationInfo) break;
      SNMPGeneralInfo_ info =
          rowRecord(row.second, this, &SNMPWalkGeneralTableParser::fillGeneralInfo);
      auto localization = mapSNMPLocalizationInfo->find(info.currentLocalization);
      // A row whose index is not listed is skipped, and the first match ends the loop: index 2
      // with an entry 2 of character set 106 gives 106.
      if (localization == mapSNMPLocalizationInfo->end()) continue;
      iSNMPCurrentLocalization_ = localization->second.characterSet;
      log.Log("iSNMPCurrentLocalization_ = %d", iSNMPCurrentLocalization_);
      break;
    }
  }
  derived = true;
  return 0;
}

int SNMPWalkGeneralTableParser::fillGeneralInfo(SNMPGeneralInfo_& info, int position,
                                                const std::string& text) {
  if (position == 1) info.configChanges = text;
  if (position == 2) info.currentLocalization = readNumber(text);
  return 0;
}
