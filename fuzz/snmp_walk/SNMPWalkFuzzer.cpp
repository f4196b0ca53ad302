// An agent that answers anything: the first byte picks the table walked
// (or a GET of its base OID), the rest is the datagrams each read gets,
// each a 16-bit big-endian length and its bytes (length 0xFFFF: the read
// times out). Request numbers start at 1 for every input, so seeds can
// answer them. The walk must stay within its bounds, give one row a line
// and lead to report values on one line.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "Connection.h"
#include "Data.h"
#include "PPDParser.h"
#include "SNMPCommunity.h"
#include "SNMPParser.h"
#include "SNMPProtocol.h"
#include "SNMPResp.h"
#include "SNMPWalkConfigCmd.h"
#include "SNMPWalkRows.h"
#include "SNMPWalkSupplyCmd.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

class FuzzLink : public Connection {
 public:
  std::deque<std::optional<std::string>> reads;
  int doOpen() override { return 0; }
  int doClose() override { return 0; }
  int doWrite(Data*) override { return 0; }
  int doRead(Data& data) override {
    if (reads.empty()) return -1;
    std::optional<std::string> next = reads.front();
    reads.pop_front();
    if (!next) return -1;
    data.assign(reinterpret_cast<const unsigned char*>(next->data()),
                static_cast<int>(next->size()));
    return 0;
  }
};

void splitDatagrams(const uint8_t* data, size_t size, FuzzLink& link) {
  size_t pos = 0;
  while (pos + 2 <= size) {
    size_t length = static_cast<size_t>(data[pos]) << 8 | data[pos + 1];
    pos += 2;
    if (length == 0xFFFF) {
      link.reads.emplace_back(std::nullopt);
      continue;
    }
    if (length > size - pos) length = size - pos;
    link.reads.emplace_back(std::string(reinterpret_cast<const char*>(data + pos), length));
    pos += length;
  }
}

void checkRows(const Data& answer) {
  std::string text(reinterpret_cast<const char*>(answer.get()), static_cast<size_t>(answer.size()));
  size_t lines = 0;
  for (size_t start = 0; start < text.size(); ++lines) {
    size_t end = text.find('\n', start);
    check(end != std::string::npos);
    check(text.substr(start, end - start).find('=') != std::string::npos);
    start = end + 1;
  }
  check(lines <= static_cast<size_t>(SNMPProtocol::kMaxWalkSteps));
}

// CommandID -> base OID of every walked table.
std::map<int, std::string> walkedTables() {
  std::map<int, std::string> tables = SNMPWalkSupplyCmd().getBaseOIDs();
  std::map<int, std::string> config = SNMPWalkConfigCmd().getBaseOIDs();
  tables.insert(config.begin(), config.end());
  return tables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const std::map<int, std::string> tables = walkedTables();
  setDevQueryConfPathForTesting("/nonexistent/devquery.conf");
  auto table = tables.begin();
  std::advance(table, (data[0] & 0x7F) % tables.size());
  const bool walk = (data[0] & 0x80) == 0;

  SNMPProtocol::requestID_ = 1;
  auto* link = new FuzzLink();
  splitDatagrams(data + 1, size - 1, *link);
  SNMPProtocol protocol(link);
  protocol.assignResponseBuilder(new SNMPResp());
  Data command(table->second);
  command.setCommandDataType(walk ? SNMP_WALK : SNMP_GET_LIST);
  Data answer;
  int result = protocol.doRequest(&command, answer);
  if (result != 0) return 0;
  check(answer.size() > 0 && answer.size() <= SNMPResp::kMaxAnswerBytes);
  if (!walk) return 0;
  checkRows(answer);
  SNMPParser front;
  front.parseData(&answer, static_cast<CommandID>(table->first));
  PPDParser mapping;
  for (RequestType type : {AUTO_CONFIGURE, REPORT_LEVELS}) {
    KeyValueMap pairs;
    mapping.createData(type, &front, pairs);
    for (const auto& pair : pairs) check(pair.second.find('\n') == std::string::npos);
  }
  return 0;
}
