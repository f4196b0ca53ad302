// prtOutputName: the name of each output (bin) of printer device 1.
#pragma once
#include "SNMPWalkNameTableParser.h"

class SNMPWalkOutputNameTableParser : public SNMPWalkNameTableParser {
 public:
  explicit SNMPWalkOutputNameTableParser(SNMPParser* front);
};
