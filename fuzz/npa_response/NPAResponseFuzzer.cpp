// Arbitrary device bytes through the NPA exchange, the reassembly and the
// container parsers. The first byte chooses the size of each back-channel
// read (1 to 256), the second the request (RDC, or ROC which takes any
// packet); the rest is what the device sends. A joined answer must be one
// well-formed NPA packet, and nothing may read outside the bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "NPABaseParser.h"
#include "NPAContainerParser.h"
#include "NPAFrame.h"
#include "NPAParser.h"
#include "NPAProtocol.h"
#include "NPAResp.h"
#include "ScriptedConnection.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t piece = size_t{data[0]} + 1;
  bool roc = data[1] & 1;
  std::string device(reinterpret_cast<const char*>(data + 2), size - 2);

  auto* link = new npatest::ScriptedConnection();
  for (size_t at = 0; at < device.size(); at += piece)
    link->reads.push_back(device.substr(at, piece));
  NPAProtocol protocol(link);
  link->setProtocol(&protocol);
  protocol.assignResponseBuilder(new NPAResp());

  const unsigned char rdc[] = {0xA5, 0x00, 0x07, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x00};
  const unsigned char rocBytes[] = {0xA5, 0x00, 0x03, 0x50, 0x01, 0x04};
  Data request = roc ? Data(rocBytes, sizeof rocBytes) : Data(rdc, sizeof rdc);
  request.setHeaderSize(5);
  request.setErrorCheckingByte(roc ? 0 : 4);
  Data answer;
  int result = protocol.doRequest(&request, answer);
  check(result == 0 || result == -1 || result == NO_RESPONSE || result == COMMAND_FAILED);

  NPAParser parser;
  if (result == 0) {
    check(NPABaseParser::CheckForDataValidity(answer.get(), answer.size()));
    check(answer.size() <= npa::kMaxPacketSize);
    check(answer.get()[4] == (roc ? answer.get()[4] : 0xE0));
    parser.parseData(&answer, RDC_COMMAND);
  }
  // The device bytes as a joined answer of their own.
  Data raw(reinterpret_cast<const unsigned char*>(device.data()), static_cast<int>(device.size()));
  parser.parseData(&raw, RDC_COMMAND);
  parser.parseData(&raw, RDC_GENERAL_INFO);
  int duplex = 0;
  int got = parser.getDuplex(duplex);
  check(got == 0 || got == NOT_AVAILABLE);
  check(got == NOT_AVAILABLE || duplex != -1);
  return 0;
}
