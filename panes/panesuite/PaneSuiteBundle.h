// The bundle that holds PaneSuite's classes: the plug-in object keeps the
// one the host hands to initWithBundle, and the frame takes its localized
// texts from it (the platform's bundle-for-class lookup). The frame is
// linked into the bundle's own module, so each bundle has its own.
#pragma once
#include <memory>
#include <string>

#include "bundle/PluginBundle.h"

namespace panesuite {

void setPaneSuiteBundle(std::shared_ptr<platform::bundle::PluginBundle> bundle);
std::shared_ptr<platform::bundle::PluginBundle> paneSuiteBundle();

// The bundle's text for key in its default table, in the dialog's language;
// the key itself without a bundle or a text.
std::string localizedString(const std::string& key);

}  // namespace panesuite
