// The colour plug-ins' job ticket: every value at the top level of the
// job's print settings (the mono panes keep theirs in a dictionary per
// printer; each family links its own library). The pane library's
// PDECustomGetJobTicketPPDDict and PDECustomSetJobTicketPPDDict are
// defined here for the colour family, with PDECoreOnInitialize; the other
// job-ticket and PPD calls of the colour Parts sit beside them.
#pragma once
#include <optional>
#include <string>

#include "CoreContext.h"
#include "JobTicket.h"
#include "PPDUIOption.h"
#include "VDSession.h"

namespace panekit {

using panelib::GetPPDReference;
using panelib::PDECustomGetJobTicketPPDDict;
using panelib::PDECustomSetJobTicketPPDDict;
using panelib::PDECustomSetJobTicketWithArgument;

// The session's print settings as a dictionary (container 1); none
// without a session.
VDDictionary* PDECoreGetPrintSettingVDDictionary(VDSession session);

// Sets (or, for a null value, removes) the dictionary's key; false when it
// cannot (no dictionary, an immutable one).
bool VDDictionarySetValue(VDDictionary* dict, const std::string& key, ValueRef value);

// Stores a text under key in the container's dictionary; with the encode
// flag in the protected form (ProtectedValues.h: the nibble form of its
// UTF-8, encrypted first for the model list's encrypted keys). The
// administrator's encryption key text never goes into the print settings:
// for container 1 its key is removed instead. 0, or -1 when nothing was
// stored.
int MyTicketSetKeyValueArgument(VDDictionary* dict, int ContainerType, const std::string& key,
                                const std::string& text, int encode, VDSession session);

// Whether key is one that only the administrator list keeps.
bool PDECoreIsAdminListOnlyKey(const std::string& key);

// The print settings' string under key equals text exactly.
bool CoreJobTicketValueCompareArgument(VDSession session, const std::string& key,
                                       const std::string& text);
// The display text of the print settings' choice for the PPD option key.
std::optional<std::string> CoreJobTicketGetPpdAliasArgument(VDSession session,
                                                            const std::string& key);
// The PPD's default choice key of the option; none without it.
std::optional<std::string> CopyPPDDefaultItem(VDSession session, const std::string& key);
// The PPD's *NickName.
std::optional<std::string> CreateNickNameCFStringFromPPDArgument(VDSession session);
// The model name of a *Product text: its last word without parentheses
// ("(tarvix M7)" is "M7"); none for an empty one.
std::optional<std::string> PDECoreProductNameFromPPD(const char* product);

// The mark that the job is being printed (the print-time sequence).
void PDECoreSetPrintedArgument(VDSession session, int printed);
bool PDECoreIsPrintedArgument(VDSession session);

}  // namespace panekit
