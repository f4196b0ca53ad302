// The one-byte language identifier that the NPA supplies request carries,
// chosen from the user's locale, so the device names supplies in it.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class NPALangSettings {
 public:
  NPALangSettings();
  // The byte for the current locale; 0 when the table has no row for it.
  uint8_t getNPALangID();

  int populateCurrentLangInfo();
  int getOSCurrentLang();
  int getpreferredNPALangID();
  int findNPALangIDFromOSLocale();
  int createNPALangIDsMap();
  int createPreflangIDmap();
  void setPreferedLangID(unsigned char id);
  int getOSCurrentCountryCode();

 private:
  std::map<std::string, uint8_t> npaLangIds;
  std::map<std::string, uint8_t> preferredLangIds;  // always empty
  uint8_t npaLangId = 0;
  std::string osLang = "en";
  std::string countryCode = "US";
};
