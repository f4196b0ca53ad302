// The Output plug-in's objects, its pane table and supported keys, and the
// print-time pop-up sequence.
#include "OutputPlugin.h"

#include "UtilOutput.h"

namespace output {
namespace {

using panekit::kPaneKindDetailView;
using panekit::kPaneKindMain;
using panekit::kPaneKindSubWindow;
using panekit::kSubWindowCancel;
using panekit::VDClassName;
using panekit::VDSubWindow;

// Shows a dialog at print time with the PPD's nickname as its title, its
// own title back afterwards.
int showWithNickname(VDSubWindow* dialog, panekit::VDSession session, bool UseDontShow,
                     bool asNameServerPopup) {
  // Kept for the last step. willShow runs the dialog modally, so the title can be put back as soon
  // as it returns.
  std::string title = dialog->title();
  // With no nickname to be had, the dialog keeps its own title.
  dialog->setTitle(panekit::CreateNickNameCFStringFromPPDArgument(session).value_or(title));
  // The cast gives null for the 2M dialog, which has no hooks, and finds them in 1M and 3M. Secure
  // print passes false and skips the cast.
  auto* nameServer = asNameServerPopup ? dynamic_cast<NameServerDlg1M*>(dialog) : nullptr;
  // Both hooks run while the nickname is the title, and also when willShow answers 0 and shows
  // nothing.
  if (nameServer) nameServer->beforeAsPopupDlg();
  int answer = dialog->willShow(nullptr, UseDontShow);
  if (nameServer) nameServer->afterAsPopupDlg();
  dialog->setTitle(title);
  return answer;
}

}  // namespace

// The length is fixed at 29 here and in the header. Too many entries do not compile, but too few
// would leave null pointers at the end, which CMSupportedPPDOptionKeys would pass on as keys.
const char* const kOutputSupportedKeys[29] = {
    "VDCollate",         "Offset",           "OutputMethod",     "SendEMail",
    "VDAuthentication",  "VDSection",        "SecureName",       "SecureKey",
    "SecureHidePass",    "BoxName",          "BoxNumber",        "JobNameType",
    "JobName",           "EmailAddress",     "UserType",         "UserName",
    "UserKey",           "SectionName",      "SectionKey",       "CertServerType",
    "CertServerNum",     "CertDomainName",   "CertDeptCode",     "CertDeptKey",
    "CertServerNames",   "NameServerEnable", "NameServerPublic", "PopupSecureMode",
    "NameCertServerType"};

// The name must carry the colour suffix, because registerOutputClasses enters the classes under
// their suffixed names.
std::string OutputMainPlugin::CMPluginName() {
  return VDClassName("OutputPlugin");
}

std::string OutputMainPlugin::CMCommViewName() {
  return VDClassName("OutputCoreView");
}

// Ties the outlet names to the members, so that setOutlet can fill them by name. A new outlet
// needs a line here, one in CMReleasePluginOutlet and a row in CMDefinePaneKind.
OutputPlugin::OutputPlugin() {
  outlet("oOutput1MP", &oOutput1MP);
  outlet("oSecure1M", &oSecure1M);
  outlet("oSecure2M", &oSecure2M);
  outlet("oSecure1P", &oSecure1P);
  outlet("oAccount1M", &oAccount1M);
  outlet("oAccount1P", &oAccount1P);
  outlet("oBox1M", &oBox1M);
  outlet("oJobname1P", &oJobname1P);
  outlet("oAuthentic1M", &oAuthentic1M);
  outlet("oIntermediate1M", &oIntermediate1M);
  outlet("oIntermediate2M", &oIntermediate2M);
  outlet("oIntermediate3M", &oIntermediate3M);
  outlet("oEmail1", &oEmail1);
  outlet("oAdmin1M", &oAdmin1M);
  outlet("oAdmin2M", &oAdmin2M);
  outlet("oAdmin3M", &oAdmin3M);
  outlet("oAdmin4M", &oAdmin4M);
  outlet("oServerSet1M", &oServerSet1M);
  outlet("oPopup1M", &oPopup1M);
  outlet("oDetailSet", &oDetailSet);
  outlet("oDetailInfo", &oDetailInfo);
}

void OutputPlugin::CMReleasePluginOutlet() {
  // The objects are the interface file's, kept by this object; letting go
  // of them is clearing the outlets.
  oOutput1MP = nullptr;
  oSecure1M = nullptr;
  oSecure2M = nullptr;
  oSecure1P = nullptr;
  oAccount1M = nullptr;
  oAccount1P = nullptr;
  oBox1M = nullptr;
  oJobname1P = nullptr;
  oAuthentic1M = nullptr;
  oIntermediate1M = nullptr;
  oIntermediate2M = nullptr;
  oIntermediate3M = nullptr;
  oEmail1 = nullptr;
  oAdmin1M = nullptr;
  oAdmin2M = nullptr;
  oAdmin3M = nullptr;
  oAdmin4M = nullptr;
  oServerSet1M = nullptr;
  oPopup1M = nullptr;
  oDetailSet = nullptr;
  oDetailInfo = nullptr;
}

// Must follow pkAttach, which gives the object its session. The pointer returned is to a member,
// so it holds for as long as the plug-in object does.
void* OutputPlugin::CMInitialize() {
  mPluginContext.VDSession = SpVDSession();
  mPluginContext.waitWindow = SpWaitingWindow();
  return &mPluginContext;
}

// Builds a new array on each call, in the order of kOutputSupportedKeys; null when no array could
// be made.
panekit::ValueRef OutputPlugin::CMSupportedPPDOptionKeys() {
  panekit::ValueRef keys = panekit::Value::makeArray();
  if (!keys) return nullptr;
  for (const char* key : kOutputSupportedKeys) {
    panelib::CoArrayAddObject(keys.get(), panekit::Value::makeString(key));
  }
  return keys;
}

void OutputPlugin::CMDefinePaneKind() {
  // Copies the outlets' pointers as they are now, so the outlets must be set first; an unset one
  // leaves null in its row.
  const panekit::_PaneKindTable rows[kOutputPaneRows] = {
      {"Main", "1MP", oOutput1MP.get(), kPaneKindMain},
      {"SecurePrint", "1M", oSecure1M.get(), kPaneKindSubWindow},
      {"SecurePrint", "2M", oSecure2M.get(), kPaneKindSubWindow},
      {"SecurePrint", "1P", oSecure1P.get(), kPaneKindSubWindow},
      {"AccountTrack", "1M", oAccount1M.get(), kPaneKindSubWindow},
      {"AccountTrack", "1P", oAccount1P.get(), kPaneKindSubWindow},
      {"StoreInBox", "1M", oBox1M.get(), kPaneKindSubWindow},
      {"JobName", "1P", oJobname1P.get(), kPaneKindSubWindow},
      {"Authentication", "1M", oAuthentic1M.get(), kPaneKindSubWindow},
      {"NameServer", "1M", oIntermediate1M.get(), kPaneKindSubWindow},
      {"NameServer", "2M", oIntermediate2M.get(), kPaneKindSubWindow},
      {"NameServer", "3M", oIntermediate3M.get(), kPaneKindSubWindow},
      {"SendEmail", "1MP", oEmail1.get(), kPaneKindSubWindow},
      {"Admin", "1M", oAdmin1M.get(), kPaneKindSubWindow},
      {"Admin", "2M", oAdmin2M.get(), kPaneKindSubWindow},
      {"Admin", "3M", oAdmin3M.get(), kPaneKindSubWindow},
      {"Admin", "4M", oAdmin4M.get(), kPaneKindSubWindow},
      {"ServerSet", "1M", oServerSet1M.get(), kPaneKindSubWindow},
      {"Popup", "1M", oPopup1M.get(), kPaneKindSubWindow},
      {"DetailSet", nullptr, oDetailSet.get(), kPaneKindSubWindow},
      {nullptr, nullptr, oDetailInfo.get(), kPaneKindDetailView},
  };
  for (size_t i = 0; i < kOutputPaneRows; ++i) mPaneTable[i] = rows[i];
  // 21 rows of 32 bytes make 672. SpSetPaneTable takes this size in bytes, not a number of rows.
  static_assert(sizeof mPaneTable == kOutputPaneTableSize, "the pane table's size");
  SpSetPaneTable(mPaneTable, sizeof mPaneTable);
  // oIntermediate, oPopup and oSecurePrint are not set here; CMShouldPrint skips those that are
  // still null.
  mPluginContext.ViewInfo.DetailView = oDetailInfo.get();
  mPluginContext.oIntermediate2M = oIntermediate2M.get();
}

std::string OutputPlugin::CMPanelKind() {
  return "xq.veldora.print.pde.M7.Output";
}

// The plug-in's plain name, without suffix; the principal class's method of the same name answers
// with a class name instead.
std::string OutputPlugin::CMPluginName() {
  return "Output";
}

std::string OutputPlugin::CMNibName() {
  return "Output";
}

bool OutputPlugin::CMShouldPrint() {
  _OutputPluginContextBlock& c = mPluginContext;
  panekit::VDSession session = c.VDSession;
  // Set before a dialog is shown, so the job counts as being printed while one is up; a Cancel
  // takes it back below.
  panekit::PDECoreSetPrintedArgument(session, 1);
  // -1 is none of willShow's answers (0, 1, 2): no dialog was tried.
  int shown = -1;
  if (IsNameServerEnableArgument(session)) {
    // The do-not-show setting counts only while pop-up authentication is off.
    if (c.oIntermediate) {
      // With pop-up authentication on, UseDontShow is false and the dialog comes up even if its
      // do-not-show box is ticked.
      shown = showWithNickname(c.oIntermediate, session,
                               !IsPopupAuthenticationEnableArgument(session), true);
    }
  } else if ((IsPopupAccountTrackEnableArgument(session) ||
              IsPopupAuthenticationEnableArgument(session)) &&
             c.oPopup) {
    // Set before the dialog runs and left at 1 afterwards, whatever the answer.
    c.popResult = 1;
    // It has the nickname for its title already.
    shown = c.oPopup->willShow(nullptr, false);
  }
  // Only Cancel stops the job: OK (1), not shown (0) and not tried (-1) all go on to secure print.
  if (shown == kSubWindowCancel) {
    panekit::PDECoreSetPrintedArgument(session, 0);
    return false;
  }
  bool answer = true;
  // A null pointer or a dialog of another class gives null here, and secure print is passed over.
  auto* secure = dynamic_cast<SecurePrintDlg*>(c.oSecurePrint);
  if (secure && secure->isDialogPopupable()) {
    // Raised before the dialog is shown and lowered before the return, so it is 0 again after OK
    // and Cancel alike.
    c.isSecurePopup = 1;
    answer = showWithNickname(secure, session, false, false) != kSubWindowCancel;
    c.isSecurePopup = 0;
  }
  // A Cancel in secure print takes the printed mark back, as one in the first dialog does.
  panekit::PDECoreSetPrintedArgument(session, answer ? 1 : 0);
  return answer;
}

}  // namespace output
