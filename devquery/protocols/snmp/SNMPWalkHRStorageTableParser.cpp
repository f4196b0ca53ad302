// Flash memory from the storage descriptions.
#include "SNMPWalkHRStorageTableParser.h"

#include "Logger.h"

namespace {

// Reports flash memory when a storage row's third value is exactly "%flash%". isFlashInstalled
// derives on first use and the answer is then kept, so the table must be parsed before that.
const size_t kDescrPosition = 3;

}  // namespace

SNMPWalkHRStorageTableParser::SNMPWalkHRStorageTableParser(SNMPParser* front)
    : SNMPWalkParserBase(front) {
  setSnmpCmdOID(".1.3.6.1.2.1.25.2.3");
}

int SNMPWalkHRStorageTableParser::derive() {
  Logger log("SNMPWalkHRStorageTableParser", "derive");
  if (derived) return 0;
  if (!snmpOIDResponse.empty()) {
    flashInstalled = 0;
    // One match suffices; a row with fewer than three values reads as empty and cannot match.
    for (const auto& row : snmpOIDResponse)
      if (valueAt(row.second, kDescrPosition) == "%flash%") flashInstalled = 1;
  }
  derived = true;
  return 0;
}

int SNMPWalkHRStorageTableParser::isFlashInstalled() {
  Logger log("SNMPWalkHRStorageTableParser", "isFlashInstalled");
  derive();
  return flashInstalled;
}
