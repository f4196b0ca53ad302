// The queue's PPD as psjobfilter and pjlwrapfilter read it: libcups opens
// it, marks its defaults and the job's options, and the filters take the
// paper size and margins, the tray group's media types and the page
// geometry of their post-passes from it. Input: a flag byte (bit 0 chooses
// pjlwrapfilter, bit 1 psjobfilter's job-ticket tables), then the options,
// the PPD and the job, split by NUL bytes.
#include <cups/cups.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pjlwrapfilter/PjlWrapMain.h"
#include "psjobfilter/FilterMain.h"
#include "support/FuzzFiles.h"

// libcups 2.4.2 leaks in its own PPD code, which the filters only call:
// _ppdOpen on some broken PPDs, and _ppdCacheCreateWithPPD the names of the
// duplex option and its choices once cupsMarkOptions maps an IPP option.
// Only those functions' own allocations: LSan's stacks through libcups
// (built without frame pointers) end at the libcups function that
// allocated.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:^_ppdOpen$\nleak:^_ppdCacheCreateWithPPD$\n";
}

namespace {

std::string gDir;
int gNull = -1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzzsupport::makeFolder("filters-ppd-fuzz");
  fuzzsupport::makeFilterFolders(gDir, PSJOBFILTER_CUSTOMIZE_PLIST);
  setenv("TMPDIR", (gDir + "/tmp").c_str(), 1);
  setenv("PPD", (gDir + "/queue.ppd").c_str(), 1);
  gNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::vector<std::string> in =
      fuzzsupport::parts(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), 3);
  const std::string& options = in[0];
  if (fuzzsupport::asksForWakeOnLan(options)) return 0;
  fuzzsupport::writeFile(gDir + "/queue.ppd", in[1]);
  int fd = fuzzsupport::memoryFile(in[2]);
  if (fd < 0) return 0;
  std::vector<std::string> args = {
      (flags & 1) ? "pjlwrapfilter" : "psjobfilter", "1", "fuzz", "job", "1", options,
      "/proc/self/fd/" + std::to_string(fd)};
  std::vector<char*> argv = fuzzsupport::argvOf(args);
  if (flags & 1) {
    stPjlWrapSeams seams;
    seams.outputFd = gNull;
    seams.errorFd = gNull;
    iPjlWrapMain(static_cast<int>(args.size()), argv.data(), seams);
  } else {
    stFilterSeams seams;
    seams.systemVersionPlist = gDir + "/absent.plist";
    seams.modelDirFormat = (flags & 2) ? gDir + "/model/%@" : gDir + "/nomodel/%@";
    seams.outputFd = gNull;
    seams.errorFd = gNull;
    iFilterMain(static_cast<int>(args.size()), argv.data(), seams);
  }
  close(fd);
  return 0;
}
