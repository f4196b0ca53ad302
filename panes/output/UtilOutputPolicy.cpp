// The policy tests: which print-time pop-ups and name-server features the
// administrator list, the model list and the ticket switch on.
#include "CFUtilities.h"
#include "UtilOutput.h"

namespace output {
namespace {

using panekit::Value;
using panekit::ValueRef;

// Null and non-string values match nothing, so a stored boolean true does not count as "True".
bool equalsIgnoringCase(const Value* v, const char* text) {
  return v && v->isString() && panelib::equalsIgnoringCase(v->text(), text);
}

// The lookup returns 0 on success; a key that cannot be read counts as false.
bool ticketIsTrueIgnoringCase(panekit::VDSession session, const char* key) {
  std::string value;
  return panekit::PDECustomGetJobTicketPPDDict(session, key, &value) == 0 &&
         panelib::equalsIgnoringCase(value, "True");
}

// A pop-up policy: the administrator list's text when it holds the key,
// else the model list's "Admin" default; never without an administrator
// list.
bool popupPolicy(panekit::VDSession session, const char* key) {
  ValueRef admin = panekit::CreateAdminPListDictionaryArgument(session);
  if (!admin) return false;
  const Value* stored = admin->find(key);
  // Any text settles the matter, so a stored "False" wins over a model default of true. Only a
  // missing or non-string entry goes on to the model list.
  if (stored && stored->isString()) return panelib::equalsIgnoringCase(stored->text(), "True");
  ValueRef section =
      panekit::MyPListCreateCustomInfoDictionary(panekit::PDECoreProductOf(session), "Output");
  const Value* adminEntry = section ? section->find("Admin") : nullptr;
  const Value* entry = adminEntry && adminEntry->isDictionary() ? adminEntry->find(key) : nullptr;
  // The default sits at "Admin", then the key, then "Default" in the model's "Output" section. A
  // gap at any step gives false, and so does a default that is not a boolean: the model list holds
  // a boolean where the administrator list holds text.
  const Value* fallback = entry && entry->isDictionary() ? entry->find("Default") : nullptr;
  return fallback && fallback->isBoolean() && fallback->boolValue();
}

}  // namespace

// Three texts mean on, in any case, so "devicename" counts too. Any other text, or no
// administrator list, means off.
bool IsNameServerEnableArgument(panekit::VDSession session) {
  ValueRef admin = panekit::CreateAdminPListDictionaryArgument(session);
  const Value* v = admin ? admin->find("NameServerEnable") : nullptr;
  return equalsIgnoringCase(v, "True") || equalsIgnoringCase(v, "NameServer") ||
         equalsIgnoringCase(v, "DeviceName");
}

bool IsPopupAuthenticationEnableArgument(panekit::VDSession session) {
  return popupPolicy(session, "PopupAuthentication");
}

bool IsPopupAccountTrackEnableArgument(panekit::VDSession session) {
  return popupPolicy(session, "PopupAccountTrack");
}

bool IsPopupSecurePrintEnableArgument(panekit::VDSession session) {
  return popupPolicy(session, "PopupSecurePrint");
}

bool IsMainAuthenticationEnableArgument(panekit::VDSession session) {
  return ticketIsTrueIgnoringCase(session, "VDAuthentication");
}

bool IsMainAccountTrackEnableArgument(panekit::VDSession session) {
  return ticketIsTrueIgnoringCase(session, "VDSection");
}

bool IsCertSimpleAuthReqEnableArgument(panekit::VDSession session) {
  return panekit::CoreJobTicketValueCompareArgument(session, "CertSimpleAuthReq", "True");
}

// Both conditions are needed; the container is tested first, so the ticket is consulted only for
// user presets.
bool IsKeepUserPassInfoFromUserPlist(panekit::VDSession session, int ContainerType) {
  return ContainerType == panekit::kContainerUserPresets &&
         IsCertSimpleAuthReqEnableArgument(session);
}

bool IsSecurePrintSaveEnableArgument(panekit::VDSession session) {
  ValueRef user = panekit::CreateUserPListDictionary(panekit::PDECoreProductOf(session),
                                                     panekit::PDECoreQueueOf(session));
  const Value* v = user ? user->find("SecureSaveConfig") : nullptr;
  // This setting must be a boolean in the user list; the text "True" does not count.
  return v && v->isBoolean() && v->boolValue();
}

// The texts are compared exactly, so "id" gives -1, as do a null session and a ticket without the
// key.
int UtilOutput_IsSecurePrintMode(panekit::VDSession session) {
  std::string mode;
  if (!session || panekit::PDECustomGetJobTicketPPDDict(session, "PopupSecureMode", &mode) != 0) {
    return -1;
  }
  if (mode == "ID") return 0;
  if (mode == "IDPW") return 1;
  return -1;
}

// True only when the product's AccountTrack entry names the dialog type "1P" exactly; a missing
// entry or type gives false.
bool bJudgementPrinterTypeByAccountTrackArgument(panekit::VDSession session) {
  ValueRef entry = panekit::MyEntryPListCreateCustomDictionaryArgument(
      session, panekit::PDECoreProductOf(session), "AccountTrack");
  const Value* type = entry && entry->isDictionary() ? entry->find("DialogType") : nullptr;
  return type && type->isString() && type->text() == "1P";
}

// Judges the present value alone, without knowing the earlier one. The comparison is exact: "None"
// matches, "none" does not, and a missing key or null dict gives false. The administrator save
// uses it to decide on the identity reset.
bool UtilOutput_IsIntermediateServerOn2Off(const panekit::VDDictionary* dict) {
  const Value* v = dict ? dict->find("NameServerEnable") : nullptr;
  return v && v->isString() && (v->text() == "False" || v->text() == "None");
}

bool UtilOutput_JobTicketValueCompareArgument(panekit::VDSession session, const std::string& key,
                                              const std::string& text) {
  return panekit::CoreJobTicketValueCompareArgument(session, key, text);
}

// The ticket's value comes first and the PPD default is asked only when the ticket lookup fails. A
// value the ticket does hold, even an empty one, is final. With neither source the answer is
// false.
bool IsNameServerPublicUserArgument(panekit::VDSession session) {
  std::string value;
  if (panekit::PDECustomGetJobTicketPPDDict(session, "NameServerPublic", &value) != 0) {
    value = panekit::CopyPPDDefaultItem(session, "NameServerPublic").value_or("");
  }
  return value == "True";
}

}  // namespace output
