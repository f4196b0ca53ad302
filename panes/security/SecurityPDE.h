// The secure-print pane of the mono series: the print mode of the queue's
// PPD option "VDPrintMode" and, for its fourth choice (secure print), a
// password of four digits. Its values live in the per-printer settings
// ("VDPrintMode", the password as hexadecimal of its digits) and go to the
// top level of the print settings when the user prints, where the mono
// wrapper filter reads them as job options. A shorter password does not
// print.
#pragma once
#include "PaneFrame.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

class SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84 : public panelib::PDEPaneFrame {
 public:
  SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84();

  void SecurityAction(platform::widgets::Object* sender) { paneAction(sender); }
  // The print mode only: the password is never in the summary.
  platform::values::ValueRef summaryInfo() override;
  // The password field with the fourth print mode; its labels grey with
  // any other.
  void SecurityEnableControls();
  // A password shorter than four digits while it is asked for: the alert,
  // and NO. When the values are saved the print mode goes back to the PPD's
  // default.
  bool SecurityErrorCheck(bool printTime);

  platform::widgets::Outlet<platform::widgets::PopUpButton> waitModePopUp;
  platform::widgets::Outlet<platform::widgets::TextField> securePasswordEditText;
  platform::widgets::Outlet<platform::widgets::TextField> waitModeStaticText;
  platform::widgets::Outlet<platform::widgets::TextField> secureTitleStaticText;
  platform::widgets::Outlet<platform::widgets::TextField> securePasswordStaticText;

 protected:
  void ControlTable() override;
  void EnableControls() override { SecurityEnableControls(); }
  bool ErrorCheck(bool printTime) override { return SecurityErrorCheck(printTime); }
};
