// Arbitrary bytes from an agent. The first byte picks their use: a
// GetResponse datagram for the decoder; the walked rows of every table,
// separated by 0xFF bytes, for the table parsers; or the GET-list answer.
// Decoded OIDs must be dotted numbers that encode back to themselves,
// report values must stay on their line, supply names must be clean.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Data.h"
#include "PPDParser.h"
#include "SNMPDataPacket.h"
#include "SNMPParser.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

bool dottedNumbers(const std::string& oid) {
  return oid.size() > 1 && oid[0] == '.' &&
         oid.find_first_not_of(".0123456789") == std::string::npos &&
         oid.find("..") == std::string::npos && oid.back() != '.';
}

void decodeDatagram(const std::string& bytes) {
  SNMPDataPacket packet;
  Data message(bytes);
  SNMPGetResponse response;
  if (packet.decodeGetResponse(&message, response)) {
    for (const SNMPVarBind& v : response.varbinds) {
      check(dottedNumbers(v.oid));
      if (v.oid.compare(0, 5, ".1.3.") != 0) continue;
      std::vector<unsigned char> element;
      check(packet.addOID(element, v.oid) > 0);
      SNMPBerCursor cursor{element.data(), element.data() + element.size()};
      std::string back;
      check(packet.parseOID(cursor, back) && back == v.oid);
    }
  }
  std::map<std::string, std::string> values;
  packet.parsePDUGetResponse(&message, values);
  std::vector<unsigned char> masked =
      SNMPDataPacket::maskCommunity(message.get(), message.size(), "varnok");
  check(std::string(masked.begin(), masked.end()).find("varnok") == std::string::npos);
}

void report(SNMPParser& front) {
  PPDParser mapping;
  for (RequestType type : {AUTO_CONFIGURE, REPORT_LEVELS}) {
    KeyValueMap pairs;
    mapping.createData(type, &front, pairs);
    for (const auto& pair : pairs) check(pair.second.find('\n') == std::string::npos);
  }
  SupplyList supplies;
  front.getSupplyInfo(supplies);
  for (const supplyInfo_* s : supplies) {
    check(s->name.size() <= 64);
    for (char c : s->name)
      check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '"' && c != '\'' &&
            c != ',' && c != '\\');
  }
}

void parseTables(const std::string& bytes) {
  SNMPParser front;
  int id = PRT_MARKER_SUPPLIES;
  size_t start = 0;
  while (start <= bytes.size() && id <= HR_STORAGE) {
    size_t stop = bytes.find('\xFF', start);
    if (stop == std::string::npos) stop = bytes.size();
    Data walk(bytes.substr(start, stop - start));
    front.parseData(&walk, static_cast<CommandID>(id++));
    start = stop + 1;
  }
  report(front);
}

void parseGetList(const std::string& bytes) {
  SNMPParser front;
  Data answer(bytes);
  front.parseData(&answer, SNMP_CONFIG_GET);
  report(front);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      decodeDatagram(rest);
      break;
    case 1:
      parseTables(rest);
      break;
    default:
      parseGetList(rest);
      break;
  }
  return 0;
}
