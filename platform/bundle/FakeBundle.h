// A bundle for tests: answers prepared paths and records what was asked.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "bundle/ResourceBundle.h"

namespace platform {
namespace bundle {

class FakeBundle : public ResourceBundle {
 public:
  // pathForResource(name, type, localization) answers path from now on.
  void add(const std::string& name, const std::string& type, const std::string& localization,
           const std::string& path);
  std::string pathForResource(const std::string& name, const std::string& type,
                              const std::string& localization) const override;
  // The localisations asked for, in order.
  const std::vector<std::string>& asked() const { return asked_; }

 private:
  std::map<std::string, std::string> paths_;
  mutable std::vector<std::string> asked_;
};

}  // namespace bundle
}  // namespace platform
