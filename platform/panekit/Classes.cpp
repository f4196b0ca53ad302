// panekit's classes with the colour series' suffix.
#include "CorePDE.h"
#include "IconedCell.h"
#include "PKClasses.h"
#include "VDOutlineView.h"

namespace panekit {

// Registers panekit's classes under names that end in the colour series' suffix. VDClassName
// appends the suffix without a separator, and registerPanekitClasses passes every name through it,
// so a lookup has to use the same function to find a class.
const char* const kColourClassSuffix = "5E0F7A21_C9D4_4B38_A6E2_71D3F08B94C5";

std::string VDClassName(const std::string& name) {
  return name + kColourClassSuffix;
}

bool registerPanekitClasses(platform::widgets::ClassTable& classes) {
  using platform::widgets::maker;
  bool ok = classes.add(VDClassName("VDPlugin"), "NSObject", maker<VDPlugin>());
  // The principal class names its plug-in's classes: only its subclasses
  // are made.
  ok = classes.add(VDClassName("VDMainPlugIn"), "NSObject", nullptr) && ok;
  // The add call stands left of the &&, so one failed registration does not skip the remaining
  // classes but still makes the result false.
  ok = classes.add(VDClassName("CorePDE"), "NSObject", maker<CorePDE>()) && ok;
  ok = classes.add(VDClassName("VDPaneView"), "NSObject", maker<VDPaneView>()) && ok;
  ok = classes.add(VDClassName("VDSubWindow"), "NSObject", maker<VDSubWindow>()) && ok;
  ok = classes.add(VDClassName("VDDetailView"), "NSObject", maker<VDDetailView>()) && ok;
  ok = classes.add(VDClassName("VDOutlineView"), "NSObject", maker<VDOutlineView>()) && ok;
  ok = classes.add(VDClassName("IconedCell"), "NSObject", maker<IconedCell>()) && ok;
  return ok;
}

}  // namespace panekit
