// The colour family's job ticket: values at the top level of the print
// settings, choices marked in the host's PPD record; the core context's
// set-up from the queue's PPD and the model list.
#include <cctype>

#include "CFUtilities.h"
#include "PKJobTicket.h"
#include "PKPropertyLists.h"
#include "PKProtectedValues.h"
#include "Trace.h"

namespace panelib {

using platform::printing::PrintSettings;

// Fills a session's core context and moves values between panes and the print settings.
// Initialization takes the queue name from the current printer, then product, nickname and paper
// sizes from the PPD, and last the encrypted keys from the model list, which is found by the
// product name. Afterwards the setters write strings at the top level of the settings, and the
// getters, comparisons and alias lookups read them back from there. Both setters for the job
// ticket refuse the administrator's key. A missing printer or PPD does not fail initialization; a
// missing session does.
int PDECoreOnInitialize(SessionRecord* record) {
  panekit::VDSessionRec* session = panekit::VDSessionOf(record);
  if (!session) return platform::printing::kParamErr;
  panekit::VDCoreContext& context = session->context;
  platform::printing::PrintSession* printSession = VDGetPMPrintSession(record);
  if (printSession && printSession->currentPrinter()) {
    context.printQueueName = printSession->currentPrinter()->identifier();
  }
  ppd_file_t* ppd = nullptr;
  if (GetPPDReference(record, &ppd) == 0) {
    context.ppdProductName = panekit::PDECoreProductNameFromPPD(ppd->product);
    context.nickName = PPDTextToString(ppd, ppd->nickname);
    SetupPPDUIOption(&context.ppdPapers, ppd, "PageSize");
  }
  // Cleared first, so initializing a session again does not append the same keys twice.
  context.encryptedKeys.clear();
  if (context.ppdProductName) {
    ValueRef root = panekit::MyPListCreateRootDictionary(*context.ppdProductName);
    const Value* keys = root ? root->find("EncryptedKeys") : nullptr;
    if (keys && keys->isArray()) {
      for (const ValueRef& key : keys->items()) {
        // Entries that are not strings, or are empty, are skipped and do not spoil the rest of the
        // list.
        if (key->isString() && !key->text().empty()) context.encryptedKeys.push_back(key->text());
      }
    }
  }
  return 0;
}

int PDECustomSetJobTicketPPDDict(SessionRecord* record, const std::string& key,
                                 const std::string& value) {
  PrintSettings* settings = nullptr;
  if (VDGetPrintSettings(record, &settings) != 0 || !settings) return -1;
  // The refused key is removed as well, so a value that got into the settings by another way does
  // not stay there. The caller still gets -1.
  if (panekit::PDECoreIsAdminListOnlyKey(key)) {
    settings->removeValue(key);
    return -1;
  }
  if (settings->setValue(key, Value::makeString(value)) != platform::printing::kNoErr) return -1;
  ppd_file_t* ppd = nullptr;
  // The mark follows the stored value. Without a PPD the value is kept and the call succeeds.
  if (GetPPDReference(record, &ppd) == 0) markChoiceUnlessMarked(ppd, key, value);
  return 0;
}

int PDECustomGetJobTicketPPDDict(SessionRecord* record, const std::string& key,
                                 std::string* value) {
  PrintSettings* settings = nullptr;
  if (VDGetPrintSettings(record, &settings) != 0 || !settings) return -1;
  ValueRef stored = settings->getValue(key);
  // An absent value and one of another type both give -1, and the caller's string is left as it
  // was.
  if (!value || !stored || !stored->isString()) return -1;
  *value = stored->text();
  return 0;
}

}  // namespace panelib

namespace panekit {

// The pointer is borrowed from the session's print settings; the caller must not free it.
VDDictionary* PDECoreGetPrintSettingVDDictionary(VDSession session) {
  platform::printing::PrintSettings* settings = nullptr;
  if (panelib::VDGetPrintSettings(session, &settings) != 0 || !settings) return nullptr;
  return settings->dictionary().get();
}

bool VDDictionarySetValue(VDDictionary* dict, const std::string& key, ValueRef value) {
  if (!dict || key.empty()) return false;
  // A null value means removal, which counts as success even if the key was not there.
  return value ? dict->set(key, std::move(value)) : (dict->remove(key), true);
}

bool PDECoreIsAdminListOnlyKey(const std::string& key) {
  // The administrator's encryption key: no filter reads it, and beside the
  // values it protects it would open them.
  return key == "CustomAESKeyInfo";
}

// Stores text under key, in protected form if encode is nonzero. The administrator's key is
// refused for the job ticket container alone; an administrator's dictionary may hold it.
int MyTicketSetKeyValueArgument(VDDictionary* dict, int ContainerType, const std::string& key,
                                const std::string& text, int encode, VDSession session) {
  if (!dict || key.empty()) return -1;
  if (ContainerType == kContainerJobTicket && PDECoreIsAdminListOnlyKey(key)) {
    dict->remove(key);
    return -1;
  }
  std::optional<std::string> stored = text;
  if (encode) {
    stored = MyCFStringCreateCopyWithEncodeArgument(
        key, text, MyCopyCustomEncryptionKeyArgument(session), session);
  }
  // If no protected form can be made, nothing is written: the plain text must not take its place.
  // The log names the key and leaves out the text.
  if (!stored) {
    panelib::panelibLog("MyTicketSetKeyValueArgument: no stored form for " + key);
    return -1;
  }
  return dict->set(key, Value::makeString(*stored)) ? 0 : -1;
}

bool CoreJobTicketValueCompareArgument(VDSession session, const std::string& key,
                                       const std::string& text) {
  std::string value;
  // The comparison is exact, including case. A key without a stored string is unequal to every
  // text, even an empty one.
  return PDECustomGetJobTicketPPDDict(session, key, &value) == 0 && value == text;
}

std::optional<std::string> CoreJobTicketGetPpdAliasArgument(VDSession session,
                                                            const std::string& key) {
  std::string value;
  ppd_file_t* ppd = nullptr;
  // The PPD is asked for only once a stored value is found, and both are needed for the alias
  // lookup.
  if (PDECustomGetJobTicketPPDDict(session, key, &value) != 0 ||
      GetPPDReference(session, &ppd) != 0) {
    return std::nullopt;
  }
  return panelib::PDECustomGetPPDAliasItem(key, value, ppd);
}

std::optional<std::string> CopyPPDDefaultItem(VDSession session, const std::string& key) {
  ppd_file_t* ppd = nullptr;
  if (GetPPDReference(session, &ppd) != 0) return std::nullopt;
  return panelib::PDECustomGetPPDDefaultItem(ppd, key);
}

std::optional<std::string> CreateNickNameCFStringFromPPDArgument(VDSession session) {
  return session ? session->context.nickName : std::nullopt;
}

// Returns the last blank-separated word with parentheses dropped. For "( tarvix  K2 )" the word
// tarvix is kept first, the double blank adds nothing, K2 replaces it, and the closing parenthesis
// leaves no further word, so the result is K2.
std::optional<std::string> PDECoreProductNameFromPPD(const char* product) {
  if (!product) return std::nullopt;
  std::string word, last;
  for (const char* p = product;; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // The terminating zero ends a word like a blank does; otherwise the last word of "tarvix M7"
    // would be lost.
    if (c == 0 || std::isspace(c)) {
      if (!word.empty()) last = word;
      word.clear();
      if (c == 0) break;
    } else if (c != '(' && c != ')') {
      word += static_cast<char>(c);
    }
  }
  if (last.empty()) return std::nullopt;
  return last;
}

void PDECoreSetPrintedArgument(VDSession session, int printed) {
  if (session) session->printed = printed != 0;
}

bool PDECoreIsPrintedArgument(VDSession session) {
  return session && session->printed;
}

}  // namespace panekit
