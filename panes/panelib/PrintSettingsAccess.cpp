// Print settings and page format access.
#include "PrintSettingsAccess.h"

#include <limits>

#include "Trace.h"
#include "values/Utf16.h"

namespace panelib {

const char* const kPMOrientationKey = "com.apple.print.PageFormat.PMOrientation";

namespace {

using platform::printing::kParamErr;
using platform::values::ValueRef;

// The value under key, or null; *status says why there is none.
ValueRef lookUp(const PrintSettings* settings, const std::string& key, const void* out,
                int* status) {
  // Both pointers are checked before the look-up, so a getter that receives a value may write
  // through its out pointer without a check of its own.
  if (!settings || !out) {
    *status = kParamErr;
    return nullptr;
  }
  ValueRef value = settings->getValue(key);
  *status = value ? 0 : -1;
  return value;
}

// The caller's ValueRef is set only when the kind matches; on any failure it keeps what it held.
int typed(const PrintSettings* settings, const std::string& key, ValueRef* out,
          bool (*isKind)(const platform::values::Value&)) {
  int status = 0;
  ValueRef v = lookUp(settings, key, out, &status);
  if (!v) return status;
  if (!isKind(*v)) return -1;
  *out = v;
  return 0;
}

}  // namespace

// The result is written only on success, so a default the caller put in *value beforehand survives
// a missing or non-string setting.
int VDPrintSettingsGetString(const PrintSettings* settings, const std::string& key,
                             std::string* value) {
  int status = 0;
  ValueRef v = lookUp(settings, key, value, &status);
  if (!v) return status;
  if (!v->isString()) return -1;
  *value = v->text();
  return 0;
}

int VDPrintSettingsGetBoolean(const PrintSettings* settings, const std::string& key,
                              uint8_t* value) {
  int status = 0;
  ValueRef v = lookUp(settings, key, value, &status);
  if (!v) return status;
  if (!v->isBoolean()) return -1;
  *value = v->boolValue() ? 1 : 0;
  return 0;
}

int VDPrintSettingsGetSInt32(const PrintSettings* settings, const std::string& key,
                             int32_t* value) {
  int status = 0;
  ValueRef v = lookUp(settings, key, value, &status);
  if (!v) return status;
  if (!v->isNumber()) return -1;
  int64_t n = v->integerValue();
  // The range is tested on the 64-bit number before narrowing: 2147483648 answers -1 instead of
  // turning into a negative value.
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
    return -1;
  }
  *value = static_cast<int32_t>(n);
  return 0;
}

int VDPrintSettingsGetCFNumber(const PrintSettings* settings, const std::string& key,
                               ValueRef* value) {
  return typed(settings, key, value, [](const platform::values::Value& v) { return v.isNumber(); });
}

int VDPrintSettingsGetCFDictionary(const PrintSettings* settings, const std::string& key,
                                   ValueRef* value) {
  return typed(settings, key, value,
               [](const platform::values::Value& v) { return v.isDictionary(); });
}

// True for a value of any type, so a typed getter can still answer -1 for the same key.
bool VDIsPrintSettingsItem(const PrintSettings* settings, const std::string& key) {
  return settings && settings->getValue(key) != nullptr;
}

int VDPrintSettingsSetItem(PrintSettings* settings, void*, const std::string& key, ValueRef value,
                           bool locked) {
  if (!settings) return kParamErr;
  return settings->setValue(key, std::move(value), locked);
}

int VDPrintSettingsGetPaperName(SessionRecord* record, const PrintSettings* settings,
                                std::string* name) {
  PageFormat* pageFormat = nullptr;
  // The settings are only required to be present; the name comes from the record's page format.
  // Whatever status VDGetPageFormat fails with, the caller sees kParamErr.
  if (!record || !settings || !name || VDGetPageFormat(record, &pageFormat) != 0) return kParamErr;
  return VDPageFormatGetPaperName(pageFormat, name);
}

int VDPageFormatGetOrientation(const PageFormat* pageFormat, int* orientation) {
  if (!pageFormat || !orientation) return kParamErr;
  *orientation = pageFormat->orientation();
  return 0;
}

int VDPageFormatGetPaperName(const PageFormat* pageFormat, std::string* name) {
  if (!pageFormat || !name) return kParamErr;
  // An empty paper name counts as missing, and *name is left alone.
  if (pageFormat->paper().name.empty()) return -1;
  *name = pageFormat->paper().name;
  return 0;
}

int VDPageFormatGetSInt32(const PageFormat* pageFormat, const char* key, int32_t* value) {
  if (!pageFormat || !key || !value) return kParamErr;
  *value = -1;
  // The key is compared by its text, not its address. By now *value is -1, so an unknown key
  // leaves -1 there as well as in the status.
  if (std::string(key) != kPMOrientationKey) {
    _ErrorLog("VDPageFormatGetSInt32", key);
    return -1;
  }
  // Indexed by orientation minus one: 1 and 2 stay as they are, while 3 becomes 4 and 4 becomes 3.
  static const int32_t kTicketOrientation[] = {1, 2, 4, 3};
  int o = pageFormat->orientation();
  // Keeps the index within the four entries; *value is still -1 on this way out.
  if (o < 1 || o > 4) return -1;
  *value = kTicketOrientation[o - 1];
  return 0;
}

int VDGetDocumentPaperRect(const PageFormat* pageFormat, PaperRect* rect) {
  if (!pageFormat || !rect) return kParamErr;
  *rect = pageFormat->paper().unadjusted;
  return 0;
}

int PDECustomGetJobTicketPPDDictRoot(SessionRecord* record, const std::string& key,
                                     std::string* value) {
  PrintSettings* settings = nullptr;
  // A null value pointer is not tested here, as VDPrintSettingsGetString refuses it with
  // kParamErr.
  if (VDGetPrintSettings(record, &settings) != 0) return kParamErr;
  return VDPrintSettingsGetString(settings, key, value);
}

int PDECustomGetJobTicketSInt32DictPMPageFormatRef(SessionRecord* record, const char* key,
                                                   int32_t* value) {
  PageFormat* pageFormat = nullptr;
  // Checked first so that *value can be set to -1 before anything else may fail.
  // VDPageFormatGetSInt32 returns on a null key before its own reset, and the caller still finds
  // -1.
  if (!value) return kParamErr;
  *value = -1;
  if (VDGetPageFormat(record, &pageFormat) != 0) return kParamErr;
  return VDPageFormatGetSInt32(pageFormat, key, value);
}

int PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(SessionRecord* record, const char* key,
                                                      int32_t* value) {
  if (!value) return kParamErr;
  *value = -1;
  // The null test must come first, since the key is read as text here and made into a std::string
  // below. *value is already -1 when -10 is returned.
  if (!key || !platform::values::isValidUtf8(key)) return -10;
  PrintSettings* settings = nullptr;
  if (VDGetPrintSettings(record, &settings) != 0) return kParamErr;
  int status = VDPrintSettingsGetSInt32(settings, key, value);
  // Missing, not a number and out of range all end here as -1, with the key logged; the getter's
  // own status is not passed on.
  if (status != 0) {
    _ErrorLog("PDECustomGetJobTicketSInt32DictPMPrintSettingsRef", key);
    *value = -1;
    return -1;
  }
  return 0;
}

}  // namespace panelib
