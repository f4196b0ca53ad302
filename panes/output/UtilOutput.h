// The plain functions that the Output plug-in's panes and dialogs share:
// the sub-window data record with the load and save routines of the user
// sub-dialogs; the policy tests (which print-time pop-ups and name-server
// features are on); the administrator list's load, save and write with the
// credential hand-over when simple authentication is switched; the
// name-server resets; the re-encryption of the protected ticket values
// after a key change; and the icons of the output methods.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "PaneKit.h"

namespace output {

class AdminDlg1M;

// One slot of the sub-window data: a control and its key.
struct _SubWindowPair {
  platform::widgets::View* outlet = nullptr;
  std::optional<std::string> Key;
};

// The sub-window data of a user sub-dialog, slots in order.
struct _SubWindowData {
  _SubWindowPair saveSetting;   // the save-settings check box ("...SaveConfig")
  _SubWindowPair showSetting;   // the do-not-show check box ("...DoNotShowDialog"), or none
  _SubWindowPair IDText;        // the first edit field
  _SubWindowPair PasswordText;  // the second edit field, or none
};

// Sub-window data.
void UtilOutput_SubWindowTypePW(const _SubWindowPair& saveSetting,
                                const _SubWindowPair& showSetting, const _SubWindowPair& IDText,
                                const _SubWindowPair& PasswordText, _SubWindowData* data);
bool UtilOutput_isLoadPreference(const panekit::VDDictionary* dict, const _SubWindowData& data);
bool UtilOutput_isSavePreference(const _SubWindowData& data);
void UtilOutput_loadDictBoolean(const panekit::VDDictionary* dict,
                                platform::widgets::View* checkBox,
                                const std::optional<std::string>& key);
void UtilOutput_loadDictEditText(panekit::VDPaneObject* dialog, const panekit::VDDictionary* dict,
                                 platform::widgets::View* field,
                                 const std::optional<std::string>& key);
int UtilOutput_CMLoadValues(panekit::VDPaneObject* dialog, panekit::VDDictionary* dict,
                            int ContainerType, const _SubWindowData& data,
                            panekit::VDSession session);
int UtilOutput_CMSaveValues(panekit::VDPaneObject* dialog, panekit::VDDictionary* dict,
                            int ContainerType, const _SubWindowData& data,
                            panekit::VDSession session, bool popup);
// Unused by the dialogs.
void UtilOutput_saveDictBoolean(panekit::VDDictionary* dict, platform::widgets::View* checkBox,
                                const std::optional<std::string>& key);

// Policy tests.
bool IsNameServerEnableArgument(panekit::VDSession session);
bool IsPopupAuthenticationEnableArgument(panekit::VDSession session);
bool IsPopupAccountTrackEnableArgument(panekit::VDSession session);
bool IsPopupSecurePrintEnableArgument(panekit::VDSession session);
bool IsMainAuthenticationEnableArgument(panekit::VDSession session);
bool IsMainAccountTrackEnableArgument(panekit::VDSession session);
bool IsCertSimpleAuthReqEnableArgument(panekit::VDSession session);
bool IsKeepUserPassInfoFromUserPlist(panekit::VDSession session, int ContainerType);
bool IsSecurePrintSaveEnableArgument(panekit::VDSession session);
// 0 "ID", 1 "IDPW", -1 none.
int UtilOutput_IsSecurePrintMode(panekit::VDSession session);
bool bJudgementPrinterTypeByAccountTrackArgument(panekit::VDSession session);
bool UtilOutput_IsIntermediateServerOn2Off(const panekit::VDDictionary* dict);
// Unused by the dialogs.
bool UtilOutput_JobTicketValueCompareArgument(panekit::VDSession session, const std::string& key,
                                              const std::string& text);
bool IsNameServerPublicUserArgument(panekit::VDSession session);

// The administrator list.
void UtilOutput_AdminLoadFromAdminPlist(panelib::CTbl* table, const int32_t* ids, int count,
                                        panekit::VDSession session);
void UtilOutput_AdminSaveValues(panekit::VDDictionary* dict, int ContainerType,
                                panelib::CTbl* table, const int32_t* ids, int count,
                                panekit::VDSession session);
void UtilOutput_AdminSaveToAdminPlist(AdminDlg1M* dialog, panekit::VDSession session);
void UtilOutput_NameServerSetDefault(panekit::VDSession session);
void UtilOutput_AdminIntermediatePublicSet2OnArgument(panekit::VDSession session);

// Re-encryption after the administrator changed the custom key.
void UtilOutput_AdminReplaceCustomAESTicket(panekit::VDSession session,
                                            const std::string& oldKeyText,
                                            const std::string& newKeyText);
void UtilOutput_AdminReplaceCustomAESTicketDict(panekit::VDDictionary* dict,
                                                panekit::VDSession session,
                                                const std::string& oldKeyText,
                                                const std::string& newKeyText);

// The output-method icons (types 0 to 9; any other gives none).
struct OutputIcon {
  const char* name;
  const char* folder;
  uint32_t code;
};
std::optional<OutputIcon> OutputIconOfType(int type);
void DrawOutputIconArgument(panekit::VDSession session, platform::widgets::View* control, int type);

}  // namespace output
