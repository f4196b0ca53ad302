// Creates the response builder that suits a protocol.
#pragma once
#include "DevQueryTypes.h"
#include "Response.h"

class ResponseFactory {
 public:
  // A new builder for the protocol to own; null for the SNMP protocols,
  // which this build does not have yet.
  static Response* createResponseBuilder(ProtocolType type);
};
