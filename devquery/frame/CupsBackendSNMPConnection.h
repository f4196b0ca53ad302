// SNMP walks through the CUPS side channel, each answer handed to the
// protocol as "oid=value\n". No factory creates this link.
#pragma once
#include <string>

#include "Connection.h"

class CupsBackendSNMPConnection : public Connection {
 public:
  CupsBackendSNMPConnection() = default;
  ~CupsBackendSNMPConnection() override;

  int doOpen() override;
  int doClose() override;
  // Walks the OID text that the request holds; 0 when the backend answered.
  int doWrite(Data* request) override;
  int doRead(Data& response) override;

  // Nothing for an empty OID or value.
  void putSnmpResponse(const std::string& oid, const std::string& value);
  static void CupsBackendSNMWalkCB(const char* oid, const char* data, int length, void* context);
};
