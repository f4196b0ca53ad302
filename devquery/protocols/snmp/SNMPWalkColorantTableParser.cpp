// The colorants of the device.
#include "SNMPWalkColorantTableParser.h"

#include "Logger.h"

// Turns the walked rows into colorant records keyed by row index. derive builds them once, so
// parseData must have run before it; rows added afterwards never reach colorantInfo.
SNMPWalkColorantTableParser::SNMPWalkColorantTableParser(SNMPParser* front)
    : SNMPWalkParserBase(front) {
  setSnmpCmdOID(".1.3.6.1.2.1.43.12.1");
}

int SNMPWalkColorantTableParser::derive() {
  Logger log("SNMPWalkColorantTableParser", "derive");
  if (derived) return 0;
  for (const auto& row : snmpOIDResponse)
    colorantInfo[row.first] =
        rowRecord(row.second, this, &SNMPWalkColorantTableParser::fillMarkerColorantInfo);
  derived = true;
  return 0;
}

int SNMPWalkColorantTableParser::fillMarkerColorantInfo(SNMPMarkerColorantInfo_& info, int position,
                                                        const std::string& text) {
  // Positions count stored values, not column numbers: a row of "1", "3", "cyan" gives markerIndex
  // "1", role "3" and colorantValue "cyan", and leaves tonality empty.
  switch (position) {
    case 1:
      info.markerIndex = text;
      break;
    case 2:
      info.role = text;
      break;
    case 3:
      info.colorantValue = text;
      break;
    case 4:
      info.tonality = text;
      break;
    default:
      break;
  }
  return 0;
}
