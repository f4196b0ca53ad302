// The duplexer from the media path types.
#include "SNMPWalkMediaPathTypeTableParser.h"

#include "Logger.h"

namespace {

// Decides whether a duplexer is present by scanning every value of every walked row for the two
// duplex path types. isDuplexerInstalled runs the scan on first use and returns the kept result
// later.
const int kLongEdgeBindingDuplex = 3;
const int kShortEdgeBindingDuplex = 4;

}  // namespace

SNMPWalkMediaPathTypeTableParser::SNMPWalkMediaPathTypeTableParser(SNMPParser* front)
    : SNMPWalkParserBase(front) {
  setSnmpCmdOID(".1.3.6.1.2.1.43.13.4.1.9.1");
}

int SNMPWalkMediaPathTypeTableParser::derive() {
  Logger log("SNMPWalkLocalizationTableParser", "derive");
  if (derived) return 0;
  if (!snmpOIDResponse.empty()) {
    duplexInstalled = 0;
    for (const auto& row : snmpOIDResponse)
      for (const std::string& value : row.second) {
        // Path types "2" and "4" in two rows give 1, since one duplex path is enough; text without
        // digits reads as 0 and has no effect.
        int type = readNumber(value);
        if (type == kLongEdgeBindingDuplex || type == kShortEdgeBindingDuplex) duplexInstalled = 1;
      }
  }
  derived = true;
  return 0;
}

int SNMPWalkMediaPathTypeTableParser::isDuplexerInstalled() {
  Logger log("SNMPWalkMediaPathTypeTableParser", "isDuplexerInstalled");
  derive();
  return duplexInstalled;
}
