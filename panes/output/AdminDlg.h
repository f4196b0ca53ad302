// The administrator dialogs (1M, 3M, 2M, 4M): the queue's policy in the
// administrator list.
#pragma once
#include "PaneKit.h"
#include "widgets/Button.h"

namespace output {

class AdminDlg : public panekit::VDSubWindow {};

class AdminDlg1M : public AdminDlg {
 public:
  AdminDlg1M() { outlet("oCertSimpleAuthReqCheckBox", &oCertSimpleAuthReqCheckBox); }
  // The state of the simple-authentication check box.
  virtual int isCertSimpleAuthReqState() { return oCertSimpleAuthReqCheckBox->state(); }

  platform::widgets::Outlet<platform::widgets::Button> oCertSimpleAuthReqCheckBox;
};

class AdminDlg3M : public AdminDlg1M {};
class AdminDlg2M : public AdminDlg1M {};
class AdminDlg4M : public AdminDlg2M {};

}  // namespace output
