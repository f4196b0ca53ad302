// The secure-print dialogs (1M, 1P and 2M): the ID and password under which
// the device holds the job.
#pragma once
#include "PaneKit.h"

namespace output {

class SecurePrintDlg : public panekit::VDSubWindow {
 public:
  // Whether the print-time sequence shows the dialog again.
  virtual bool isDialogPopupable() { return false; }
};

class SecurePrintDlg1M : public SecurePrintDlg {};
class SecurePrintDlg1P : public SecurePrintDlg1M {};
class SecurePrintDlg2M : public SecurePrintDlg1M {};

}  // namespace output
