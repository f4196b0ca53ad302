// renderer's system helpers.
#include "Utility.h"

int Utility::getCurrentOSDetails(SysOSType& kind, int& major, int& minor) {
  return readCurrentOSDetails(kind, major, minor);
}
