// The side-channel exchange: the connection's doWrite runs the walk and
// calls back for every object before it returns.
#include "CUPSSNMPProtocol.h"

#include <string>

#include "Data.h"
#include "Logger.h"

CUPSSNMPProtocol::CUPSSNMPProtocol(Connection* link) : Protocol(link) {
  protocolType = CUPS_SNMP_PROTOCOL;
}

CUPSSNMPProtocol::~CUPSSNMPProtocol() = default;

int CUPSSNMPProtocol::doRequest(Data* command, Data& response) {
  Logger log("CUPSSNMPProtocol", "doRequest");
  if (!connection || !command || !responseBuilder) return -1;
  // Each request counts its own answers from 0.
  responseBuilder->crearResponse();
  answered = false;
  answers = 0;
  int opened = connection->doOpen();
  if (opened != 0) return opened;
  std::string text;
  if (command->get() && command->size() > 0)
    text.assign(reinterpret_cast<const char*>(command->get()),
                static_cast<size_t>(command->size()));
  log.Log("SNMP Command %s", text.c_str());
  log.Log("%s", "Command buffer");
  log.LogData(command->get(), command->size());
  int sent = connection->doWrite(command);
  log.Log("Send command. Return value =%d", sent);
  connection->doClose();
  if (!answered) return NO_RESPONSE;
  return responseBuilder->repackResponse(response, 0);
}

int CUPSSNMPProtocol::acceptResponse(Data* data) {
  answered = true;
  if (responseBuilder) responseBuilder->addData(answers++, data);
  return 0;
}
