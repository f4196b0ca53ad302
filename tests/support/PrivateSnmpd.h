// net-snmp's agent for one test: snmpd on ADDRESS:161 with a configuration
// of the test's own (its agentaddress and rocommunity, then the objects
// file of a simulated printer), its persistent folder under the test's
// temporary folder, the host's storage table switched off; and net-snmp's
// client tools against it as the independent reading. The fixed port needs
// a network namespace of the test's own (enterPrivateNetNamespace).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace testsupport {

class PrivateSnmpd {
 public:
  // objects: text of snmpd.conf lines ("override OID TYPE VALUE", ...).
  PrivateSnmpd(const TempDir& dir, std::string address, std::string community, std::string objects);
  ~PrivateSnmpd();
  PrivateSnmpd(const PrivateSnmpd&) = delete;
  PrivateSnmpd& operator=(const PrivateSnmpd&) = delete;

  // Starts snmpd and waits until it answers; false with the reason.
  bool start(std::string& error);
  // Ends snmpd by its process id; also done by the destructor.
  void stop();

  // snmpwalk -v2c -On of the subtree, one "OID=value" line each, values as
  // the device query would read them (numbers in decimal, strings as their
  // bytes up to a zero byte, OIDs dotted); false when a value has a type
  // that is not read or the walk failed.
  bool walk(const std::string& oid, std::string& rows, std::string& error) const;
  // snmpget -v2c of one object's value as net-snmp prints it alone (-Oqv).
  std::string get(const std::string& oid) const;
  // snmpInASNParseErrs: the messages the agent could not decode.
  std::string parseErrors() const { return get(".1.3.6.1.2.1.11.6.0"); }
  // The agent's own log (-Lo): one "Connection from" line per request.
  std::string log() const;

  const std::string& address() const { return address_; }

 private:
  ProcessResult client(const std::string& tool, std::vector<std::string> args) const;
  std::map<std::string, std::string> env() const;

  std::string root_;
  std::string address_;
  std::string community_;
  std::string objects_;
  int pid_ = -1;
};

}  // namespace testsupport
