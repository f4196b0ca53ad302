// prtGeneralTable: which localization the device currently uses, and so
// the character set of its texts.
#pragma once
#include <map>
#include <string>

#include "SNMPWalkLocalizationTableParser.h"
#include "SNMPWalkParserBase.h"

struct SNMPGeneralInfo_ {
  std::string configChanges;    // prtGeneralConfigChanges
  int currentLocalization = 0;  // prtGeneralCurrentLocalization: a localization index
};

class SNMPWalkGeneralTableParser : public SNMPWalkParserBase {
 public:
  explicit SNMPWalkGeneralTableParser(SNMPParser* front);

  int derive();
  int deriveDependancies();
  int fillGeneralInfo(SNMPGeneralInfo_& info, int position, const std::string& text);
  // The character set of the current localization; -1 until found.
  int getCurrentLocalization() const { return iSNMPCurrentLocalization_; }

 private:
  const std::map<int, SNMPLocalizationInfo_>* mapSNMPLocalizationInfo = nullptr;
  int iSNMPCurrentLocalization_ = -1;
};
