// Locale language to NPA language byte.
#include "NPALangSettings.h"

#include "Logger.h"
#include "Utility.h"

NPALangSettings::NPALangSettings() {
  createNPALangIDsMap();
}

uint8_t NPALangSettings::getNPALangID() {
  Logger log("NPALangSettings", "getNPALangID");
  populateCurrentLangInfo();
  getpreferredNPALangID();
  log.Log("Preffered NPA Lang ID: %d", npaLangId);
  return npaLangId;
}

int NPALangSettings::populateCurrentLangInfo() {
  return getOSCurrentLang();
}

int NPALangSettings::getOSCurrentLang() {
  Logger log("NPALangSettings", "getOSCurrentLang");
  Utility::getCurrentLocaleLang(osLang);
  log.Log("current lang Name: %s", osLang.c_str());
  return 0;
}

int NPALangSettings::getpreferredNPALangID() {
  Logger log("NPALangSettings", "getpreferredNPALangID");
  if (preferredLangIds.empty()) {
    findNPALangIDFromOSLocale();
    log.Log("map is empty. Prefered NPA Lang ID: %d", npaLangId);
    return 0;
  }
  auto row = preferredLangIds.find(osLang);
  if (row != preferredLangIds.end()) {
    npaLangId = row->second;
  } else {
    findNPALangIDFromOSLocale();
  }
  return 0;
}

int NPALangSettings::findNPALangIDFromOSLocale() {
  Logger log("NPALangSettings", "findNPALangIDFromOSLocale");
  log.Log("Current Lang = %s", osLang.c_str());
  auto row = npaLangIds.find(osLang);
  if (row == npaLangIds.end()) row = npaLangIds.find(osLang.substr(0, osLang.find('_')));
  if (row != npaLangIds.end()) npaLangId = row->second;
  return 0;
}

int NPALangSettings::createNPALangIDsMap() {
  npaLangIds = {{"en_US", 0},  {"de", 1},  {"fr", 2},  {"fr_CA", 3}, {"es", 4},  {"it", 5},
                {"da", 6},     {"no", 7},  {"nl", 8},  {"ja", 9},    {"ko", 10}, {"zh_TW", 11},
                {"zh_CN", 12}, {"sv", 13}, {"fi", 15}, {"pt", 16},   {"ru", 17}, {"cs", 18},
                {"pl", 19},    {"hu", 20}, {"tr", 21}, {"el", 22},   {"ro", 24}, {"ar", 25}};
  return 0;
}

int NPALangSettings::createPreflangIDmap() {
  return 0;
}

void NPALangSettings::setPreferedLangID(unsigned char id) {
  npaLangId = id;
  npaLangIds[osLang] = id;
}

int NPALangSettings::getOSCurrentCountryCode() {
  countryCode = "US";
  return Utility::getCurrentLocaleCountryCode(countryCode);
}
