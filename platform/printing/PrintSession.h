// The print session of the dialog: its current printer, the data it
// answers by key (the PPD record under "kPMPPDReference") and the dialog's
// language in the platform's form ("en", "fr", "zh-Hans", "pt-BR").
#pragma once
#include <memory>
#include <string>

#include "printing/Printer.h"

namespace platform {
namespace printing {

// The session's data key for the host's PPD record.
extern const char* const kPMPPDReference;

// The status of asking for a key the session has no data for.
constexpr int kDataNotFoundErr = -30879;

class PrintSession {
 public:
  PrintSession(std::shared_ptr<Printer> printer, std::string language)
      : printer_(std::move(printer)), language_(std::move(language)) {}

  // Null when the dialog has no printer.
  Printer* currentPrinter() const { return printer_.get(); }
  // kPMPPDReference: *data is the printer's ppd_file_t*. Other keys, or no
  // printer: kDataNotFoundErr.
  int getDataFromSession(const std::string& key, const void** data) const;
  const std::string& language() const { return language_; }

 private:
  std::shared_ptr<Printer> printer_;
  std::string language_;
};

// The dialog language from a given code (panehost's --lang) or else the
// locale variable (LANG): "fr_FR.UTF-8" is "fr", "zh_CN" "zh-Hans",
// "zh_TW" "zh-Hant", "pt_BR" "pt-BR"; none, "C" or "POSIX" is "en".
std::string dialogLanguage(const std::string& given, const char* localeVariable);

}  // namespace printing
}  // namespace platform
