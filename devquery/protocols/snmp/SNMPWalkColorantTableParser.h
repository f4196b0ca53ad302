// prtMarkerColorantTable: the colour of each colorant, which tells the
// colour of the supplies that refer to it.
#pragma once
#include <map>
#include <string>

#include "SNMPWalkParserBase.h"

struct SNMPMarkerColorantInfo_ {
  std::string markerIndex;    // prtMarkerColorantMarkerIndex
  std::string role;           // prtMarkerColorantRole
  std::string colorantValue;  // prtMarkerColorantValue: "cyan", "magenta", ...
  std::string tonality;       // prtMarkerColorantTonality
};

class SNMPWalkColorantTableParser : public SNMPWalkParserBase {
 public:
  explicit SNMPWalkColorantTableParser(SNMPParser* front);

  int derive();
  int fillMarkerColorantInfo(SNMPMarkerColorantInfo_& info, int position, const std::string& text);
  // Colorant index -> colorant; filled by derive.
  const std::map<int, SNMPMarkerColorantInfo_>& getColorantInfo() const { return colorantInfo; }

 private:
  std::map<int, SNMPMarkerColorantInfo_> colorantInfo;
};
