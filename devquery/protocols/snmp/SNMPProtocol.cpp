// The SNMP exchange. A walk ends at the first answer that leaves the
// subtree or holds no value of a type that is read (an exception value such
// as endOfMibView: the end of the table), and early at a time-out, an
// error, an OID that does not increase or the step bound; an early end is
// marked on the answer so the parser leaves that table out.
#include "SNMPProtocol.h"

#include <climits>
#include <new>

#include "Data.h"
#include "Logger.h"
#include "SNMPCommunity.h"
#include "SNMPResp.h"
#include "SNMPWalkRows.h"

int SNMPProtocol::requestID_ = 1;

namespace {

// SNMPv1 agents end a GetNext walk with noSuchName instead of endOfMibView.
constexpr int64_t kNoSuchName = 2;

std::string baseOIDOf(const Data* command) {
  if (!command || !command->get() || command->size() <= 0) return std::string();
  std::string text(reinterpret_cast<const char*>(command->get()),
                   static_cast<size_t>(command->size()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
  return text;
}

// The stored object with the smallest OID text, as a GetResponse decoded
// into a map of OID text to value would give it.
const SNMPVarBind* firstObject(const SNMPGetResponse& answer) {
  const SNMPVarBind* first = nullptr;
  for (const SNMPVarBind& varbind : answer.varbinds)
    if (varbind.stored && (!first || varbind.oid < first->oid)) first = &varbind;
  return first;
}

// The base itself or an OID that extends it by whole sub-identifiers: the
// rows of printer 10 (".43.9.2.1.7.10.1") are not rows of printer 1
// (".43.9.2.1.7.1").
bool underBase(const std::string& oid, const std::string& base) {
  if (base.empty() || oid.compare(0, base.size(), base) != 0) return false;
  return oid.size() == base.size() || oid[base.size()] == '.';
}

}  // namespace

SNMPProtocol::SNMPProtocol(Connection* link)
    : Protocol(link), community(getSNMPCommunity()), codec(new SNMPDataPacket()) {
  protocolType = SNMP_PROTOCOL;
  protocolPort = 161;
}

SNMPProtocol::~SNMPProtocol() = default;

int SNMPProtocol::nextRequestID() {
  int number = requestID_;
  requestID_ = requestID_ < INT_MAX ? requestID_ + 1 : 1;
  return number;
}

int SNMPProtocol::doRequest(Data* command, Data& response) {
  Logger log("SNMPProtocol", "doRequest");
  if (!connection || !command || !responseBuilder) return -1;
  // Rows of an earlier exchange that could not be joined must not mix in.
  responseBuilder->crearResponse();
  walkIncomplete = false;
  int opened = connection->doOpen();
  if (opened != 0) return opened;
  bool got = command->getCommandDataType() == SNMP_WALK ? snmpWalk(command) : snmpGet(command);
  connection->doClose();
  if (!got) {
    responseBuilder->crearResponse();
    return NO_RESPONSE;
  }
  int result = responseBuilder->repackResponse(response, 0);
  if (result == 0 && walkIncomplete) markSNMPWalkIncomplete(response);
  return result;
}

bool SNMPProtocol::snmpWalk(Data* command) {
  try {
    return walkTable(command);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool SNMPProtocol::snmpGet(Data* command) {
  try {
    return getList(command);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool SNMPProtocol::walkTable(Data* command) {
  Logger log("SNMPProtocol", "snmpWalk");
  walkIncomplete = false;
  const std::string base = baseOIDOf(command);
  log.Log("SNMP Walk Base MIB %s", base.c_str());
  if (base.empty()) return false;
  std::string asked = base;
  int rows = 0;
  long storedBytes = 0;
  Step step = Step::BROKEN;
  for (int steps = 0; steps < kMaxWalkSteps; ++steps) {
    std::string row;
    step = walkStep(base, asked, row);
    if (step != Step::ROW) break;
    storedBytes += static_cast<long>(row.size());
    if (storedBytes > SNMPResp::kMaxAnswerBytes) {
      log.Log("%s", "SNMP walk answer too large");
      step = Step::BROKEN;
      break;
    }
    Data stored(row);
    responseBuilder->addData(rows++, &stored);
  }
  if (step == Step::ROW) log.Log("SNMP walk stopped after %d steps", kMaxWalkSteps);
  if (rows == 0) return fallbackGet(command, base);
  walkIncomplete = step != Step::END;
  return true;
}

SNMPProtocol::Step SNMPProtocol::walkStep(const std::string& base, std::string& asked,
                                          std::string& row) {
  Logger log("SNMPProtocol", "walkStep");
  Data oid(asked);
  Data message;
  const int number = nextRequestID();
  if (codec->getSNMPGetNextMessage(number, kVersion2c, community, &oid, message) == 0)
    return Step::BROKEN;
  int sent = connection->doWrite(&message);
  log.Log("SNMP walk Send command. Return value =%d", sent);
  if (sent != 0) return Step::BROKEN;
  SNMPGetResponse answer;
  if (!readAnswer(number, answer)) {
    log.Log("%s", "SNMP walk: no answer");
    return Step::BROKEN;
  }
  return judgeAnswer(answer, base, asked, row);
}

// Up to three reads for one answer. A datagram that is no GetResponse to
// this request (a late answer to an earlier one, a stray packet) is passed
// over without using up a read, up to a bound.
bool SNMPProtocol::readAnswer(int requestNumber, SNMPGetResponse& answer) {
  Logger log("SNMPProtocol", "readAnswer");
  int failed = 0, ignored = 0;
  while (failed < kReadsPerStep && ignored < kMaxIgnoredPerStep) {
    Data datagram;
    if (connection->doRead(datagram) != 0) {
      ++failed;
      continue;
    }
    if (codec->decodeGetResponse(&datagram, answer) &&
        SNMPDataPacket::answersRequest(answer, requestNumber))
      return true;
    ++ignored;
    log.Log("Datagram ignored: no answer to request %d", requestNumber & 0xFF);
  }
  return false;
}

SNMPProtocol::Step SNMPProtocol::judgeAnswer(const SNMPGetResponse& answer, const std::string& base,
                                             std::string& asked, std::string& row) {
  Logger log("SNMPProtocol", "judgeAnswer");
  if (answer.errorStatus != 0) {
    log.Log("SNMP error status %lld", static_cast<long long>(answer.errorStatus));
    return answer.errorStatus == kNoSuchName ? Step::END : Step::BROKEN;
  }
  const SNMPVarBind* first = firstObject(answer);
  if (!first) {
    // An exception value (endOfMibView) or a type that is not read: the
    // table goes no further for this walk, and what came stands.
    log.Log("%s", "SNMP answer without a value that is read");
    return Step::END;
  }
  if (!underBase(first->oid, base)) return Step::END;
  if (compareSNMPOIDs(asked, first->oid) >= 0) {
    log.Log("SNMP walk: %s does not follow the OID asked for", first->oid.c_str());
    return Step::BROKEN;
  }
  row = makeSNMPWalkRow(first->oid, first->value);
  asked = first->oid;
  return Step::ROW;
}

// For devices that answer no GetNextRequest under the base OID: one GET of
// it; its row counts as the whole table.
bool SNMPProtocol::fallbackGet(Data* command, const std::string& base) {
  Logger log("SNMPProtocol", "fallbackGet");
  walkIncomplete = false;
  if (!getList(command)) return false;
  Data joined;
  if (responseBuilder->repackResponse(joined, 0) != 0) return false;
  std::string oid;
  Data row;
  if (!parseResponse(&joined, base, oid, row)) return false;
  responseBuilder->addData(0, &row);
  return true;
}

bool SNMPProtocol::getList(Data* command) {
  Logger log("SNMPProtocol", "snmpGet");
  Data message;
  const int number = nextRequestID();
  if (codec->getSNMPGetMessage(number, kVersion2c, community, command, message) == 0) return false;
  log.Log("%s", "SNMP Packet buffer");
  SNMPDataPacket::dumpMasked(log, message, community);
  int sent = connection->doWrite(&message);
  log.Log("Send command. Return value =%d", sent);
  if (sent != 0) return false;
  // Read until the link has nothing more: the last read waits out the
  // time-out.
  int stored = 0;
  for (int reads = 0; reads < kMaxGetAnswers + kMaxIgnoredPerStep; ++reads) {
    Data datagram;
    if (connection->doRead(datagram) != 0) break;
    log.Log("%s", "Received buffer");
    SNMPDataPacket::dumpMasked(log, datagram, community);
    SNMPGetResponse answer;
    if (!codec->decodeGetResponse(&datagram, answer) ||
        !SNMPDataPacket::answersRequest(answer, number)) {
      log.Log("Datagram ignored: no answer to request %d", number & 0xFF);
      continue;
    }
    responseBuilder->addData(stored++, &datagram);
    if (stored >= kMaxGetAnswers) break;
  }
  return true;
}

bool SNMPProtocol::parseResponse(Data* answer, const std::string& base, std::string& oid,
                                 Data& row) {
  Logger log("SNMPProtocol", "parseResponse");
  SNMPGetResponse decoded;
  if (!answer || answer->size() <= 0) return false;
  if (!codec->decodeGetResponse(answer, decoded) || decoded.errorStatus != 0) return false;
  const SNMPVarBind* first = firstObject(decoded);
  if (!first || !underBase(first->oid, base)) return false;
  try {
    row = Data(makeSNMPWalkRow(first->oid, first->value));
    oid = first->oid;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
