// SNMP through the CUPS side channel: the connection runs the walk in the
// backend and hands each object back through acceptResponse. Nothing
// creates it.
#pragma once
#include "Protocol.h"

class CUPSSNMPProtocol : public Protocol {
 public:
  // Takes ownership of the connection.
  explicit CUPSSNMPProtocol(Connection* link);
  ~CUPSSNMPProtocol() override;

  // 0 with the handed-back objects joined; NO_RESPONSE when none came; -1
  // for missing parts or an answer that cannot be joined; doOpen's own
  // failure.
  int doRequest(Data* command, Data& response) override;
  // Stores one handed-back answer; 0.
  int acceptResponse(Data* data) override;

 private:
  bool answered = false;
  int answers = 0;
};
