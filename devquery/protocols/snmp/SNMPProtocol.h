// SNMP version 2c over UDP port 161: walks a table with GetNextRequests, one
// base OID per request, and hands the rows on as text ("oid=value\n"); or
// asks a list of OIDs with one GetRequest.
#pragma once
#include <memory>
#include <string>

#include "Protocol.h"
#include "SNMPDataPacket.h"

class SNMPProtocol : public Protocol {
 public:
  // Takes ownership of the connection; reads the community setting.
  explicit SNMPProtocol(Connection* link);
  ~SNMPProtocol() override;

  // A walk for a command typed SNMP_WALK, else a GET. 0 with the rows (a
  // walk that stopped before the end of its table is marked incomplete on
  // the answer); NO_RESPONSE when nothing was got; -1 for missing parts or
  // an answer that cannot be joined; doOpen's own failure.
  int doRequest(Data* command, Data& response) override;

  // True when at least one row was stored.
  bool snmpWalk(Data* command);
  // True when the GetRequest went out; every answer to it is stored.
  bool snmpGet(Data* command);
  // The first object of a GetResponse with error-status 0 when it lies
  // under base: its OID and its row text.
  bool parseResponse(Data* answer, const std::string& base, std::string& oid, Data& row);

  // The request number of the next message; it runs on across every
  // command of the process.
  static int requestID_;

  static constexpr unsigned char kVersion2c = 1;
  static constexpr int kReadsPerStep = 3;
  // Bounds of what a device can make a walk do.
  static constexpr int kMaxWalkSteps = 2000;
  static constexpr int kMaxIgnoredPerStep = 16;
  static constexpr int kMaxGetAnswers = 16;

 private:
  enum class Step { ROW, END, BROKEN };

  static int nextRequestID();
  bool walkTable(Data* command);
  bool getList(Data* command);
  Step walkStep(const std::string& base, std::string& asked, std::string& row);
  bool readAnswer(int requestNumber, SNMPGetResponse& answer);
  Step judgeAnswer(const SNMPGetResponse& answer, const std::string& base, std::string& asked,
                   std::string& row);
  bool fallbackGet(Data* command, const std::string& base);

  std::string community;
  std::unique_ptr<SNMPDataPacket> codec;
  bool walkIncomplete = false;
};
