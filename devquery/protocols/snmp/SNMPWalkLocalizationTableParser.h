// prtLocalizationTable: the language, country and character set of each
// localization the device offers.
#pragma once
#include <map>
#include <string>

#include "SNMPWalkParserBase.h"

struct SNMPLocalizationInfo_ {
  std::string language;  // prtLocalizationLanguage
  std::string country;   // prtLocalizationCountry
  int characterSet = 0;  // prtLocalizationCharacterSet: IANA character-set number
};

class SNMPWalkLocalizationTableParser : public SNMPWalkParserBase {
 public:
  explicit SNMPWalkLocalizationTableParser(SNMPParser* front);

  int derive();
  int fillLocalizationInfo(SNMPLocalizationInfo_& info, int position, const std::string& text);
  // Localization index -> localization; filled by derive.
  const std::map<int, SNMPLocalizationInfo_>& getLocalizationInfo() const {
    return localizationInfo;
  }

 private:
  std::map<int, SNMPLocalizationInfo_> localizationInfo;
};
