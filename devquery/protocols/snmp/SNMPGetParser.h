// The parser of the GET-list answer: one GetResponse holding the input and
// output names, the inventory feature lists, the media-path descriptions
// and the storage descriptions at fixed instances. A name counts as
// available when some object carried it as its value.
#pragma once
#include <map>
#include <string>

#include "SNMPDataPacket.h"
#include "SNMPParserBase.h"

class SNMPGetParser : public SNMPParserBase {
 public:
  explicit SNMPGetParser(SNMPParser* front);

  // 0 when the answer decoded to at least one object, else -1.
  int parseData(Data* answer, CommandID id) override;
  // fixed ID -> name for each name of the table that is available; the count.
  int getFixedIDOptionMap(const std::map<std::string, int>& names, OptionMap& options) override;
  int isFlashInstalled() override;
  int isDuplexerInstalled() override;
  int getSupplyInfo(SupplyList& supplies) override;
  // 1 available, 0 not, -1 when the answer held nothing.
  int getOptionAvailability(const std::string& name);
  void setFinishingFeature(const std::string& features, const std::string& oid);

 private:
  SNMPDataPacket packet;
  std::map<std::string, std::string> available;  // value text -> OID text
};
