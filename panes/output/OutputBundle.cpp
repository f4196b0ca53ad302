// The Output bundle's entry: its classes and its principal class.
#include "OutputPlugin.h"
#include "bundle/PluginBundle.h"

VELDORA_PANE_BUNDLE_ENTRY {
  if (version != platform::bundle::kBundleEntryVersion) return -1;
  if (!output::registerOutputClasses(registration->classes())) return -1;
  registration->setPrincipalClass(panekit::VDClassName("OutputMainPlugin"));
  return 0;
}
