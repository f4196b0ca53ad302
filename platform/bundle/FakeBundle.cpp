// The test bundle.
#include "bundle/FakeBundle.h"

namespace platform {
namespace bundle {
namespace {

// Answers resource lookups from a map that tests fill through add, under a key of the three names
// joined with NUL so that "ab", "c" and "a", "bc" stay apart.
std::string keyOf(const std::string& name, const std::string& type,
                  const std::string& localization) {
  return name + '\0' + type + '\0' + localization;
}

}  // namespace

void FakeBundle::add(const std::string& name, const std::string& type,
                     const std::string& localization, const std::string& path) {
  paths_[keyOf(name, type, localization)] = path;
}

std::string FakeBundle::pathForResource(const std::string& name, const std::string& type,
                                        const std::string& localization) const {
  // Recorded before the lookup, so a language without a path is listed too.
  asked_.push_back(localization);
  auto it = paths_.find(keyOf(name, type, localization));
  return it == paths_.end() ? std::string() : it->second;
}

}  // namespace bundle
}  // namespace platform
