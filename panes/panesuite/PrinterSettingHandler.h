// PaneSuite's one road to the print dialog's print settings and to the
// host's conflict check. Every panel model stores and reads its values
// through it; values are texts stored under their own keys at the top level
// of the print settings, which the print system hands to the job's filters
// as job options of the same names. One bridge serves every panel of a
// panel list.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pdehost/PDEProtocols.h"

namespace panesuite {

class PrinterSettingHandler {
 public:
  // initWithPDEPlugInCallback: keeps the callback and asks it for the
  // print settings, the session and the printer. Without a callback every
  // store answers NO and every read nothing.
  explicit PrinterSettingHandler(std::shared_ptr<platform::pdehost::PDEPlugInCallback> callback);
  ~PrinterSettingHandler();
  PrinterSettingHandler(const PrinterSettingHandler&) = delete;
  PrinterSettingHandler& operator=(const PrinterSettingHandler&) = delete;

  // The print settings, asked anew each time (the host may replace them).
  platform::printing::PrintSettings* getPresetPrintSetting();

  // Stores value under key (no value removes the key); YES when stored.
  bool setPrintSetting(const std::string& key, const std::optional<std::string>& value);
  // The text under key; a value that is no text counts as absent.
  std::optional<std::string> getPrintSetting(const std::string& key);

  // The host's answer to willChangePPDOptionKeyValue:ppdChoice:; NO without
  // a callback.
  bool checkForConflictForOptionKey(const std::string& keyword, const std::string& value);

  // The printer-scoped variant: "<printer id>#<parts joined by _>".
  std::string generateKey(const std::vector<std::string>& keyParts) const;
  bool setFieldAndCommit(const std::vector<std::string>& field,
                         const std::optional<std::string>& value);
  std::optional<std::string> getField(const std::vector<std::string>& field);

 private:
  std::shared_ptr<platform::pdehost::PDEPlugInCallback> _callbackObj;
  platform::printing::PrintSettings* _printSettings = nullptr;
  platform::printing::PrintSession* _printSession = nullptr;
  platform::printing::Printer* _printer = nullptr;
  platform::values::ValueRef _presetList;
};

}  // namespace panesuite
