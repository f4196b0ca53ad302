// The operating system the panes run on, as uname gives it: its name
// ("Linux", "Darwin") and its version numbers. On Linux the panes see no
// 10.x version; tests reach the versioned branches through the seam.
#pragma once
#include <optional>
#include <string>

namespace platform {
namespace system {

struct OSVersion {
  std::string systemName;
  int major = 0;
  int minor = 0;
  int bugfix = 0;

  bool isDarwin() const { return systemName == "Darwin"; }
};

OSVersion currentOSVersion();

// Seam for tests (none: uname again).
void setOSVersionForTesting(std::optional<OSVersion> version);

// "6.1.0-13-amd64" → 6, 1, 0: the leading dotted numbers; the rest 0.
void parseVersionNumbers(const std::string& release, OSVersion* out);

}  // namespace system
}  // namespace platform
