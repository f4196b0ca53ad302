// A plug-in bundle as the host loads it: a folder "<Name>.plugin/" with
// "Info.plist" (identifier, version), the module "<Name>.so" and
// "Resources/" (localized strings tables in "<lang>.lproj/", interface
// files, named images, per-model folders). The module has one exported
// entry, VeldoraPaneBundleEntry, that names the principal class and
// registers the bundle's classes; everything else in it stays hidden, so two
// bundles built from the same code load side by side.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "values/Value.h"
#include "widgets/Object.h"

namespace platform {
namespace bundle {

// What a module's entry fills in.
class BundleRegistration {
 public:
  virtual ~BundleRegistration() = default;
  virtual void setPrincipalClass(const std::string& name) = 0;
  // The bundle's class table (its parent is the host's).
  virtual widgets::ClassTable& classes() = 0;
};

// The entry's version: a module built for another one is refused.
constexpr int kBundleEntryVersion = 1;

class PluginBundle {
 public:
  // Loads the bundle folder: its Info.plist, then its module. Null with the
  // reason in *error when the folder, the list, the module or its entry is
  // missing or the entry fails.
  static std::shared_ptr<PluginBundle> load(const std::string& folder, std::string* error);
  // A bundle for resources only (no module): tests and tools.
  static std::shared_ptr<PluginBundle> openResources(const std::string& folder, std::string* error);
  // A loaded bundle by its identifier; null when none is loaded.
  static std::shared_ptr<PluginBundle> bundleWithIdentifier(const std::string& identifier);

  const std::string& bundlePath() const { return path_; }
  const std::string& name() const { return name_; }
  std::string bundleIdentifier() const;
  const values::ValueRef& infoDictionary() const { return info_; }
  std::string resourcePath() const { return path_ + "/Resources"; }

  // The language used for lookups that give none ("en" by default).
  void setPreferredLanguage(std::string language) { language_ = std::move(language); }
  const std::string& preferredLanguage() const { return language_; }

  // The localized text of key in table ("Localizable" when empty): the
  // preferred language, its base language ("zh" for "zh-Hans"), "en",
  // "Base"; the key itself when none has it.
  std::string localizedString(const std::string& key, const std::string& table = "") const;
  // Whether a table in one of those languages holds the key.
  bool hasLocalizedString(const std::string& key, const std::string& table = "") const;

  // A resource file "<name>.<type>" in Resources/<subfolder>/, the language
  // folders first; empty when there is none. Names and subfolders are path
  // elements: "/" inside a name, "..", or a hidden name finds nothing.
  std::string pathForResource(const std::string& name, const std::string& type,
                              const std::string& subfolder = "") const;
  // A named image (png, tiff, icns or pdf) among the resources.
  std::string pathForImageResource(const std::string& name) const;

  const std::string& principalClass() const { return principal_; }
  widgets::ClassTable& classes() { return *classes_; }
  const widgets::ClassTable& classes() const { return *classes_; }
  // A new object of the bundle's principal class (null without one).
  widgets::ObjectRef createPrincipal() const;

  ~PluginBundle();

 private:
  PluginBundle();
  bool readInfo(std::string* error);
  const std::map<std::string, std::string>* table(const std::string& language,
                                                  const std::string& name) const;
  std::vector<std::string> languages() const;

  std::string path_, name_, principal_;
  std::string language_ = "en";
  values::ValueRef info_;
  std::unique_ptr<widgets::ClassTable> classes_;
  void* module_ = nullptr;
  mutable std::map<std::string, std::unique_ptr<std::map<std::string, std::string>>> tables_;
};

// Whether text can be one path element: non-empty, no "/", not "." or
// "..", not hidden, no NUL.
bool isSafePathElement(const std::string& text);

}  // namespace bundle
}  // namespace platform

// The module's entry; a bundle's source defines it with this macro.
extern "C" typedef int (*VeldoraPaneBundleEntryFunction)(
    int version, platform::bundle::BundleRegistration* registration);
#define VELDORA_PANE_BUNDLE_ENTRY                                               \
  extern "C" __attribute__((visibility("default"))) int VeldoraPaneBundleEntry( \
      int version, platform::bundle::BundleRegistration* registration)
