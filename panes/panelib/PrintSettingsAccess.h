// Typed access to the job's print settings and the page format, the
// top-level job-ticket look-ups, and the page format's orientation in the
// job ticket's numbering. Status results: 0, kParamErr (-50) for a missing
// argument, -1 for a missing value or one of another type.
#pragma once
#include <cstdint>
#include <string>

#include "CoreContext.h"

namespace panelib {

using platform::printing::PageFormat;
using platform::printing::PrintSettings;

// The page format's orientation key of the job ticket.
extern const char* const kPMOrientationKey;

int VDPrintSettingsGetString(const PrintSettings* settings, const std::string& key,
                             std::string* value);
// *value 1 for true, 0 for false.
int VDPrintSettingsGetBoolean(const PrintSettings* settings, const std::string& key,
                              uint8_t* value);
// A number within the 32-bit range (a real is truncated).
int VDPrintSettingsGetSInt32(const PrintSettings* settings, const std::string& key, int32_t* value);
// The value itself when it is a number / a dictionary.
int VDPrintSettingsGetCFNumber(const PrintSettings* settings, const std::string& key,
                               platform::values::ValueRef* value);
int VDPrintSettingsGetCFDictionary(const PrintSettings* settings, const std::string& key,
                                   platform::values::ValueRef* value);
bool VDIsPrintSettingsItem(const PrintSettings* settings, const std::string& key);
// The print settings' own status (kKeyLockedErr for a locked key).
int VDPrintSettingsSetItem(PrintSettings* settings, void* ignored, const std::string& key,
                           platform::values::ValueRef value, bool locked);
// The paper name of the dialog's page format (the settings hold no page
// format of their own here).
int VDPrintSettingsGetPaperName(SessionRecord* record, const PrintSettings* settings,
                                std::string* name);

int VDPageFormatGetOrientation(const PageFormat* pageFormat, int* orientation);
int VDPageFormatGetPaperName(const PageFormat* pageFormat, std::string* name);
// The orientation in the job ticket's numbering: portrait 1, landscape 2,
// reverse portrait 4, reverse landscape 3; -1 (and the answer -1) for any
// other orientation or key.
int VDPageFormatGetSInt32(const PageFormat* pageFormat, const char* key, int32_t* value);
int VDGetDocumentPaperRect(const PageFormat* pageFormat, PaperRect* rect);

// The string under key at the top level of the print settings.
int PDECustomGetJobTicketPPDDictRoot(SessionRecord* record, const std::string& key,
                                     std::string* value);
// Only kPMOrientationKey, as VDPageFormatGetSInt32.
int PDECustomGetJobTicketSInt32DictPMPageFormatRef(SessionRecord* record, const char* key,
                                                   int32_t* value);
// The print settings' 32-bit number under key; -1 when missing or no
// number, -10 for a key that is no text.
int PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(SessionRecord* record, const char* key,
                                                      int32_t* value);

}  // namespace panelib
