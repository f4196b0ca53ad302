// The print-settings bridge.
#include "PrinterSettingHandler.h"

#include "TraceLine.h"
#include "TraceMask.h"

namespace panesuite {

namespace printing = platform::printing;
namespace values = platform::values;

// Moves text values between the panel models and the host's print settings and traces each store
// and read. Stores end in setPrintSetting and reads in getPrintSetting; the field pair only puts a
// printer-scoped key in front. Both fetch the settings anew, so the pointer kept here is replaced
// on each call, while the printer stays the one given at construction. Without a callback the
// pointers stay null.
PrinterSettingHandler::PrinterSettingHandler(
    std::shared_ptr<platform::pdehost::PDEPlugInCallback> callback)
    : _callbackObj(std::move(callback)) {
  if (!_callbackObj) return;
  _printSettings = _callbackObj->printSettings();
  _printSession = _callbackObj->printSession();
  _printer = _callbackObj->PMPrinter();
}

PrinterSettingHandler::~PrinterSettingHandler() = default;

printing::PrintSettings* PrinterSettingHandler::getPresetPrintSetting() {
  // Can be null, so both callers test the result before they use it.
  _printSettings = _callbackObj ? _callbackObj->printSettings() : nullptr;
  return _printSettings;
}

bool PrinterSettingHandler::setPrintSetting(const std::string& key,
                                            const std::optional<std::string>& value) {
  // The value passes through traceValue, which masks the hold PIN: "1234" is traced as "****".
  traceLine("Key : [%@] , Value : [%@]", key, traceValue(key, value));
  if (key.empty()) {
    traceLine("-PrinterSettingHandler:setPrintSetting - Error Code =[%d]", 0);
    return false;
  }
  printing::PrintSettings* settings = getPresetPrintSetting();
  // Stays in place when there are no settings, so that the store fails.
  int result = printing::kParamErr;
  if (settings) {
    // An empty text is a value and is stored; only an absent one passes null, which removes the
    // key.
    result = settings->setValue(key, value ? values::Value::makeString(*value) : nullptr, false);
  }
  traceLine("-PrinterSettingHandler:setPrintSetting - Error Code =[%d]", result);
  return result == printing::kNoErr;
}

std::optional<std::string> PrinterSettingHandler::getPrintSetting(const std::string& key) {
  std::optional<std::string> value;
  if (!key.empty()) {
    printing::PrintSettings* settings = getPresetPrintSetting();
    values::ValueRef stored = settings ? settings->getValue(key) : nullptr;
    // Stored settings can hold a boolean or a number under a key of ours;
    // the panels compare texts, so anything else is no value.
    if (stored && stored->isString()) value = stored->text();
  }
  traceLine("Key : [%@] , Value : [%@]", key, traceValue(key, value));
  return value;
}

bool PrinterSettingHandler::checkForConflictForOptionKey(const std::string& keyword,
                                                         const std::string& value) {
  // True means that the change may go ahead.
  return _callbackObj && _callbackObj->willChangePPDOptionKeyValue(keyword, value);
}

std::string PrinterSettingHandler::generateKey(const std::vector<std::string>& keyParts) const {
  std::string joined;
  for (size_t i = 0; i < keyParts.size(); ++i) {
    if (i > 0) joined += "_";
    joined += keyParts[i];
  }
  std::optional<std::string> printerId;
  if (_printer) printerId = _printer->identifier();
  // The parts "JA" and "USERID" on printer "t9" give "t9#JA_USERID"; without a printer the id
  // reads "(null)".
  return formatTrace("%@#%@", {printerId, joined});
}

bool PrinterSettingHandler::setFieldAndCommit(const std::vector<std::string>& field,
                                              const std::optional<std::string>& value) {
  return setPrintSetting(generateKey(field), value);
}

std::optional<std::string> PrinterSettingHandler::getField(const std::vector<std::string>& field) {
  return getPrintSetting(generateKey(field));
}

}  // namespace panesuite
