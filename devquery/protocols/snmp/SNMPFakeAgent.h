// A small SNMP agent for the protocol and request tests: it reads the
// GetRequests and GetNextRequests this system sends and answers from an
// ordered table of objects, as a real agent would; tests make it misbehave
// (drop, delay, repeat, reorder, garble) through a hook.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Connection.h"
#include "DevQueryTypes.h"
#include "SNMPTestMessages.h"

namespace snmptest {

struct Request {
  unsigned char pduType = 0;
  Bytes requestID;  // content of the request-id INTEGER
  std::string community;
  std::vector<std::string> oids;
};

// A request as this system encodes it; false for anything else.
inline bool decodeRequest(const Bytes& message, Request& request) {
  SNMPBerCursor cursor{message.data(), message.data() + message.size()};
  SNMPBerCursor body, version, community, pdu, id, list;
  unsigned char tag = 0;
  if (!SNMPDataPacket::readElement(cursor, tag, body) || tag != SNMPDataPacket::kSequence)
    return false;
  if (!SNMPDataPacket::readElement(body, tag, version) || tag != SNMPDataPacket::kInteger)
    return false;
  if (!SNMPDataPacket::readElement(body, tag, community) || tag != SNMPDataPacket::kOctetString)
    return false;
  request.community.assign(community.pos, community.end);
  if (!SNMPDataPacket::readElement(body, request.pduType, pdu)) return false;
  if (!SNMPDataPacket::readElement(pdu, tag, id) || tag != SNMPDataPacket::kInteger) return false;
  request.requestID.assign(id.pos, id.end);
  SNMPBerCursor skip;
  if (!SNMPDataPacket::readElement(pdu, tag, skip) || !SNMPDataPacket::readElement(pdu, tag, skip))
    return false;
  if (!SNMPDataPacket::readElement(pdu, tag, list) || tag != SNMPDataPacket::kSequence)
    return false;
  SNMPDataPacket codec;
  while (list.left() > 0) {
    SNMPBerCursor varbind;
    std::string name;
    if (!SNMPDataPacket::readElement(list, tag, varbind) || !codec.parseOID(varbind, name))
      return false;
    request.oids.push_back(name);
  }
  return true;
}

struct OIDOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    return compareSNMPOIDs(a, b) < 0;
  }
};

// OID -> the value element the agent answers with.
using Mib = std::map<std::string, Bytes, OIDOrder>;

inline Bytes counter32(const Bytes& content) {
  return element(SNMPDataPacket::kCounter32, content);
}
inline Bytes objectID(const std::string& text) {
  return oid(text);
}
inline Bytes exception(unsigned char tag) {
  return Bytes{tag, 0x00};
}

// The correct answer to a request: GetNext gives the next object
// (endOfMibView past the end), Get the object itself (noSuchObject when
// the agent has none).
inline Bytes agentAnswer(const Mib& mib, const Request& request) {
  std::vector<Bytes> varbinds;
  for (const std::string& asked : request.oids) {
    if (request.pduType == SNMPDataPacket::kGetNextRequest) {
      auto next = mib.upper_bound(asked);
      varbinds.push_back(next == mib.end()
                             ? varbind(asked, exception(SNMPDataPacket::kEndOfMibView))
                             : varbind(next->first, next->second));
    } else {
      auto it = mib.find(asked);
      varbinds.push_back(
          varbind(asked, it == mib.end() ? exception(SNMPDataPacket::kNoSuchObject) : it->second));
    }
  }
  return getResponse(varbinds, request.requestID, 0, request.community);
}

// The datagrams that reach the protocol after one request: std::nullopt is
// a read that times out. The hook gets the request number (from 0), the
// request and the correct answer, and fills the reads.
using Reads = std::deque<std::optional<Bytes>>;
using Behaviour = std::function<void(int number, const Request&, const Bytes& answer, Reads&)>;

inline void answerCorrectly(int, const Request&, const Bytes& answer, Reads& reads) {
  reads.push_back(answer);
}

// The agent behind a Connection, in-process: a read with nothing queued
// times out at once.
class AgentConnection : public Connection {
 public:
  Mib mib;
  Behaviour behaviour = answerCorrectly;
  std::vector<Request> requests;  // as decoded, in order sent
  std::vector<Bytes> sent;        // the raw messages
  int opens = 0, closes = 0, readCalls = 0;
  int openResult = 0;
  bool failWrites = false;

  int doOpen() override {
    ++opens;
    return openResult;
  }
  int doClose() override {
    ++closes;
    return 0;
  }
  int doWrite(Data* data) override {
    if (failWrites) return -1;
    Bytes message = bytesOf(*data);
    sent.push_back(message);
    Request request;
    if (!decodeRequest(message, request)) return 0;
    requests.push_back(request);
    behaviour(static_cast<int>(requests.size()) - 1, request, agentAnswer(mib, request), reads);
    return 0;
  }
  int doRead(Data& data) override {
    ++readCalls;
    if (reads.empty()) return -1;
    std::optional<Bytes> next = reads.front();
    reads.pop_front();
    if (!next) return -1;
    data.assign(next->data(), static_cast<int>(next->size()));
    return 0;
  }

 private:
  Reads reads;
};

}  // namespace snmptest
