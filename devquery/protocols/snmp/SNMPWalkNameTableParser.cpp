// Listed names to option IDs.
#include "SNMPWalkNameTableParser.h"

#include "Logger.h"

// Flattens all walked values into one list of names, then matches them against the caller's name
// table. The list is built once, while the matching runs anew on each call, so different tables
// can be used.
SNMPWalkNameTableParser::SNMPWalkNameTableParser(SNMPParser* front, const char* name)
    : SNMPWalkParserBase(front), className(name) {}

int SNMPWalkNameTableParser::derive() {
  Logger log("SNMPWalkLocalizationTableParser", "derive");
  if (derived) return 0;
  for (const auto& row : snmpOIDResponse)
    listedNames.insert(listedNames.end(), row.second.begin(), row.second.end());
  derived = true;
  return 0;
}

int SNMPWalkNameTableParser::getFixedIDOptionMap(const std::map<std::string, int>& names,
                                                 OptionMap& options) {
  Logger log(className, "getFixedIDOptionMap");
  derive();
  int found = 0;
  for (const std::string& name : listedNames) {
    log.Log("Processing Option Value =%s", name.c_str());
    auto known = names.find(name);
    if (known == names.end()) continue;
    // Matches are added to what options already holds. Two listed names sharing ID 5 leave one
    // entry but count as 2.
    options[known->second] = name;
    log.Log("Available Option Value =%s, Device ID =0x%x", name.c_str(),
            static_cast<unsigned int>(known->second));
    ++found;
  }
  return found;
}
