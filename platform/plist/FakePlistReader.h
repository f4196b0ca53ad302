// A reader for tests: answers prepared values for chosen paths.
#pragma once
#include <map>

#include "plist/PlistReader.h"

namespace platform {
namespace plist {

class FakePlistReader : public PlistReader {
 public:
  // readFile(path) answers a copy of value from now on.
  void add(const std::string& path, values::ValueRef value);
  values::ValueRef readFile(const std::string& path,
                            Mutability mutability = Mutability::Immutable) const override;
  // How often a path was asked for.
  int reads(const std::string& path) const;

 private:
  std::map<std::string, values::ValueRef> files_;
  mutable std::map<std::string, int> reads_;
};

}  // namespace plist
}  // namespace platform
