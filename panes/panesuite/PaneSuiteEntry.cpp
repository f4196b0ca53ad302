// The bundle's one entry: PaneSuite's principal class for the host.
#include "PDEPluginInterfaceG2.h"
#include "bundle/PluginBundle.h"

VELDORA_PANE_BUNDLE_ENTRY {
  if (version != platform::bundle::kBundleEntryVersion) return -1;
  registration->classes().add("PDEPluginInterfaceG2", "NSObject",
                              platform::widgets::maker<panesuite::PDEPluginInterfaceG2>());
  registration->setPrincipalClass("PDEPluginInterfaceG2");
  return 0;
}
