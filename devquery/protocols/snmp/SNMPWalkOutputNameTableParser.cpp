// The output names of printer device 1.
#include "SNMPWalkOutputNameTableParser.h"

SNMPWalkOutputNameTableParser::SNMPWalkOutputNameTableParser(SNMPParser* front)
    : SNMPWalkNameTableParser(front, "SNMPWalkOutputNameTableParser") {
  setSnmpCmdOID(".1.3.6.1.2.1.43.9.2.1.7.1");
}
