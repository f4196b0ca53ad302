// Creates the protocol for a request, with its connection and response
// builder in place.
#pragma once
#include <string>

#include "DevQueryTypes.h"
#include "Protocol.h"

class ProtocolFactory {
 public:
  // A new protocol the caller owns; null when no connection was made.
  static Protocol* CreateProtocol(RequestType type, ExecutionType execution,
                                  const std::string& uri);
};
