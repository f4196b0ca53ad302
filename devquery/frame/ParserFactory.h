// Creates the answer parser that suits a protocol.
#pragma once
#include "DevQueryTypes.h"
#include "Parser.h"

class ParserFactory {
 public:
  // A new parser the caller owns: the NPA parser for NPA, the SNMP parser
  // for any other protocol.
  static Parser* createParser(ProtocolType type);
};
