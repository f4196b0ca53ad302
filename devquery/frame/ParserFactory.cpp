// Protocol type -> parser.
#include "ParserFactory.h"

#include "NPAParser.h"

Parser* ParserFactory::createParser(ProtocolType type) {
  if (type == NPA_PROTOCOL) return new NPAParser();
  return nullptr;
}
