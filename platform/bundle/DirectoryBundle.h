// A bundle that is a folder: one "<language>.lproj" folder a localisation,
// each holding "<name>.<type>" files.
#pragma once
#include <string>
#include <utility>

#include "bundle/ResourceBundle.h"

namespace platform {
namespace bundle {

class DirectoryBundle : public ResourceBundle {
 public:
  explicit DirectoryBundle(std::string folder) : folder_(std::move(folder)) {}

  // A regular file only; a language code that could leave the folder
  // (anything but letters, digits, "-" and "_") finds nothing.
  std::string pathForResource(const std::string& name, const std::string& type,
                              const std::string& localization) const override;
  const std::string& folder() const { return folder_; }

  // The folder named `identifier` beside the running program, when there
  // is one (a build tree), else `installedFolder`.
  static std::string folderFor(const std::string& identifier, const std::string& installedFolder);

 private:
  std::string folder_;
};

// Whether a language code can name a folder: non-empty, letters, digits,
// "-" and "_" only.
bool isSafeLocalization(const std::string& localization);

}  // namespace bundle
}  // namespace platform
