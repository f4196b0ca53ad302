// The print session and the dialog language.
#include "printing/PrintSession.h"

namespace platform {
namespace printing {

// Looks up the session's data by key and derives a language code from a given code or a locale
// name. The PPD pointer handed out still belongs to the printer, so it must not outlive it.
const char* const kPMPPDReference = "kPMPPDReference";

int PrintSession::getDataFromSession(const std::string& key, const void** data) const {
  if (!data) return -50;
  *data = nullptr;
  // *data is already null here, so a miss leaves no stale pointer behind.
  if (key != kPMPPDReference || !printer_ || !printer_->ppd()) return kDataNotFoundErr;
  *data = printer_->ppd();
  return 0;
}

std::string dialogLanguage(const std::string& given, const char* localeVariable) {
  if (!given.empty()) return given;
  std::string locale = localeVariable ? localeVariable : "";
  // Drops the encoding or modifier: "de_DE@euro" becomes "de_DE".
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
  struct Mapping {
    const char* locale;
    const char* language;
  } static const kMapped[] = {
      {"zh_CN", "zh-Hans"}, {"zh_SG", "zh-Hans"}, {"zh_TW", "zh-Hant"},
      {"zh_HK", "zh-Hant"}, {"pt_BR", "pt-BR"},
  };
  // The whole locale is matched before the region is cut off, since "zh" alone could not tell
  // zh-Hans from zh-Hant.
  for (const auto& m : kMapped) {
    if (locale == m.locale) return m.language;
  }
  std::string language = locale.substr(0, locale.find('_'));
  for (char c : language) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return "en";
  }
  return language;
}

}  // namespace printing
}  // namespace platform
