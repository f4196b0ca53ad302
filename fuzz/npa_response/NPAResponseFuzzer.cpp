// Arbitrary device bytes through the NPA exchange, the reassembly, every
// sub-parser of the NPA parser and the mapping to report lines. The first
// byte chooses the size of each back-channel read (1 to 256), the second
// the request (0 RDC, 1 ROC which takes any packet, 2 supplies); the rest
// is what the device sends. A joined answer must be one well-formed NPA
// packet, nothing may read outside the bytes, every getter answers 0 or
// NOT_AVAILABLE, and no report value can hold a control character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "NPABaseParser.h"
#include "NPAContainerParser.h"
#include "NPAFrame.h"
#include "NPAParser.h"
#include "NPAProtocol.h"
#include "NPAResp.h"
#include "PPDParser.h"
#include "ScriptedConnection.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

bool answered(int result) {
  return result == 0 || result == NOT_AVAILABLE;
}

bool keysWithin(const OptionMap& map, int low, int high) {
  for (const auto& entry : map)
    if (entry.first < low || entry.first > high) return false;
  return true;
}

// What the parser learnt, through its getters and the writer's mapping.
void checkResults(NPAParser& parser) {
  OptionMap trays, bins, finishers;
  SupplyList supplies;
  int duplex = 0, flash = 0;
  check(answered(parser.getTrays(trays)));
  for (const auto& tray : trays)
    check(tray.first == 0 || (tray.first >= 1 && tray.first <= 5) ||
          (tray.first >= 128 && tray.first <= 132));
  check(answered(parser.getBins(bins)) && keysWithin(bins, 0, 16));
  check(answered(parser.getFinishers(finishers)) && keysWithin(finishers, 1, 4));
  check(answered(parser.getDuplex(duplex)));
  check(answered(parser.getFLash(flash)) && (flash == 0 || flash == 1));
  check(answered(parser.getSupplyInfo(supplies)));
  for (const supplyInfo_* s : supplies) check(s && s->name.size() <= 65535);
  PPDParser mapping;
  for (RequestType type : {AUTO_CONFIGURE, REPORT_LEVELS}) {
    KeyValueMap out;
    mapping.createData(type, &parser, out);
    for (const auto& pair : out)
      for (char c : pair.second) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t piece = size_t{data[0]} + 1;
  int choice = data[1] % 3;
  bool roc = choice == 1;
  std::string device(reinterpret_cast<const char*>(data + 2), size - 2);

  auto* link = new npatest::ScriptedConnection();
  for (size_t at = 0; at < device.size(); at += piece)
    link->reads.push_back(device.substr(at, piece));
  NPAProtocol protocol(link);
  link->setProtocol(&protocol);
  protocol.assignResponseBuilder(new NPAResp());

  const unsigned char rdc[] = {0xA5, 0x00, 0x07, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x00};
  const unsigned char rocBytes[] = {0xA5, 0x00, 0x03, 0x50, 0x01, 0x04};
  const unsigned char supplyBytes[] = {0xA5, 0x00, 0x08, 0x50, 0xE0, 0x21,
                                       0x01, 0x00, 0x00, 0x01, 0x08};
  const CommandID commands[] = {RDC_COMMAND, ROC_COMMAND, SUPPLY_COMMAND};
  Data request = roc           ? Data(rocBytes, sizeof rocBytes)
                 : choice == 2 ? Data(supplyBytes, sizeof supplyBytes)
                               : Data(rdc, sizeof rdc);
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
    parser.parseData(&answer, commands[choice]);
  }
  checkResults(parser);
  // The device bytes as a joined answer of their own, for every command.
  Data raw(reinterpret_cast<const unsigned char*>(device.data()), static_cast<int>(device.size()));
  for (CommandID id : {RDC_COMMAND, ROC_COMMAND, SUPPLY_COMMAND, RDC_GENERAL_INFO})
    parser.parseData(&raw, id);
  checkResults(parser);
  int duplex = 0;
  check(parser.getDuplex(duplex) == NOT_AVAILABLE || duplex != -1);
  return 0;
}
