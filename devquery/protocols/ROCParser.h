// The ROC answer: the device's installed options as text pairs
// "name:value;" behind a count byte and a length byte. Only one question
// is asked of them: whether "FLASH" is among them.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "NPABaseParser.h"

class ROCParser : public NPABaseParser {
 public:
  ROCParser() = default;
  ~ROCParser() override;

  // 0; 3 for an answer of 6 bytes or fewer; 1, 2 or 4 from the packet
  // test; 4 when the text's length reaches past the answer.
  int parseData(Data* response, CommandID id) override;
  // The ROC answer holds none of these: 0, the argument unchanged.
  int getSupplyInfo(SupplyList& supplies) override;
  int getTrays(OptionMap& trays) override;
  int getBins(OptionMap& bins) override;
  int getDuplex(int& state) override;
  // 1 when any parsed text named "FLASH", whatever its value; otherwise
  // the argument unchanged. NOT_AVAILABLE unless the latest answer parsed.
  int getFLash(int& state) override;
  int getFinishers(OptionMap& finishers) override;
  int getSNMPCodePage(int& codePage) override;
  // Keeps the texts parsed so far.
  virtual int clearData();

  static constexpr long kCountOffset = 6;
  static constexpr long kLengthOffset = 7;
  static constexpr long kTextOffset = 8;

 private:
  using OptionGroup = std::map<std::string, long>;
  static OptionGroup parseOptionText(const std::string& text);

  std::vector<OptionGroup> optionGroups;
};
