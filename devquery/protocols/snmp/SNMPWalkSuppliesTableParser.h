// prtMarkerSuppliesTable: the device's supplies, turned into the supply
// records of the marker attributes. Names are converted from the character
// set of the current localization (general and localization tables); the
// colour comes from the colorant table. Derived once, when first asked.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SNMPWalkColorantTableParser.h"
#include "SNMPWalkParserBase.h"

struct SNMPMarkerSuppliesInfo_ {
  std::string markerIndex;    // prtMarkerSuppliesMarkerIndex
  std::string colorantIndex;  // prtMarkerSuppliesColorantIndex
  std::string suppliesClass;  // prtMarkerSuppliesClass
  std::string suppliesType;   // prtMarkerSuppliesType
  std::string description;    // prtMarkerSuppliesDescription
  std::string supplyUnit;     // prtMarkerSuppliesSupplyUnit
  std::string maxCapacity;    // prtMarkerSuppliesMaxCapacity
  std::string level;          // prtMarkerSuppliesLevel; "0" for the negative special values
};

class SNMPWalkSuppliesTableParser : public SNMPWalkParserBase {
 public:
  explicit SNMPWalkSuppliesTableParser(SNMPParser* front);
  ~SNMPWalkSuppliesTableParser() override;

  // Appends a new record per supply; the records stay owned here.
  int getSupplyInfo(SupplyList& supplies) override;

  int derive();
  int deriveDependancies();
  int fillSNMPMarkerSuppliesInfo(SNMPMarkerSuppliesInfo_& info, int position,
                                 const std::string& text);
  // Printer MIB supply type -> supply type of the records (0: not reported).
  static int mapSNMPtoNPASuppType(int type);
  // The supply's fixed ID from its type and colour.
  int mapSNMPtoNPAFixedID(const std::string& colorantIndex, int type,
                          const std::string& description);
  // 'C', 'M', 'Y', or 'K' for black and anything else.
  int isCMYK(const std::string& colorantIndex);

 private:
  std::map<int, SNMPMarkerSuppliesInfo_> suppliesInfo;
  int codePage = -1;
  const std::map<int, SNMPMarkerColorantInfo_>* colorantInfo = nullptr;
  std::vector<std::unique_ptr<supplyInfo_>> records;
};
