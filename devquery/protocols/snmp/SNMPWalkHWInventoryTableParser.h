// The private hardware inventory table: a type code and a feature list per
// installed unit. Finisher units (type codes 7 and 263) list their
// features as "name=value" items separated by ";".
#pragma once
#include <map>
#include <string>

#include "SNMPWalkParserBase.h"

struct SNMPHwInventoryInfo_ {
  int typeCode = 0;      // position 2
  std::string features;  // position 8
};

class SNMPWalkHWInventoryTableParser : public SNMPWalkParserBase {
 public:
  explicit SNMPWalkHWInventoryTableParser(SNMPParser* front);

  // options becomes the finishers found (finisher number -> name) when
  // there are any; the names table is not consulted. 0.
  int getFixedIDOptionMap(const std::map<std::string, int>& names, OptionMap& options) override;
  int derive();
  void setFinishingFeature(const std::string& features);
  int fillHwInventoryInfo(SNMPHwInventoryInfo_& info, int position, const std::string& text);

 private:
  std::map<int, SNMPHwInventoryInfo_> inventory;
  OptionMap finishers;
};
