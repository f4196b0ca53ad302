// Arbitrary device replies through the reply mapper. The first byte picks
// the response table's row (its response tag, request item and record);
// the rest is the reply. The record is allocated at exactly its row's size,
// so any store outside it is caught; the tree readers that find the error
// details and the log-in key run over the same reply.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "CorvaneLog.h"
#include "ReplyMapper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane::setLogSinkForTesting([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const ResTableEntry& row = resTable[data[0] % resTableCount];
  std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
  std::unique_ptr<uint8_t[]> record(new uint8_t[row.recordSize]);
  int result = GetStructFromRes(&reply, row.responseTag, row.requestItem, record.get());
  if (result == -50) abort();

  pugi::xml_document doc;
  if (corvane::parseReply(reply.data(), reply.size(), doc) == 0) {
    std::optional<std::string> text;
    for (const char* name : {"ErrorDetails", "AuthKey", "ArraySize"}) {
      getXmlValueFromTree(doc, name, 0, text);
      if (text && text->size() > reply.size()) abort();
    }
    pugi::xml_node found;
    int index = 1;
    getXmlTreeChildFromTree(doc, "SupportVersion", index, found);
    std::string inner;
    if (found) getXmlTagTextFromTree(found.first_child(), inner);
  }
  return 0;
}
