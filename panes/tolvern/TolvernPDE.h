// The accounting pane of the mono series: a check box that switches job
// accounting on and the accounting user and section names. Its values live
// in the per-printer settings ("VDTolvern", the names as hexadecimal of
// their UTF-8) and go to the top level of the print settings when the user
// prints, where the mono wrapper filter reads them as job options. Without
// a user name, accounting does not print.
#pragma once
#include "PaneFrame.h"
#include "widgets/Button.h"
#include "widgets/TextField.h"

class TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26 : public panelib::PDEPaneFrame {
 public:
  TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26();

  void TolvernAction(platform::widgets::Object* sender) { paneAction(sender); }
  platform::values::ValueRef summaryInfo() override;
  // The fields while accounting is on; their labels grey while it is off.
  void TolvernEnableControls();
  // An empty user name while accounting is on: the alert, and NO. When the
  // values are saved (not at print time) accounting is switched off.
  bool TolvernErrorCheck(bool printTime);

  platform::widgets::Outlet<platform::widgets::Button> tolvernCheckBox;
  platform::widgets::Outlet<platform::widgets::TextField> userNameEditText;
  platform::widgets::Outlet<platform::widgets::TextField> sectionNameEditText;
  platform::widgets::Outlet<platform::widgets::TextField> userNameStaticText;
  platform::widgets::Outlet<platform::widgets::TextField> sectionNameStaticText;

 protected:
  void ControlTable() override;
  void EnableControls() override { TolvernEnableControls(); }
  bool ErrorCheck(bool printTime) override { return TolvernErrorCheck(printTime); }
};
