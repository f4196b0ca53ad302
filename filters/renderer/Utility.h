// renderer's system helpers.
#pragma once
#include "OSDetails.h"

class Utility {
 public:
  // The OS kind and version by the device-query frame's rule (Darwin major
  // minus 4); 0 on success, -1 when the system name cannot be read.
  static int getCurrentOSDetails(SysOSType& kind, int& major, int& minor);
};
