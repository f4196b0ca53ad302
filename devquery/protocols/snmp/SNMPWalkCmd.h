// What the two SNMP walk requests share: a table from CommandID to the base
// OID of one walked table, walked in ascending CommandID order, each answer
// handed to the parser under its CommandID.
#pragma once
#include <map>
#include <string>

#include "DevCommand.h"

class SNMPWalkCmd : public DevCommand {
 public:
  ~SNMPWalkCmd() override;

  // The base OID of id as a new command typed SNMP_WALK (owned here); for
  // an id outside the table, the command built before (null at first).
  Data* getCommand(int id) override;
  // Walks every table; a walk that failed leaves its table out of the
  // parser. The result of the last table; -1 for null arguments.
  int Execute(Protocol* protocol, Parser* parser) override;

  const std::map<int, std::string>& getBaseOIDs() const { return baseOIDs; }

 protected:
  // className and failedWhat name the command in its trace.
  SNMPWalkCmd(CommandID id, std::map<int, std::string> oids, const char* className,
              const char* failedWhat);

  std::map<int, std::string> baseOIDs;

 private:
  const char* className;
  const char* failedWhat;
};
