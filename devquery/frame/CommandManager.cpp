// Request type and protocol -> commands.
#include "CommandManager.h"

#include "RDCCmd.h"
#include "RDCSupply.h"
#include "ROCCmd.h"

CommandList CommandManager::getCommand(RequestType type, ProtocolType protocol) {
  CommandList commands;
  if (protocol != NPA_PROTOCOL) return commands;
  try {
    if (type != REPORT_LEVELS) {
      commands.push_back(new RDCCmd());
      commands.push_back(new ROCCmd(type));
    } else {
      commands.push_back(new RDCSupply());
    }
  } catch (...) {
    for (DevCommand* command : commands) delete command;
    commands.clear();
  }
  return commands;
}
