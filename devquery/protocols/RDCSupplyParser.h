// The supplies answer: supply n (container 1.2.8.n) lists its fixed ID,
// name, type, capacity and level; names come in the code page the same
// answer gives at 1.1.1.1 and are kept in UTF-8.
#pragma once
#include <memory>
#include <vector>

#include "NPAContainerParser.h"
#include "SupplyInfo.h"

class RDCSupplyParser : public NPAContainerParser {
 public:
  // genInfo reads the code page; it stays owned by the caller.
  explicit RDCSupplyParser(NPABaseParser* genInfo);
  ~RDCSupplyParser() override;

  int parseData(Data* response, CommandID id) override;
  // Deletes every record.
  int clearData() override;
  // Lends the records (the caller's list is replaced when there are any).
  // NOT_AVAILABLE unless the latest answer parsed.
  int getSupplyInfo(SupplyList& list) override;

 protected:
  void takeInteger(const std::string& path, int value) override;
  void takeString(const std::string& path, const std::string& value) override;
  void takeContainer(const std::string& path) override;
  bool descendInto(const std::string& path) override;
  void enterLevel() override;
  void leaveLevel() override;

 private:
  // What each walk level begins with: the supply number and the record
  // that was current when it began.
  struct Level {
    int number = 0;
    supplyInfo_* record = nullptr;
  };
  std::string supplyPath(const Level& level) const;

  NPABaseParser* genInfoParser;
  std::vector<std::unique_ptr<supplyInfo_>> supplies;
  std::vector<Level> levels;
  // The record the next level begins with.
  supplyInfo_* current = nullptr;
};
