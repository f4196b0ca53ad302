// Creates the response builder that suits a protocol.
#pragma once
#include "DevQueryTypes.h"
#include "Response.h"

class ResponseFactory {
 public:
  // A new builder for the protocol to own: NPAResp for NPA, SNMPResp for
  // any other protocol.
  static Response* createResponseBuilder(ProtocolType type);
};
