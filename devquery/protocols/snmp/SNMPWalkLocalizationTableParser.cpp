// The localizations of the device.
#include "SNMPWalkLocalizationTableParser.h"

#include "Logger.h"

// Builds one localization record per walked row, keyed by row index, for lookup by other parsers.
// The records are made on the first derive only, so the rows must be complete by then.
SNMPWalkLocalizationTableParser::SNMPWalkLocalizationTableParser(SNMPParser* front)
    : SNMPWalkParserBase(front) {
  setSnmpCmdOID(".1.3.6.1.2.1.43.7.1");
}

int SNMPWalkLocalizationTableParser::derive() {
  Logger log("SNMPWalkLocalizationTableParser", "derive");
  if (derived) return 0;
  for (const auto& row : snmpOIDResponse)
    localizationInfo[row.first] =
        rowRecord(row.second, this, &SNMPWalkLocalizationTableParser::fillLocalizationInfo);
  derived = true;
  return 0;
}

int SNMPWalkLocalizationTableParser::fillLocalizationInfo(SNMPLocalizationInfo_& info, int position,
                                                          const std::string& text) {
  switch (position) {
    case 1:
      info.language = text;
      break;
    case 2:
      info.country = text;
      break;
    case 3:
      // Text without digits, or a number outside int, is stored as 0, the same value a row too
      // short to reach this position keeps.
      info.characterSet = readNumber(text);
      break;
    default:
      break;
  }
  return 0;
}
