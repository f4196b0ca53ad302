// The Output plug-in's main pane: the output-method pop-up and the check
// boxes of the print dialog's Output panel, with its rules and its part of
// the summary. OutputMain declares the members, OutputMain1MP implements
// the hooks.
#pragma once
#include "PaneKit.h"

namespace output {

class OutputMain : public panekit::VDPaneView {};

class OutputMain1MP : public OutputMain {};

}  // namespace output
