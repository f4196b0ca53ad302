// The Output plug-in's detail view (the settings in use, read only, beside
// the main pane) and its detail-settings window (the dialogs as an
// outline).
#pragma once
#include "PaneKit.h"

namespace output {

class OutputDetailView : public panekit::VDDetailView {};

class OutputDetailSetDlg : public panekit::VDSubWindow {};

}  // namespace output
