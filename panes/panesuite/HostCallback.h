// The print-dialog host's callback object as PaneSuite's frame sees it. The
// host hands one to the plug-in with every panel request; the PPD data store
// and its parser keep it (not owned) and ask it for the queue's PPD.
// PDEHostCallback is this over the dialog's own callback object; tests and
// the fuzz target answer set bytes.
#pragma once
#include <optional>
#include <string>

namespace panesuite {

class HostCallback {
 public:
  virtual ~HostCallback() = default;

  // The bytes of the current printer's PPD in the user's language: the
  // printer (PMPrinter), its PPD location of the description type
  // "PMPPDDescriptionType", that file's localized variant and its bytes
  // (PMCopyPPDData). Nothing when any of these steps yields nothing.
  virtual std::optional<std::string> copyPPDData() = 0;
};

}  // namespace panesuite
