// A bundle of resources localised per language, as a program asks the
// platform's bundle service for them: by name, type and localisation.
#pragma once
#include <string>

namespace platform {
namespace bundle {

class ResourceBundle {
 public:
  virtual ~ResourceBundle() = default;
  // The file-system path of resource `name`.`type` localised for
  // `localization` (a language code); empty when the bundle has none.
  virtual std::string pathForResource(const std::string& name, const std::string& type,
                                      const std::string& localization) const = 0;
};

}  // namespace bundle
}  // namespace platform
