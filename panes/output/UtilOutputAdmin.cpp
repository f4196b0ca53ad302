// The administrator list: loading and saving the administrator dialogs'
// controls, writing the list with the credential hand-over of simple
// authentication, the name-server resets and the re-encryption of the
// protected values after a key change.
#include "AdminDlg.h"
#include "CFUtilities.h"
#include "ControlAccess.h"
#include "UtilOutput.h"
#include "widgets/TextField.h"

namespace output {
namespace {

using panekit::Value;
using panekit::ValueRef;
using panekit::VDDictionary;

// The credentials that simple authentication keeps in the administrator
// list.
const char* const kSimpleAuthCredentials[] = {"UserName", "UserKey", "NameServerUserName",
                                              "NameServerPassword"};

// The name-server keys that go back to the PPD's defaults, in order.
const char* const kNameServerKeys[] = {"NameServerName",        "NameServerPublic",
                                       "NameServerUserName",    "NameServerPassword",
                                       "NameServerProjectCode", "NameServerProjectPassword",
                                       "NameServerSaveConfig"};

// The name-server identity removed when the name server is switched off.
const char* const kNameServerIdentity[] = {"NameServerName", "NameServerUserName",
                                           "NameServerPassword", "NameServerProjectCode",
                                           "NameServerProjectPassword"};

// A missing value or one that is not a string counts as not true, so even a stored boolean true
// gives false here.
bool isTrueIgnoringCase(const Value* v) {
  return v && v->isString() && panelib::equalsIgnoringCase(v->text(), "True");
}

// Gives null when the session's print settings cannot be had, which every caller tests before use.
platform::printing::PrintSettings* settingsOf(panekit::VDSession session) {
  platform::printing::PrintSettings* settings = nullptr;
  if (panelib::VDGetPrintSettings(session, &settings) != 0) return nullptr;
  return settings;
}

// Writes the whole dictionary, so callers read the user list, change it and hand all of it back.
// Without a path nothing is written.
void writeUserList(panekit::VDSession session, const VDDictionary& user) {
  std::optional<std::string> path = panekit::CreateUserPListPathString(
      panekit::PDECoreProductOf(session), panekit::PDECoreQueueOf(session));
  if (path) panekit::WriteDictionaryToPlistFile(user, *path, panekit::kUserListMode);
}

}  // namespace

// Fills the controls named by ids from the administrator list, with the row's kind deciding how
// the stored text is read. A missing or empty list, or null ids, leaves the controls as they are.
void UtilOutput_AdminLoadFromAdminPlist(panelib::CTbl* table, const int32_t* ids, int count,
                                        panekit::VDSession session) {
  ValueRef admin = panekit::CreateAdminPListDictionaryArgument(session);
  if (!admin || admin->count() == 0 || !ids) return;
  // Fetched once, because every edit field in the loop is decoded with the same key text.
  std::string keyText = panekit::MyCopyCustomEncryptionKeyArgument(session);
  for (int i = 0; i < count; ++i) {
    panelib::PDEControlData* row = panelib::PDEControlDataGetByID(table, ids[i]);
    if (!row || !row->key) continue;
    const Value* v = admin->find(*row->key);
    // An absent, non-string or empty value puts the control back to its default instead of leaving
    // what it showed before.
    if (!v || !v->isString() || v->text().empty()) {
      panelib::PDEControlDataSetDefaultSetting(row);
      continue;
    }
    if (row->kind == panelib::kKindCheckBox) {
      // "True" in any case checks the box and any other text clears it: "true" gives 1, "Yes"
      // gives 0.
      panelib::PDEControlDataSetIntValue(row, isTrueIgnoringCase(v) ? 1 : 0, true);
    } else if (row->kind == panelib::kKindEditUnicodeText) {
      // Only edit fields are decoded; the other kinds take their stored text as it is.
      std::optional<std::string> text =
          panekit::MyCFStringCreateCopyWithDecodeArgument(*row->key, v->text(), keyText, session);
      auto* field = panelib::controlAs<platform::widgets::TextField>(row->control);
      if (!text) {
        // A text that no longer opens (another key, a damaged list): the
        // control shows its default rather than the stored form.
        panelib::PDEControlDataSetDefaultSetting(row);
      } else if (field) {
        field->setStringValue(*text);
      }
    } else {
      panelib::PDEControlDataSetPPDValueString(row, v->text());
    }
  }
}

// Works in two passes: the first removes the keys of all listed rows, the second writes the
// current values. A row without a control or a value therefore ends up with no entry rather than a
// stale one. Merging the passes would let a later row that shares a key delete what an earlier row
// had just written.
void UtilOutput_AdminSaveValues(VDDictionary* dict, int ContainerType, panelib::CTbl* table,
                                const int32_t* ids, int count, panekit::VDSession session) {
  if (!dict) return;
  // Null ids empties both loops, but the name-server test at the end still runs.
  if (!ids) count = 0;
  for (int i = 0; i < count; ++i) {
    const panelib::PDEControlData* row = panelib::PDEControlDataGetByID(table, ids[i]);
    if (row && row->key) dict->remove(*row->key);
  }
  for (int i = 0; i < count; ++i) {
    panelib::PDEControlData* row = panelib::PDEControlDataGetByID(table, ids[i]);
    if (!row || !row->key || !row->control) continue;
    if (row->kind == panelib::kKindCheckBox) {
      bool on = panelib::PDEControlDataGetIntValue(row, true) != 0;
      // Stored as text, not as a boolean, because the load routine accepts only strings.
      panekit::MyTicketSetKeyValueArgument(dict, ContainerType, *row->key, on ? "True" : "False", 0,
                                           session);
      continue;
    }
    std::optional<std::string> value = panelib::PDEControlDataGetPPDValueString(row);
    if (!value) continue;
    // The flag is set for edit fields alone, the same kind that the load routine decodes.
    panekit::MyTicketSetKeyValueArgument(dict, ContainerType, *row->key, *value,
                                         row->kind == panelib::kKindEditUnicodeText, session);
  }
  // Runs after the loops so that it sees the NameServerEnable just stored. It looks at the value,
  // not at a change, so each administrator save that holds "False" or "None" resets the identity.
  // The reset works on the ticket and the user list, not on dict.
  if (ContainerType == panekit::kContainerAdmin && UtilOutput_IsIntermediateServerOn2Off(dict)) {
    UtilOutput_AdminIntermediatePublicSet2OnArgument(session);
  }
}

// Reads the administrator list, moves the credentials if simple authentication was switched, lets
// the dialog add its controls and then writes the file. A null dialog or a list that cannot be
// written ends it before anything changes, the name-server reset included.
void UtilOutput_AdminSaveToAdminPlist(AdminDlg1M* dialog, panekit::VDSession session) {
  const std::string product = panekit::PDECoreProductOf(session);
  const std::string queue = panekit::PDECoreQueueOf(session);
  if (!dialog || !panekit::IsAdminPListWritable(product, queue)) return;
  panekit::VDDictionaryRef admin = panekit::CreateAdminPlistVDDictionary(session);
  platform::printing::PrintSettings* settings = settingsOf(session);
  if (admin && settings) {
    // The old state comes from the list as read and the new one from the dialog, so both must be
    // taken before CMSaveValues receives the same dictionary. If they agree, neither branch
    // touches the credentials.
    bool wasSimple = isTrueIgnoringCase(admin->find("CertSimpleAuthReq"));
    bool isSimple = dialog->isCertSimpleAuthReqState() == 1;
    if (!wasSimple && isSimple) {
      // Simple authentication keeps the credentials as stored.
      for (const char* key : kSimpleAuthCredentials) {
        ValueRef stored = settings->getValue(key);
        if (stored) {
          admin->set(key, stored);
        } else {
          // A credential that the ticket lacks is also dropped from the list, so no older one
          // survives there.
          admin->remove(key);
        }
      }
    } else if (wasSimple && !isSimple) {
      // The way back: text credentials return to the ticket, then leave the list. The removal must
      // come last, since kept points into the list's own entry.
      for (const char* key : kSimpleAuthCredentials) {
        const Value* kept = admin->find(key);
        if (!kept) continue;
        if (kept->isString()) panekit::PDECustomSetJobTicketPPDDict(session, key, kept->text());
        admin->remove(key);
      }
    }
    dialog->CMSaveValues(admin.get(), panekit::kContainerAdmin);
    std::optional<std::string> path = panekit::CreateAdminPListPathString(product, queue);
    if (path) panekit::WriteVDDictionaryToPlistFile(*admin, *path, panekit::kAdminListMode);
  }
  // Reached even when the list or the settings were not available above. It follows the write
  // because both tests fetch the administrator list themselves instead of using the dictionary
  // changed here.
  if (IsNameServerEnableArgument(session) && IsPopupAuthenticationEnableArgument(session)) {
    UtilOutput_NameServerSetDefault(session);
  }
}

// Gives each key its PPD default in both the ticket and the user list, or removes it from both
// when the PPD has none, so the two stay in step. If either holder is missing, neither is changed.
void UtilOutput_NameServerSetDefault(panekit::VDSession session) {
  platform::printing::PrintSettings* settings = settingsOf(session);
  panekit::VDDictionaryRef user = panekit::CreateUserPListDictionary(
      panekit::PDECoreProductOf(session), panekit::PDECoreQueueOf(session));
  if (!settings || !user) return;
  for (const char* key : kNameServerKeys) {
    std::optional<std::string> fallback = panekit::CopyPPDDefaultItem(session, key);
    if (fallback) {
      settings->setValue(key, Value::makeString(*fallback));
      user->set(key, Value::makeString(*fallback));
    } else {
      settings->removeValue(key);
      user->remove(key);
    }
  }
  writeUserList(session, *user);
}

void UtilOutput_AdminIntermediatePublicSet2OnArgument(panekit::VDSession session) {
  // Without a PPD default the public user counts as on.
  std::string publicUser =
      panekit::CopyPPDDefaultItem(session, "NameServerPublic").value_or("True");
  // Ticket and user list are handled separately here: without print settings the user list is
  // still cleared.
  if (platform::printing::PrintSettings* settings = settingsOf(session)) {
    for (const char* key : kNameServerIdentity) {
      settings->removeValue(key);
      // The ticket also loses the suffixed form of each key, for example "NameServerName_2"; in
      // the user list only the plain key is removed.
      settings->removeValue(std::string(key) + "_2");
    }
    settings->setValue("NameServerPublic", Value::makeString(publicUser));
  }
  panekit::VDDictionaryRef user = panekit::CreateUserPListDictionary(
      panekit::PDECoreProductOf(session), panekit::PDECoreQueueOf(session));
  if (!user) return;
  for (const char* key : kNameServerIdentity) user->remove(key);
  user->set("NameServerPublic", Value::makeString(publicUser));
  writeUserList(session, *user);
}

// Opens each protected string with the old key and stores it again under the new one. The keys
// come from the session's encryptedKeys; a key that dict lacks is not added.
void UtilOutput_AdminReplaceCustomAESTicketDict(VDDictionary* dict, panekit::VDSession session,
                                                const std::string& oldKeyText,
                                                const std::string& newKeyText) {
  if (!dict || !session) return;
  for (const std::string& key : session->context.encryptedKeys) {
    const Value* stored = dict->find(key);
    if (!stored || !stored->isString()) continue;
    std::optional<std::string> plain =
        panekit::MyCFStringCreateCopyWithDecodeArgument(key, stored->text(), oldKeyText, session);
    // A value that does not open with the old key stays as stored.
    if (!plain) continue;
    std::optional<std::string> sealed =
        panekit::MyCFStringCreateCopyWithEncodeArgument(key, *plain, newKeyText, session);
    // Replaced only once the new form exists, so a failed encoding keeps the old entry instead of
    // losing it.
    if (sealed) dict->set(key, Value::makeString(*sealed));
  }
}

// Converts both holders of protected values, the ticket's print settings first and then the user
// list. A missing user list ends the work with the ticket already converted.
void UtilOutput_AdminReplaceCustomAESTicket(panekit::VDSession session,
                                            const std::string& oldKeyText,
                                            const std::string& newKeyText) {
  UtilOutput_AdminReplaceCustomAESTicketDict(panekit::PDECoreGetPrintSettingVDDictionary(session),
                                             session, oldKeyText, newKeyText);
  panekit::VDDictionaryRef user = panekit::CreateUserPListDictionary(
      panekit::PDECoreProductOf(session), panekit::PDECoreQueueOf(session));
  if (!user) return;
  UtilOutput_AdminReplaceCustomAESTicketDict(user.get(), session, oldKeyText, newKeyText);
  writeUserList(session, *user);
}

}  // namespace output
