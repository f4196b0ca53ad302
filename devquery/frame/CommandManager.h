// The device requests that answer a request type over a protocol, in the
// order in which they run.
#pragma once
#include <vector>

#include "DevCommand.h"
#include "DevQueryTypes.h"

using CommandList = std::vector<DevCommand*>;

class CommandManager {
 public:
  CommandManager() = default;
  ~CommandManager() = default;
  // New commands the caller deletes (deleteCommands).
  CommandList getCommand(RequestType type, ProtocolType protocol);
};
