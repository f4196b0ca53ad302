// PaneSuite's bundle and its localized texts.
#include "PaneSuiteBundle.h"

namespace panesuite {
namespace {

// Keeps the bundle in a function-local static, made on first use and so independent of
// initialization order. setPaneSuiteBundle replaces it; while it is null, localizedString returns
// its key.
std::shared_ptr<platform::bundle::PluginBundle>& current() {
  static std::shared_ptr<platform::bundle::PluginBundle> bundle;
  return bundle;
}

}  // namespace

void setPaneSuiteBundle(std::shared_ptr<platform::bundle::PluginBundle> bundle) {
  current() = std::move(bundle);
}

std::shared_ptr<platform::bundle::PluginBundle> paneSuiteBundle() {
  return current();
}

std::string localizedString(const std::string& key) {
  const auto& bundle = current();
  return bundle ? bundle->localizedString(key) : key;
}

}  // namespace panesuite
