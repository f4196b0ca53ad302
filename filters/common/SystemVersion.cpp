// The running system's version from the installation's system-version
// property list.
#include "common/SystemVersion.h"

#include "common/PlistLookup.h"
#include "common/VersionCompare.h"
#include "veldora/InstallPaths.h"

namespace {

// One process-wide record says where to read the version and holds what was read.
// GetSystemVersionStr fills it on the first successful read, bSystemVersionBelow compares through
// that call, and vSetSystemVersionSource empties it again.
struct VersionSource {
  std::string path = veldora::paths::kSystemVersionPlist;
  const platform::plist::PlistReader* reader = nullptr;
  bool known = false;
  std::string version;
};

VersionSource& source() {
  static VersionSource s;
  return s;
}

}  // namespace

const char* GetSystemVersionStr() {
  VersionSource& s = source();
  if (s.known) return s.version.c_str();
  const platform::plist::PlistReader& reader =
      s.reader ? *s.reader : platform::plist::defaultPlistReader();
  platform::values::ValueRef root = CreateDictionaryFromPath(s.path.c_str(), reader);
  const platform::values::Value* value =
      CFDictionaryGetValueWithType(root.get(), "ProductVersion", kPlistTypeString);
  // Returns with known still false, so a failed lookup is not kept.
  if (!value) return nullptr;
  s.version = value->text();
  s.known = true;
  return s.version.c_str();
}

bool bSystemVersionBelow(const char* version) {
  // CompareVersionStr gives 0 when either side is null, so an unreadable version is not below
  // anything.
  return CompareVersionStr(GetSystemVersionStr(), version) == -1;
}

void vSetSystemVersionSource(const std::string& plistPath,
                             const platform::plist::PlistReader* reader) {
  VersionSource& s = source();
  s.path = plistPath;
  s.reader = reader;
  // Without this the version from the previous source would still be returned.
  s.known = false;
  s.version.clear();
}
