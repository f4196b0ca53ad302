// Request type and protocol -> commands.
#include "CommandManager.h"

#include "RDCCmd.h"
#include "RDCSupply.h"
#include "ROCCmd.h"
#include "SNMPWalkConfigCmd.h"
#include "SNMPWalkSupplyCmd.h"

// Chooses by protocol first and request type second: one SNMP walk for any protocol but NPA,
// otherwise RDCCmd followed by ROCCmd, or RDCSupply alone for REPORT_LEVELS.
CommandList CommandManager::getCommand(RequestType type, ProtocolType protocol) {
  CommandList commands;
  try {
    if (protocol != NPA_PROTOCOL) {
      if (type != REPORT_LEVELS)
        commands.push_back(new SNMPWalkConfigCmd());
      else
        commands.push_back(new SNMPWalkSupplyCmd());
    } else if (type != REPORT_LEVELS) {
      commands.push_back(new RDCCmd());
      commands.push_back(new ROCCmd(type));
    } else {
      commands.push_back(new RDCSupply());
    }
  } catch (...) {
    // When building a command throws, the caller gets an empty list instead of the exception.
    for (DevCommand* command : commands) delete command;
    commands.clear();
  }
  return commands;
}
