// Reading the system name and release (uname) into an OS kind and version.
#include "OSDetails.h"

#include <sys/utsname.h>

#include <climits>
#include <utility>

#include "LeadingDecimal.h"
#include "Logger.h"

namespace {

using Source = std::function<bool(std::string&, std::string&)>;

Source& testSource() {
  static Source source;
  return source;
}

bool unameSource(std::string& sysname, std::string& release) {
  struct utsname names;
  if (uname(&names) != 0) return false;
  sysname = names.sysname;
  release = names.release;
  return true;
}

}  // namespace

void setOSDetailsSourceForTesting(std::function<bool(std::string&, std::string&)> source) {
  testSource() = std::move(source);
}

int readCurrentOSDetails(SysOSType& kind, int& major, int& minor) {
  Logger log("Utility", "getCurrentOSDetails");
  kind = OS_UNKNOWN;
  std::string sysname, release;
  const Source& source = testSource();
  bool read = false;
  try {
    read = source ? source(sysname, release) : unameSource(sysname, release);
  } catch (...) {
    read = false;
  }
  if (!read) return -1;
  size_t firstDot = release.find('.');
  major = leadingDecimalInt(release.substr(0, firstDot));
  minor = 0;
  if (firstDot != std::string::npos) {
    size_t secondDot = release.find('.', firstDot + 1);
    if (secondDot != std::string::npos)
      minor = leadingDecimalInt(release.substr(firstDot + 1, secondDot - firstDot - 1));
  }
  if (sysname == "Darwin") {
    kind = OS_DARWIN;
    major = major < INT_MIN + 4 ? INT_MIN : major - 4;
  }
  log.Log("Current OS is =%s, and Mejor version =%d, Minor version =%d", sysname.c_str(), major,
          minor);
  return 0;
}
