// The library's classes as the bundle registers them: each name carries the
// bundle's class-name suffix (PANELIB_CLASS_SUFFIX), so two bundles of the
// same library code keep classes of their own in one process.
#pragma once
#include <string>

#include "widgets/Object.h"

namespace panelib {

// The bundle's suffix ("A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26").
const char* panelibClassSuffix();
// name + "_" + the suffix.
std::string suffixedClassName(const std::string& name);

// Adds the library's classes to the bundle's class table ("VDDebug_...",
// the text fields "VDTextField_..." and "VDSecureTextField_...");
// false when one cannot be added.
bool registerPanelibClasses(platform::widgets::ClassTable& classes);

}  // namespace panelib
