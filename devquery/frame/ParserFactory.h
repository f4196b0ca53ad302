// Creates the answer parser that suits a protocol.
#pragma once
#include "DevQueryTypes.h"
#include "Parser.h"

class ParserFactory {
 public:
  // A new parser the caller owns; null for the SNMP protocols, which this
  // build does not have yet.
  static Parser* createParser(ProtocolType type);
};
