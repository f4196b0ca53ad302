// Names of inputs, outputs and media paths, two inventory columns and the
// first storage descriptions.
#include "SNMPConfigCmd.h"

#include <new>

namespace {

void addInstances(std::list<std::string>& oids, const std::string& column, int first, int last) {
  for (int n = first; n <= last; ++n) oids.push_back(column + "." + std::to_string(n));
}

}  // namespace

// The ranges add up to 8 + 13 + 20 + 20 + 2 + 3 = 66 OIDs in one request.
SNMPConfigCmd::SNMPConfigCmd() : DevCommand(SNMP_CONFIG_GET) {
  addInstances(oids, ".1.3.6.1.2.1.43.8.2.1.13.1", 1, 8);
  addInstances(oids, ".1.3.6.1.2.1.43.9.2.1.7.1", 1, 13);
  addInstances(oids, ".1.3.6.1.4.1.32473.1.6.3.1.1.9.1", 1, 20);
  addInstances(oids, ".1.3.6.1.4.1.32473.2.100.6.3.1.1.9.1", 1, 20);
  addInstances(oids, ".1.3.6.1.2.1.43.13.4.1.10.1", 1, 2);
  addInstances(oids, ".1.3.6.1.2.1.25.2.3.1.3", 1, 3);
}

SNMPConfigCmd::~SNMPConfigCmd() = default;

// The returned pointer is valid until the next call or the end of this object. After a failed
// allocation the old command is dropped too.
Data* SNMPConfigCmd::getCommand(int) {
  try {
    std::string text;
    for (const std::string& oid : oids) text += oid + "\n";
    command.reset(new Data(text));
  } catch (const std::bad_alloc&) {
    command.reset();
    return nullptr;
  }
  command->setCommandDataType(SNMP_GET_LIST);
  return command.get();
}
