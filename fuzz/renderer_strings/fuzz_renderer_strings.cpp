// Feeds renderer's strings-file parser a file of arbitrary bytes (UTF-16
// in the machine's byte order when well formed), then asks for the
// instruction page's keys; and the bytes to the UTF-16 conversion itself.
// The file lives in memory and is read through its /proc path.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "LocalizedResHandler.h"
#include "LogSettings.h"
#include "Utility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogSettings::setStartLogPathForTesting("/nonexistent/startlog");
  int fd = memfd_create("Localizable.strings", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (size == 0 || write(fd, data, size) == static_cast<ssize_t>(size)) {
    LocalizedResHandler handler;
    handler.loadStringsFile("/proc/self/fd/" + std::to_string(fd));
    for (const char* key : {"INSTRUCTION_PAGE_HEADING", "INSTRUCTION_PAGE_TODO", ""}) {
      handler.getLocalizedString(key);
    }
  }
  close(fd);
  std::string text;
  Utility::convertUnicodeStrToUTF8(reinterpret_cast<const char*>(data), size, text);
  return 0;
}
