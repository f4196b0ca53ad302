// The accounting bundle's principal class and entry: the classes it
// registers with the host (its own and its copy of the library's).
#include "PanelibClasses.h"
#include "Tolvern.h"
#include "TolvernPDE.h"

class TolvernPDEPlugIn_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26
    : public panelib::PDEPlugInFrame<TolvernPDE_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26> {};

VELDORA_PANE_BUNDLE_ENTRY {
  using platform::widgets::maker;
  if (version != platform::bundle::kBundleEntryVersion) return -1;
  auto& classes = registration->classes();
  const char* principal = "TolvernPDEPlugIn_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26";
  if (!panelib::registerPanelibClasses(classes) ||
      !classes.add(principal, "NSObject",
                   maker<TolvernPDEPlugIn_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26>()) ||
      !classes.add("Tolvern_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26", "NSObject",
                   maker<Tolvern_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26>())) {
    return -1;
  }
  registration->setPrincipalClass(principal);
  return 0;
}
