// prtInputName: the name of each input (tray) of printer device 1.
#pragma once
#include "SNMPWalkNameTableParser.h"

class SNMPWalkInputMediaNameTableParser : public SNMPWalkNameTableParser {
 public:
  explicit SNMPWalkInputMediaNameTableParser(SNMPParser* front);
};
