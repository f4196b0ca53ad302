// Protocol type -> parser.
#include "ParserFactory.h"

#include "NPAParser.h"
#include "SNMPParser.h"

// Branches on NPA alone, so no type yields a null parser.
Parser* ParserFactory::createParser(ProtocolType type) {
  if (type == NPA_PROTOCOL) return new NPAParser();
  return new SNMPParser();
}
