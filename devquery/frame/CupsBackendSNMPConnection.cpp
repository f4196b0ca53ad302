// SNMP walks that the CUPS backend runs for the filter.
#include "CupsBackendSNMPConnection.h"

#include <cups/sidechannel.h>

#include <cstring>

#include "Data.h"
#include "Logger.h"
#include "Protocol.h"

// Performs the whole walk inside doWrite: libcups calls the static callback for each value, which
// passes it through putSnmpResponse to the protocol before doWrite returns. So doRead has nothing
// to fetch and leaves its argument alone. The protocol must be set before the walk, or the answers
// are dropped.
CupsBackendSNMPConnection::~CupsBackendSNMPConnection() = default;

int CupsBackendSNMPConnection::doOpen() {
  return 0;
}

int CupsBackendSNMPConnection::doClose() {
  return 0;
}

int CupsBackendSNMPConnection::doRead(Data&) {
  return 0;
}

int CupsBackendSNMPConnection::doWrite(Data* request) {
  Logger log("CupsBackendSNMPConnection", "doWrite");
  if (!request || request->size() <= 0 || !request->get()) return -1;
  const char* text = reinterpret_cast<const char*>(request->get());
  // The request may or may not end in a zero byte; the OID stops at the first one, or at the
  // request's size.
  const void* nul = std::memchr(text, '\0', static_cast<size_t>(request->size()));
  std::string oid(text, nul ? static_cast<const char*>(nul) - text : request->size());
  log.Log("SNMPWalk for OID = [%s], TimeoutVal[%f]", oid.c_str(), timeoutVal);
  cups_sc_status_t status =
      cupsSideChannelSNMPWalk(oid.c_str(), timeoutVal, &CupsBackendSNMWalkCB, this);
  if (status == CUPS_SC_STATUS_OK) {
    log.Log("SUCCESS cupsSideChannelSNMPWalk. [cups_sc_status_t = %d]", status);
    return 0;
  }
  log.Log("ERROR cupsSideChannelSNMPWalk. [cups_sc_status_t = %d]", status);
  return -1;
}

void CupsBackendSNMPConnection::putSnmpResponse(const std::string& oid, const std::string& value) {
  if (oid.empty() || value.empty() || !protocol) return;
  Data answer(oid + "=" + value + "\n");
  // The answer lives only for the length of this call.
  protocol->acceptResponse(&answer);
}

void CupsBackendSNMPConnection::CupsBackendSNMWalkCB(const char* oid, const char* data, int length,
                                                     void* context) {
  auto* link = static_cast<CupsBackendSNMPConnection*>(context);
  if (!link || !oid || !data || length <= 0) return;
  // An exception must not travel through the C library that called; the answer is dropped instead.
  try {
    link->putSnmpResponse(oid, std::string(data, static_cast<size_t>(length)));
  } catch (...) {
  }
}
