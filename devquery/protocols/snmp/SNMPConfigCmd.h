// The GET-list form of AutoConfigure over SNMP: one GetRequest for a fixed
// list of instance OIDs, read by SNMPGetParser. Nothing creates it.
#pragma once
#include <list>
#include <string>

#include "DevCommand.h"

class SNMPConfigCmd : public DevCommand {
 public:
  SNMPConfigCmd();
  ~SNMPConfigCmd() override;

  // Every OID of the list followed by a line feed, as a new command typed
  // SNMP_GET_LIST (owned here). The key is not used.
  Data* getCommand(int key) override;

  const std::list<std::string>& getOIDs() const { return oids; }

 private:
  std::list<std::string> oids;
};
