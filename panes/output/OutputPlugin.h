// The Output plug-in's objects: the principal class (OutputMainPlugin),
// the core view (OutputCoreView) and the plug-in object (OutputPlugin) with
// the context block that every pane, dialog and view of the plug-in shares,
// its pane table of 21 rows, the 29 PPD keys it handles and the print-time
// pop-up sequence.
#pragma once
#include <cstdint>
#include <string>

#include "AdminDlg.h"
#include "NameServerDlg.h"
#include "OutputDetail.h"
#include "OutputMain.h"
#include "PaneKit.h"
#include "SecurePrintDlg.h"
#include "UserDialogs.h"

namespace output {

// The output plug-in context, fields in order.
struct _OutputPluginContextBlock {
  panekit::VDSession VDSession = nullptr;
  uint8_t onOKFlag = 0;  // the last sub-dialog that closed itself: 1 OK, 0 Cancel
  platform::widgets::Window* waitWindow = nullptr;
  panekit::VDSubWindow* oIntermediate2M = nullptr;
  panekit::VDSubWindow* oIntermediate = nullptr;  // the name-server dialog of the main pane
  panekit::VDSubWindow* oPopup = nullptr;
  panekit::VDSubWindow* oSecurePrint = nullptr;
  uint8_t isSecurePopup = 0;  // 1 while the print-time sequence shows it
  int32_t StoreInBoxDlgType = 0;
  struct {
    panekit::VDDetailView* DetailView = nullptr;
  } ViewInfo;
  uint8_t popResult = 0;
  uint8_t isDinamicMidSrv = 0;
  panelib::PDEControlData* cMainAuthCheckBox = nullptr;
  panelib::PDEControlData* cMainAccountCheckBox = nullptr;
};

// Output's pane table: 21 rows of 32 bytes.
constexpr size_t kOutputPaneRows = 21;
constexpr size_t kOutputPaneTableSize = kOutputPaneRows * sizeof(panekit::_PaneKindTable);
static_assert(kOutputPaneTableSize == 672, "Output's pane table is 672 bytes");

class OutputMainPlugin : public panekit::VDMainPlugIn {
 public:
  std::string CMPluginName() override;
  std::string CMCommViewName() override;
};

class OutputCoreView : public panekit::CorePDE {};

class OutputPlugin : public panekit::VDPlugin {
 public:
  OutputPlugin();

  void CMReleasePluginOutlet() override;
  bool CMDoCleanJobticketAndPlist() override { return true; }
  bool CMShouldPrint() override;
  void CMTerminate() override {}
  void* CMInitialize() override;
  panekit::ValueRef CMSupportedPPDOptionKeys() override;
  void CMDefinePaneKind() override;
  std::string CMPanelKind() override;
  std::string CMPluginName() override;
  std::string CMNibName() override;

  // The outlets of the pane table, in its order.
  platform::widgets::Outlet<OutputMain1MP> oOutput1MP;
  platform::widgets::Outlet<SecurePrintDlg1M> oSecure1M;
  platform::widgets::Outlet<SecurePrintDlg2M> oSecure2M;
  platform::widgets::Outlet<SecurePrintDlg1P> oSecure1P;
  platform::widgets::Outlet<AccountTrackDlg1M> oAccount1M;
  platform::widgets::Outlet<AccountTrackDlg1P> oAccount1P;
  platform::widgets::Outlet<StoreInBoxDlg1M> oBox1M;
  platform::widgets::Outlet<JobNameDlg1P> oJobname1P;
  platform::widgets::Outlet<Authentication1M> oAuthentic1M;
  platform::widgets::Outlet<NameServerDlg1M> oIntermediate1M;
  platform::widgets::Outlet<NameServerDlg2M> oIntermediate2M;
  platform::widgets::Outlet<NameServerDlg3M> oIntermediate3M;
  platform::widgets::Outlet<SendEmailDlg1MP> oEmail1;
  platform::widgets::Outlet<AdminDlg1M> oAdmin1M;
  platform::widgets::Outlet<AdminDlg2M> oAdmin2M;
  platform::widgets::Outlet<AdminDlg3M> oAdmin3M;
  platform::widgets::Outlet<AdminDlg4M> oAdmin4M;
  platform::widgets::Outlet<ServerSetDlg1M> oServerSet1M;
  platform::widgets::Outlet<PopupDlg1M> oPopup1M;
  platform::widgets::Outlet<OutputDetailSetDlg> oDetailSet;
  platform::widgets::Outlet<OutputDetailView> oDetailInfo;

  _OutputPluginContextBlock mPluginContext;

 private:
  panekit::_PaneKindTable mPaneTable[kOutputPaneRows] = {};
};

// The 29 PPD keys the plug-in handles, in order.
extern const char* const kOutputSupportedKeys[29];

// Adds panekit's and the plug-in's classes (with the colour suffix and
// their bases) to the bundle's class table.
bool registerOutputClasses(platform::widgets::ClassTable& classes);

}  // namespace output
