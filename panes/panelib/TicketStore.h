// The mono panes' settings store: inside the job's print settings, under
// the model key "T9", one mutable dictionary per printer (by its
// identifier, the CUPS queue name) holding the panes' values as strings,
// copied to the top level when the user prints; and the writers and readers
// of edit texts (hexadecimal of their UTF-8).
#pragma once
#include <optional>
#include <string>

#include "CoreContext.h"
#include "PaneTable.h"

namespace panelib {

using platform::printing::PrintSession;
using platform::printing::PrintSettings;
using platform::values::Value;
using platform::values::ValueRef;

// The model key of the mono series.
extern const char* const kMonoModelKey;

// The identifier of the session's current printer.
std::optional<std::string> ticketGetPrintQueueName(PrintSession* session);

// The per-printer dictionary, made on demand. An entry under "T9" or the
// printer that is no mutable dictionary (a stored string, a locked or
// immutable value) is replaced with a new one where the settings allow;
// null without settings or printer.
ValueRef ticketGetModelDictionary(PrintSettings* settings, PrintSession* session);
// The same reached through the core context (its product name and queue
// name), with its log lines.
ValueRef PDECoreGetModelDictionary(SessionRecord* record);

// Every entry of the per-printer dictionary to the top level (unlocked).
void ticketCopyToRoot(PrintSettings* settings, PrintSession* session);
int ticketCFDictionaryMapToTicket(PrintSettings* settings, const Value* dictionary);

// Each non-label row's value under its keyword as it is, and back.
void ticketWritePrintSettings(const PaneTable* table, PrintSettings* settings,
                              PrintSession* session);
void ticketGetPrintSettings(PaneTable* table, PrintSettings* settings, PrintSession* session);

// A non-empty text as hexadecimal of its UTF-8 (none stored for a text the
// encoding refuses).
void SaveEditText(Value* dictionary, const std::string& key, const std::string& text);
void SaveEditTextNumber(Value* dictionary, const std::string& key, const std::string& text);
// The password form when neither number is -1.
void SaveEditTextPassword(Value* dictionary, const std::string& key, int first, int second,
                          const std::string& text);
// When the dictionary holds a string under key, *text becomes its decoded
// form (none when it does not decode); otherwise *text stays.
void LoadEditText(const Value* dictionary, const std::string& key,
                  std::optional<std::string>* text);
void LoadEditTextNumber(const Value* dictionary, const std::string& key,
                        std::optional<std::string>* text);
void LoadEditTextPassword(const Value* dictionary, const std::string& key, int first, int second,
                          std::optional<std::string>* text);

}  // namespace panelib
