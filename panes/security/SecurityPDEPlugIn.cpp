// The secure-print bundle's principal class and entry: the classes it
// registers with the host (its own and its copy of the library's).
#include "PanelibClasses.h"
#include "SecurityPDE.h"
#include "SecurityUtil.h"

class SecurityPDEPlugIn_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84
    : public panelib::PDEPlugInFrame<SecurityPDE_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84> {};

VELDORA_PANE_BUNDLE_ENTRY {
  using platform::widgets::maker;
  if (version != platform::bundle::kBundleEntryVersion) return -1;
  auto& classes = registration->classes();
  const char* principal = "SecurityPDEPlugIn_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84";
  if (!panelib::registerPanelibClasses(classes) ||
      !classes.add(principal, "NSObject",
                   maker<SecurityPDEPlugIn_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84>()) ||
      !classes.add("SecurityUtil_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84", "NSObject",
                   maker<SecurityUtil_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84>())) {
    return -1;
  }
  registration->setPrincipalClass(principal);
  return 0;
}
