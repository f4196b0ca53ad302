// The library's diagnostic lines go to the platform's diagnostic log.
#include "Trace.h"

#include "system/Log.h"

namespace panelib {

void panelibLog(const std::string& line) {
  platform::system::logMessage(line);
}

}  // namespace panelib
