// The input names of printer device 1.
#include "SNMPWalkInputMediaNameTableParser.h"

SNMPWalkInputMediaNameTableParser::SNMPWalkInputMediaNameTableParser(SNMPParser* front)
    : SNMPWalkNameTableParser(front, "SNMPWalkInputMediaNameTableParser") {
  setSnmpCmdOID(".1.3.6.1.2.1.43.8.2.1.13.1");
}
