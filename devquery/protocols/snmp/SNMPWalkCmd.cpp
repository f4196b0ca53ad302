// The walk of a request's tables, one doRequest per base OID.
#include "SNMPWalkCmd.h"

#include <new>
#include <utility>

#include "Logger.h"
#include "Parser.h"
#include "Protocol.h"

// Walks a fixed set of tables through a Protocol and hands each successful answer to a Parser.
// Execute goes through baseOIDs and has getCommand build each request; the command and response
// members are replaced from table to table.
SNMPWalkCmd::SNMPWalkCmd(CommandID id, std::map<int, std::string> oids, const char* name,
                         const char* what)
    : DevCommand(id), baseOIDs(std::move(oids)), className(name), failedWhat(what) {}

SNMPWalkCmd::~SNMPWalkCmd() = default;

Data* SNMPWalkCmd::getCommand(int id) {
  auto it = baseOIDs.find(id);
  if (it == baseOIDs.end()) return command.get();
  try {
    command.reset(new Data(it->second));
  } catch (const std::bad_alloc&) {
    // A throwing allocation leaves the previous command in place, so it is dropped here; otherwise
    // a later call with an unknown id would return the wrong table's request.
    command.reset();
    return nullptr;
  }
  command->setCommandDataType(SNMP_WALK);
  return command.get();
}

int SNMPWalkCmd::Execute(Protocol* protocol, Parser* parser) {
  Logger log(className, "Execute");
  if (!protocol || !parser) return -1;
  int result = -1;
  for (const auto& table : baseOIDs) {
    try {
      response.reset(new Data());
      result = protocol->doRequest(getCommand(table.first), *response);
      if (result != 0) {
        log.Log("FAIL : To get SNMP Information for %s [%d]", failedWhat, table.first);
        // The failure code survives only if this is the last table; the next pass overwrites
        // result.
        continue;
      }
      result = parser->parseData(response.get(), static_cast<CommandID>(table.first));
    } catch (const std::bad_alloc&) {
      result = -1;
    }
  }
  return result;
}
