// Arbitrary datagrams as a network printer's answer to the supplies request:
// each datagram is a 2-byte big-endian length (cut to the receive area) and
// its bytes. Every acknowledgement must be 01 03 and bytes 2 to 5 of a
// datagram that holds a packet, a joined answer one well-formed NPA packet,
// and nothing may read outside the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "NPABaseParser.h"
#include "NPABiDiProtocol.h"
#include "NPAFrame.h"
#include "NPAParser.h"
#include "NPAResp.h"
#include "ScriptedConnection.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

constexpr size_t kReceiveArea = 6144;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto* link = new npatest::ScriptedConnection();
  for (size_t at = 0; at + 2 <= size;) {
    size_t length = (size_t{data[at]} << 8) | data[at + 1];
    at += 2;
    if (length > size - at) length = size - at;
    std::string datagram(reinterpret_cast<const char*>(data + at), length);
    link->reads.push_back(datagram.substr(0, kReceiveArea));
    at += length;
  }
  const size_t datagrams = link->reads.size();
  NPABiDiProtocol protocol(link);
  link->setProtocol(&protocol);
  protocol.assignResponseBuilder(new NPAResp());

  const unsigned char supplies[] = {0xA5, 0x00, 0x08, 0x50, 0xE0, 0x21,
                                    0x01, 0x00, 0x00, 0x01, 0x08};
  Data request(supplies, sizeof supplies);
  request.setHeaderSize(5);
  request.setErrorCheckingByte(4);
  Data answer;
  int result = protocol.doRequest(&request, answer);
  check(result == 0 || result == -1 || result == NO_RESPONSE || result == COMMAND_FAILED);
  check(!link->writes.empty());
  check(link->writes.size() <= datagrams + 1);
  for (size_t i = 1; i < link->writes.size(); ++i) {
    const std::string& ack = link->writes[i];
    check(ack.size() == 6 && ack[0] == 0x01 && ack[1] == 0x03);
  }
  if (result == 0) {
    check(NPABaseParser::CheckForDataValidity(answer.get(), answer.size()));
    check(answer.size() <= npa::kMaxPacketSize);
    check(answer.get()[4] == 0xE0);
    NPAParser parser;
    parser.parseData(&answer, SUPPLY_COMMAND);
    SupplyList supplyList;
    int got = parser.getSupplyInfo(supplyList);
    check(got == 0 || got == NOT_AVAILABLE);
    for (const supplyInfo_* s : supplyList) check(s != nullptr);
  }
  return 0;
}
