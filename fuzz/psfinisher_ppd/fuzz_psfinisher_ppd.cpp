// PPD text through psfinisher's "*QNGeneric" reader.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "PpdValues.h"

// Copies the bytes into an anonymous memory file, rewinds it and has libcups read it from there;
// the values found then feed the driver test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fd = memfd_create("ppd", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return 0;
  }
  cups_file_t* ppd = cupsFileOpenFd(fd, "r");
  if (!ppd) {
    // No stream took over the descriptor, so it is closed here.
    close(fd);
    return 0;
  }
  psfinisher::PPDValues values;
  psfinisher::readPPDValues(ppd, values);
  cupsFileClose(ppd);  // closes fd
  bool color = false;
  psfinisher::isQenGenericDriver(color, values);
  return 0;
}
