// panekit's classes by name. Every colour plug-in's class and panekit's
// bases carry the colour series' class-name suffix, joined to the name
// without a separator; a bundle registers panekit's bases and then its own
// classes with them as bases, so a kind-of test by name works
// ("AccountTrackDlg" + suffix matches its derived classes).
#pragma once
#include <string>

#include "widgets/Object.h"

namespace panekit {

extern const char* const kColourClassSuffix;  // "5E0F7A21_C9D4_4B38_A6E2_71D3F08B94C5"

// name + the suffix.
std::string VDClassName(const std::string& name);

// Adds VDPlugin, VDMainPlugIn, CorePDE, VDPaneView, VDSubWindow,
// VDDetailView, VDOutlineView and IconedCell (each with the suffix) to the
// bundle's class table; false when one cannot be added.
bool registerPanekitClasses(platform::widgets::ClassTable& classes);

// Registers a class of the bundle under name + suffix, with base + suffix
// (a panekit base or an earlier class of the bundle) as its base.
template <class T>
bool registerColourClass(platform::widgets::ClassTable& classes, const std::string& name,
                         const std::string& base) {
  return classes.add(VDClassName(name), VDClassName(base), platform::widgets::maker<T>());
}

}  // namespace panekit
