// Test overrides of fixed system paths.
#include "system/SystemPaths.h"

#include <map>
#include <mutex>

namespace platform {
namespace system {
namespace {

// Keeps a process-wide table of path overrides behind one mutex; a lookup falls back to the
// caller's installed path when the name has no entry.
std::mutex& guard() {
  static std::mutex m;
  return m;
}

std::map<std::string, std::string>& overrides() {
  static std::map<std::string, std::string> paths;
  return paths;
}

}  // namespace

std::string systemPath(const std::string& name, const std::string& installed) {
  std::lock_guard<std::mutex> lock(guard());
  auto it = overrides().find(name);
  // The result is copied while the lock is held, so a later override cannot change it.
  return it == overrides().end() ? installed : it->second;
}

void setSystemPath(const std::string& name, const std::string& path) {
  std::lock_guard<std::mutex> lock(guard());
  if (path.empty()) {
    overrides().erase(name);
  } else {
    overrides()[name] = path;
  }
}

}  // namespace system
}  // namespace platform
