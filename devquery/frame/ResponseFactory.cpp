// Protocol type -> response builder.
#include "ResponseFactory.h"

#include "NPAResp.h"
#include "SNMPResp.h"

// Tests for NPA alone, as ParserFactory does, so builder and parser match.
Response* ResponseFactory::createResponseBuilder(ProtocolType type) {
  if (type == NPA_PROTOCOL) return new NPAResp();
  return new SNMPResp();
}
