// Creates the table parser of a CommandID for the SNMP parser front.
#pragma once
#include "DevQueryTypes.h"

class SNMPParser;
class SNMPParserBase;

class SNMPParserFactory {
 public:
  // A new parser that the caller owns, or null for an id without a table.
  static SNMPParserBase* createParser(CommandID id, SNMPParser* front);
};
