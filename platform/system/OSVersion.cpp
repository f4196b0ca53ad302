// The system's name and version from uname.
#include "system/OSVersion.h"

#include <sys/utsname.h>

#include "system/Seam.h"

namespace platform {
namespace system {
namespace {

// Reports the system's name and version from uname unless a test has put a value in the seam.
// Nothing is cached, so a change to the seam shows on the next call.
Seam<OSVersion>& testVersion() {
  static Seam<OSVersion> seam;
  return seam;
}

}  // namespace

void parseVersionNumbers(const std::string& release, OSVersion* out) {
  int* parts[] = {&out->major, &out->minor, &out->bugfix};
  size_t pos = 0;
  for (int* part : parts) {
    *part = 0;
    size_t start = pos;
    long value = 0;
    // The limit stops the number at 999999 at most, so it fits even a 32-bit long.
    while (pos < release.size() && release[pos] >= '0' && release[pos] <= '9' && value < 100000) {
      value = value * 10 + (release[pos++] - '0');
    }
    if (pos == start) return;
    *part = static_cast<int>(value);
    if (pos >= release.size() || release[pos] != '.') return;
    ++pos;
  }
}

OSVersion currentOSVersion() {
  if (auto test = testVersion().get()) return *test;
  OSVersion v;
  struct utsname names;
  // If uname fails, the name stays empty and the numbers stay 0.
  if (uname(&names) == 0) {
    v.systemName = names.sysname;
    parseVersionNumbers(names.release, &v);
  }
  return v;
}

void setOSVersionForTesting(std::optional<OSVersion> version) {
  testVersion().set(std::move(version));
}

}  // namespace system
}  // namespace platform
