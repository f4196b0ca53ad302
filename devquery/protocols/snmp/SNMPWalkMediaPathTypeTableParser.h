// prtMediaPathType of printer device 1: a duplex media path means a
// duplexer is installed.
#pragma once
#include "SNMPWalkParserBase.h"

class SNMPWalkMediaPathTypeTableParser : public SNMPWalkParserBase {
 public:
  explicit SNMPWalkMediaPathTypeTableParser(SNMPParser* front);

  // 1 when a path is longEdgeBindingDuplex or shortEdgeBindingDuplex, else 0.
  int isDuplexerInstalled() override;
  int derive();

 private:
  int duplexInstalled = 0;
};
