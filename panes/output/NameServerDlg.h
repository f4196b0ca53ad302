// The name-server dialogs: 1M (the identity and the public user), 3M (with
// the authentication server type) and 2M (the intermediate server's screen,
// built at run time).
#pragma once
#include "PaneKit.h"

namespace output {

class NameServerDlg : public panekit::VDSubWindow {};

class NameServerDlg1M : public NameServerDlg {
 public:
  // Around a showing as the print-time pop-up.
  virtual void beforeAsPopupDlg() {}
  virtual void afterAsPopupDlg() {}
};

class NameServerDlg3M : public NameServerDlg1M {};
class NameServerDlg2M : public NameServerDlg {};

}  // namespace output
