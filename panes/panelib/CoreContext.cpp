// Core context and session record.
#include "CoreContext.h"

namespace panelib {
namespace {

// Gives null-tolerant access to a session record and to the core context it points to. The string
// and paper getters hand out pointers into the context itself, so a result holds only while that
// context lives and its field is unchanged. The PPD lookup goes through VDGetPMPrintSession, which
// keeps the session in the record after first use, while settings and page format are asked of the
// callback at each call.
const std::string* text(const std::optional<std::string>& t) {
  return t ? &*t : nullptr;
}

}  // namespace

int GetPPDReference(SessionRecord* record, ppd_file_t** ppd) {
  if (!ppd) return platform::printing::kParamErr;
  *ppd = nullptr;
  platform::printing::PrintSession* session = VDGetPMPrintSession(record);
  if (!session) return platform::printing::kParamErr;
  const void* data = nullptr;
  // The session's own error is passed on unchanged, and *ppd stays null because it was cleared
  // before the session was asked.
  int status = session->getDataFromSession(platform::printing::kPMPPDReference, &data);
  if (status != platform::printing::kNoErr) return status;
  // A lookup can succeed and still yield null data; giving that its own status means that success
  // comes with a usable pointer.
  if (!data) return platform::printing::kDataNotFoundErr;
  *ppd = static_cast<ppd_file_t*>(const_cast<void*>(data));
  return status;
}

void FreePPDReference(ppd_file_t*) {}

const std::string* PDECoreGetPrintQueueNameArgument(const CoreContext* context) {
  return context ? text(context->printQueueName) : nullptr;
}

const std::string* PDECoreGetPPDProductNameArgument(const CoreContext* context) {
  return context ? text(context->ppdProductName) : nullptr;
}

const std::string* PDECoreGetPluginNameArgument(const CoreContext* context) {
  return context ? text(context->pluginName) : nullptr;
}

CoreContext* PDECoreGetContextArgument(CoreContext* context) {
  return context;
}

_PPDUIOption* PDECoreGetPPDPapers(CoreContext* context) {
  return context ? &context->ppdPapers : nullptr;
}

CoreContext* VDPDECoreGetContextArgument(const SessionRecord* record) {
  return record ? record->Context : nullptr;
}

platform::printing::PrintSession* VDGetPMPrintSession(SessionRecord* record) {
  if (!record) return nullptr;
  // A session already in the record wins over the callback's. A null from the callback is not
  // remembered as an answer, so the next call asks again.
  if (!record->session && record->object) record->session = record->object->printSession();
  return record->session;
}

int VDGetPrintSettings(SessionRecord* record, platform::printing::PrintSettings** settings) {
  // The -1 covers null arguments only: when the callback itself returns null, the status is still
  // 0.
  if (!record || !record->object || !settings) return -1;
  *settings = record->object->printSettings();
  return 0;
}

int VDGetPageFormat(SessionRecord* record, platform::printing::PageFormat** pageFormat) {
  if (!record || !record->object || !pageFormat) return -1;
  *pageFormat = record->object->pageFormat();
  return 0;
}

std::optional<std::string> VDCopyLocalizedStringFromTableInBundle(const SessionRecord* record,
                                                                  const std::string& key,
                                                                  const std::string& table) {
  if (!record || !record->Bundle) return std::nullopt;
  return record->Bundle->localizedString(key, table);
}

bool CoArrayAddObject(platform::values::Value* array, platform::values::ValueRef object) {
  return array && array->append(std::move(object));
}

}  // namespace panelib
