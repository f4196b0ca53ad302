// The per-printer settings store of the mono panes.
#include "TicketStore.h"

#include "TextEncodings.h"
#include "Trace.h"

namespace panelib {

// Keeps the panes' values in two levels of dictionaries inside the print settings: the model key
// on top, the printer's name below. Readers and writers first fetch the printer's dictionary,
// which creates missing levels on the way, and then work on the stored object itself, so their
// changes need no writing back. Table rows are stored as plain strings, while edit texts pass
// through the text encodings. Copying to the root puts the same entries at the top level of the
// settings.
const char* const kMonoModelKey = "T9";

namespace {

bool isMutableDictionary(const ValueRef& v) {
  return v && v->isDictionary() && v->isMutable();
}

// The mutable dictionary under key at the top level of the settings, a new
// one stored (unlocked) in place of none or anything else.
ValueRef dictionaryInSettings(PrintSettings* settings, const std::string& key) {
  ValueRef v = settings->getValue(key);
  if (isMutableDictionary(v)) return v;
  settings->setValue(key, Value::makeDictionary());
  // Read back rather than assumed, because a locked key keeps its old value. If that is no mutable
  // dictionary, the answer is null.
  v = settings->getValue(key);
  return isMutableDictionary(v) ? v : nullptr;
}

// The same one level down.
ValueRef dictionaryIn(const ValueRef& parent, const std::string& key) {
  ValueRef v = parent->get(key);
  if (isMutableDictionary(v)) return v;
  v = Value::makeDictionary();
  // A dictionary the parent did not take would be detached from the settings and anything written
  // to it lost, so null is answered instead.
  return parent->set(key, v) ? v : nullptr;
}

void saveEncoded(Value* dictionary, const std::string& key,
                 const std::optional<std::string>& text) {
  // A refused encoding writes nothing, so an entry already under key stays as it was.
  if (dictionary && text) dictionary->set(key, Value::makeString(*text));
}

void loadDecoded(const Value* dictionary, const std::string& key, std::optional<std::string>* text,
                 std::optional<std::string> (*decode)(const std::string&)) {
  const Value* stored = dictionary ? dictionary->find(key) : nullptr;
  if (text && stored && stored->isString()) *text = decode(stored->text());
}

// Gives the password decoder the one-argument shape loadDecoded takes; the zeros have no effect on
// the result.
std::optional<std::string> decrypt(const std::string& text) {
  return VDCFStringDecodeWithDecrypt(text, 0, 0);
}

}  // namespace

std::optional<std::string> ticketGetPrintQueueName(PrintSession* session) {
  if (!session || !session->currentPrinter()) return std::nullopt;
  return session->currentPrinter()->identifier();
}

ValueRef ticketGetModelDictionary(PrintSettings* settings, PrintSession* session) {
  std::optional<std::string> printer = ticketGetPrintQueueName(session);
  if (!settings) return nullptr;
  // Made before the printer is checked, so a session without a printer still leaves a model
  // dictionary in the settings.
  ValueRef model = dictionaryInSettings(settings, kMonoModelKey);
  if (!model || !printer) return nullptr;
  return dictionaryIn(model, *printer);
}

ValueRef PDECoreGetModelDictionary(SessionRecord* record) {
  PrintSettings* settings = nullptr;
  int status = VDGetPrintSettings(record, &settings);
  CoreContext* context = VDPDECoreGetContextArgument(record);
  if (status != 0 || !settings || !context || !context->ppdProductName) {
    // With status 0 the settings call succeeded, and the settings pointer, the context or its
    // product name was missing.
    panelibLog("PDECoreGetModelDictionary error1:" + std::to_string(status));
    return nullptr;
  }
  // The keys come from the context here. This is the dictionary of ticketGetModelDictionary only
  // while the product name is "T9" and the queue name equals the printer's identifier.
  ValueRef model = dictionaryInSettings(settings, *context->ppdProductName);
  if (!model || !context->printQueueName) {
    panelibLog("PDECoreGetModelDictionary error3");
    return nullptr;
  }
  return dictionaryIn(model, *context->printQueueName);
}

void ticketCopyToRoot(PrintSettings* settings, PrintSession* session) {
  // On fresh settings this creates an empty dictionary, and nothing is copied.
  ValueRef dictionary = ticketGetModelDictionary(settings, session);
  if (dictionary) ticketCFDictionaryMapToTicket(settings, dictionary.get());
}

int ticketCFDictionaryMapToTicket(PrintSettings* settings, const Value* dictionary) {
  if (!settings || !dictionary) return 0;
  for (const auto& entry : dictionary->entries()) settings->setValue(entry.first, entry.second);
  return 0;
}

void ticketWritePrintSettings(const PaneTable* table, PrintSettings* settings,
                              PrintSession* session) {
  ValueRef dictionary = ticketGetModelDictionary(settings, session);
  if (!dictionary || !table) return;
  for (const PaneTableRow& row : *table) {
    // Rows after the end row are ignored; a table without one ends with its last row.
    if (row.kind == kRowEnd) break;
    if (row.kind != kRowLabel && row.keyword && row.value) {
      dictionary->set(row.keyword, Value::makeString(*row.value));
    }
  }
}

void ticketGetPrintSettings(PaneTable* table, PrintSettings* settings, PrintSession* session) {
  ValueRef dictionary = ticketGetModelDictionary(settings, session);
  if (!dictionary || !table) return;
  for (PaneTableRow& row : *table) {
    if (row.kind == kRowEnd) break;
    const Value* stored =
        row.kind != kRowLabel && row.keyword ? dictionary->find(row.keyword) : nullptr;
    // A row keeps its value when the store has no string for its keyword, so defaults set
    // beforehand survive.
    if (stored && stored->isString()) row.value = stored->text();
  }
}

void SaveEditText(Value* dictionary, const std::string& key, const std::string& text) {
  if (!text.empty()) saveEncoded(dictionary, key, VDCFStringEncode(text));
}

void SaveEditTextNumber(Value* dictionary, const std::string& key, const std::string& text) {
  SaveEditText(dictionary, key, text);
}

void SaveEditTextPassword(Value* dictionary, const std::string& key, int first, int second,
                          const std::string& text) {
  if (text.empty()) return;
  if (first != -1 && second != -1) {
    saveEncoded(dictionary, key, VDCFStringEncodeWithEncrypt(text, first, second));
  } else {
    saveEncoded(dictionary, key, VDCFStringEncode(text));
  }
}

void LoadEditText(const Value* dictionary, const std::string& key,
                  std::optional<std::string>* text) {
  loadDecoded(dictionary, key, text, VDCFStringDecode);
}

void LoadEditTextNumber(const Value* dictionary, const std::string& key,
                        std::optional<std::string>* text) {
  LoadEditText(dictionary, key, text);
}

void LoadEditTextPassword(const Value* dictionary, const std::string& key, int first, int second,
                          std::optional<std::string>* text) {
  // The same test as in SaveEditTextPassword, so an entry must be loaded with the kind of numbers
  // it was saved with. Stored hexadecimal of "ab+cd" loads as "ab" with 1 and 2, but whole with -1
  // and 2.
  loadDecoded(dictionary, key, text, first != -1 && second != -1 ? decrypt : VDCFStringDecode);
}

}  // namespace panelib
