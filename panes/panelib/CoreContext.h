// A pane's core context (product name, print queue, the PPD's page sizes,
// the constraint lists) and its session record, which ties the library's
// calls to the host's callback object: the PPD record, the print session,
// settings and page format, the bundle's strings.
#pragma once
#include <cups/ppd.h>

#include <optional>
#include <string>

#include "PPDUIOption.h"
#include "UIConstraintsList.h"
#include "bundle/PluginBundle.h"
#include "pdehost/PDEProtocols.h"

namespace panelib {

struct CoreContext {
  std::optional<std::string> pluginName;
  std::optional<std::string> title;
  std::optional<std::string> ppdProductName;  // the model key
  std::optional<std::string> printQueueName;  // the current printer's identifier
  _PPDUIOption ppdPapers;                     // "PageSize"
  _UIConstraintsList CstList;
};

// Borrowed pointers: the pane owns the callback, context and bundle.
struct SessionRecord {
  platform::printing::PrintSession* session = nullptr;  // fetched on first use
  platform::pdehost::PDEPlugInCallback* object = nullptr;
  CoreContext* Context = nullptr;
  platform::bundle::PluginBundle* Bundle = nullptr;
};

// The host's PPD record from the session's data under "kPMPPDReference";
// the session's status (0 when *ppd is set).
int GetPPDReference(SessionRecord* record, ppd_file_t** ppd);
// The host owns the record: nothing to do.
void FreePPDReference(ppd_file_t* ppd);

// Fills the context: the family's model key, the current printer's
// identifier, the PPD's page sizes. Each family of panes has its own.
int PDECoreOnInitialize(SessionRecord* record);

const std::string* PDECoreGetPrintQueueNameArgument(const CoreContext* context);
const std::string* PDECoreGetPPDProductNameArgument(const CoreContext* context);
const std::string* PDECoreGetPluginNameArgument(const CoreContext* context);
CoreContext* PDECoreGetContextArgument(CoreContext* context);
_PPDUIOption* PDECoreGetPPDPapers(CoreContext* context);
CoreContext* VDPDECoreGetContextArgument(const SessionRecord* record);

// The record's session, fetched from the callback when unset.
platform::printing::PrintSession* VDGetPMPrintSession(SessionRecord* record);
// The callback's print settings / page format: 0, or -1 for a null argument.
int VDGetPrintSettings(SessionRecord* record, platform::printing::PrintSettings** settings);
int VDGetPageFormat(SessionRecord* record, platform::printing::PageFormat** pageFormat);

// The key's text in the table ("Localizable" when empty) of the record's
// bundle; none without a record or bundle.
std::optional<std::string> VDCopyLocalizedStringFromTableInBundle(const SessionRecord* record,
                                                                  const std::string& key,
                                                                  const std::string& table);

// Appends; false for a null or immutable array or a null object.
bool CoArrayAddObject(platform::values::Value* array, platform::values::ValueRef object);

}  // namespace panelib
