// The panes' shared runtime: the platform layers linked whole into one
// library; this file only gives it a source of its own and a version that
// the host and tools can ask for.
#include "bundle/PluginBundle.h"

namespace platform {
namespace pdehost {

int panesRuntimeVersion() {
  return bundle::kBundleEntryVersion;
}

}  // namespace pdehost
}  // namespace platform
