// The mono panes' job ticket: the per-printer settings dictionary under the
// model key "T9", and the core context that names it.
#include "JobTicket.h"
#include "TicketStore.h"
#include "Trace.h"

namespace panelib {

// Must run before the ticket primitives, whose dictionary is found through the names set here.
// Only a missing context is an error; without a printer the queue name is left as it was, and
// without a PPD record the papers are.
int PDECoreOnInitialize(SessionRecord* record) {
  CoreContext* context = VDPDECoreGetContextArgument(record);
  if (!context) return platform::printing::kParamErr;
  context->ppdProductName = kMonoModelKey;
  platform::printing::PrintSession* session = VDGetPMPrintSession(record);
  if (session && session->currentPrinter()) {
    context->printQueueName = session->currentPrinter()->identifier();
  }
  ppd_file_t* ppd = nullptr;
  if (GetPPDReference(record, &ppd) == 0) SetupPPDUIOption(&context->ppdPapers, ppd, "PageSize");
  return 0;
}

int PDECustomSetJobTicketPPDDict(SessionRecord* record, const std::string& key,
                                 const std::string& value) {
  ppd_file_t* ppd = nullptr;
  // The PPD record is fetched before the dictionary, so a session without one changes nothing.
  if (GetPPDReference(record, &ppd) != 0) return -1;
  ValueRef dictionary = PDECoreGetModelDictionary(record);
  if (!dictionary || !dictionary->set(key, Value::makeString(value))) return -1;
  // Marked only after the value is stored; a failed store leaves the mark alone.
  markChoiceUnlessMarked(ppd, key, value);
  return 0;
}

// A missing dictionary is logged, while an absent key or a value that is no string answers -1
// silently. *value is written only on success.
int PDECustomGetJobTicketPPDDict(SessionRecord* record, const std::string& key,
                                 std::string* value) {
  ValueRef dictionary = PDECoreGetModelDictionary(record);
  if (!dictionary) {
    panelibLog("PDECoreGetModelDictionary ERR");
    return -1;
  }
  const Value* stored = dictionary->find(key);
  if (!value || !stored || !stored->isString()) return -1;
  *value = stored->text();
  return 0;
}

}  // namespace panelib
