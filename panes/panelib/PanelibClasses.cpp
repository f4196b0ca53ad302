// The library's class names with the bundle's suffix.
#include "PanelibClasses.h"

#include "Trace.h"
#include "VDTextField.h"

#ifndef PANELIB_CLASS_SUFFIX
#error "PANELIB_CLASS_SUFFIX names the bundle's class-name suffix"
#endif

namespace panelib {

const char* panelibClassSuffix() {
  return PANELIB_CLASS_SUFFIX;
}

std::string suffixedClassName(const std::string& name) {
  return name + "_" + PANELIB_CLASS_SUFFIX;
}

// Each class goes in under its suffixed name, so a second call on the same table fails. The chain
// stops at the first refusal, and classes added before it stay, since nothing here takes them out
// again.
bool registerPanelibClasses(platform::widgets::ClassTable& classes) {
  using platform::widgets::maker;
  return classes.add(suffixedClassName("VDDebug"), "NSObject", maker<VDDebug>()) &&
         classes.add(suffixedClassName("VDTextField"), "NSTextField", maker<VDTextField>()) &&
         classes.add(suffixedClassName("VDSecureTextField"), "NSSecureTextField",
                     maker<VDSecureTextField>());
}

}  // namespace panelib
