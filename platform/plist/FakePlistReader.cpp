// A reader for tests: answers prepared values for chosen paths.
#include "plist/FakePlistReader.h"

namespace platform {
namespace plist {

void FakePlistReader::add(const std::string& path, values::ValueRef value) {
  files_[path] = std::move(value);
}

values::ValueRef FakePlistReader::readFile(const std::string& path, Mutability mutability) const {
  ++reads_[path];
  auto it = files_.find(path);
  if (it == files_.end() || !it->second) return nullptr;
  return it->second->deepCopy(mutability == Mutability::MutableContainers);
}

int FakePlistReader::reads(const std::string& path) const {
  auto it = reads_.find(path);
  return it == reads_.end() ? 0 : it->second;
}

}  // namespace plist
}  // namespace platform
