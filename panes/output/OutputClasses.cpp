// The Output bundle's classes by name: panekit's bases and the plug-in's
// classes, each with the colour suffix and its base.
#include "OutputPlugin.h"

namespace output {

// Runs every registration whatever came before: the call stands left of "&& ok", so one failure
// turns the result false without skipping the classes after it. The bundle's entry turns false
// into -1 and then sets no principal class.
bool registerOutputClasses(platform::widgets::ClassTable& classes) {
  using panekit::registerColourClass;
  // Panekit's bases go in ahead of the plug-in's classes. The list below keeps the same order: a
  // class comes after the one it names as its base, as AdminDlg4M comes after AdminDlg2M.
  bool ok = panekit::registerPanekitClasses(classes);
  // The base is given as text beside the C++ type, so a class that changes its base in a header
  // needs the new name here too.
  ok = registerColourClass<OutputMainPlugin>(classes, "OutputMainPlugin", "VDMainPlugIn") && ok;
  ok = registerColourClass<OutputCoreView>(classes, "OutputCoreView", "CorePDE") && ok;
  ok = registerColourClass<OutputPlugin>(classes, "OutputPlugin", "VDPlugin") && ok;
  ok = registerColourClass<OutputMain>(classes, "OutputMain", "VDPaneView") && ok;
  ok = registerColourClass<OutputMain1MP>(classes, "OutputMain1MP", "OutputMain") && ok;
  ok = registerColourClass<OutputDetailView>(classes, "OutputDetailView", "VDDetailView") && ok;
  ok = registerColourClass<OutputDetailSetDlg>(classes, "OutputDetailSetDlg", "VDSubWindow") && ok;
  ok = registerColourClass<SecurePrintDlg>(classes, "SecurePrintDlg", "VDSubWindow") && ok;
  ok = registerColourClass<SecurePrintDlg1M>(classes, "SecurePrintDlg1M", "SecurePrintDlg") && ok;
  ok = registerColourClass<SecurePrintDlg1P>(classes, "SecurePrintDlg1P", "SecurePrintDlg1M") && ok;
  ok = registerColourClass<SecurePrintDlg2M>(classes, "SecurePrintDlg2M", "SecurePrintDlg1M") && ok;
  ok = registerColourClass<AccountTrackDlg>(classes, "AccountTrackDlg", "VDSubWindow") && ok;
  ok =
      registerColourClass<AccountTrackDlg1M>(classes, "AccountTrackDlg1M", "AccountTrackDlg") && ok;
  ok =
      registerColourClass<AccountTrackDlg1P>(classes, "AccountTrackDlg1P", "AccountTrackDlg") && ok;
  ok = registerColourClass<StoreInBoxDlg>(classes, "StoreInBoxDlg", "VDSubWindow") && ok;
  ok = registerColourClass<StoreInBoxDlg1M>(classes, "StoreInBoxDlg1M", "StoreInBoxDlg") && ok;
  ok = registerColourClass<JobNameDlg>(classes, "JobNameDlg", "VDSubWindow") && ok;
  ok = registerColourClass<JobNameDlg1P>(classes, "JobNameDlg1P", "JobNameDlg") && ok;
  ok = registerColourClass<Authentication>(classes, "Authentication", "VDSubWindow") && ok;
  ok = registerColourClass<Authentication1M>(classes, "Authentication1M", "Authentication") && ok;
  ok = registerColourClass<NameServerDlg>(classes, "NameServerDlg", "VDSubWindow") && ok;
  ok = registerColourClass<NameServerDlg1M>(classes, "NameServerDlg1M", "NameServerDlg") && ok;
  // The 2M dialog hangs directly under NameServerDlg, as in its header, while 3M goes under 1M.
  // The print-time sequence casts to NameServerDlg1M, so 3M gets the pop-up hooks there and 2M
  // does not.
  ok = registerColourClass<NameServerDlg2M>(classes, "NameServerDlg2M", "NameServerDlg") && ok;
  ok = registerColourClass<NameServerDlg3M>(classes, "NameServerDlg3M", "NameServerDlg1M") && ok;
  ok = registerColourClass<SendEmailDlg>(classes, "SendEmailDlg", "VDSubWindow") && ok;
  ok = registerColourClass<SendEmailDlg1MP>(classes, "SendEmailDlg1MP", "SendEmailDlg") && ok;
  ok = registerColourClass<AdminDlg>(classes, "AdminDlg", "VDSubWindow") && ok;
  ok = registerColourClass<AdminDlg1M>(classes, "AdminDlg1M", "AdminDlg") && ok;
  ok = registerColourClass<AdminDlg2M>(classes, "AdminDlg2M", "AdminDlg1M") && ok;
  ok = registerColourClass<AdminDlg3M>(classes, "AdminDlg3M", "AdminDlg1M") && ok;
  // The longest chain of the administrator dialogs: 4M, 2M, 1M, AdminDlg, VDSubWindow. 3M leaves
  // it at 1M, so what is added to 2M reaches 4M but not 3M.
  ok = registerColourClass<AdminDlg4M>(classes, "AdminDlg4M", "AdminDlg2M") && ok;
  ok = registerColourClass<ServerSetDlg>(classes, "ServerSetDlg", "VDSubWindow") && ok;
  ok = registerColourClass<ServerSetDlg1M>(classes, "ServerSetDlg1M", "ServerSetDlg") && ok;
  ok = registerColourClass<PopupDlg>(classes, "PopupDlg", "VDSubWindow") && ok;
  ok = registerColourClass<PopupDlg1M>(classes, "PopupDlg1M", "PopupDlg") && ok;
  return ok;
}

}  // namespace output
