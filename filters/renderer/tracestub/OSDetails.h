// Temporary stand-in for the OS-version rule until devquery_trace lands.
#pragma once
#include <functional>
#include <string>

enum SysOSType { OS_UNKNOWN = 0, OS_DARWIN = 1 };

inline int readCurrentOSDetails(SysOSType& kind, int&, int&) {
  kind = OS_UNKNOWN;
  return 0;
}
