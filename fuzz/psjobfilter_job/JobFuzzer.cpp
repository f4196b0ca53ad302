// Whole psjobfilter jobs as the print system runs them, with the option
// values from the fuzzer: page ranges, copies, custom paper sizes, covers,
// N-up, booklets, posters, the wake-on-LAN address. The PPD is the
// installed sample (fuzz/filters_ppd fuzzes PPDs). Input: a flag byte, then
// the options and the job, split by a NUL byte.
//
// The wake-on-LAN packet must not leave the machine: the target runs in a
// network namespace of its own (as root), where it has no route; without
// one it skips every input that asks for the packet.
#include <cups/cups.h>
#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "psjobfilter/FilterMain.h"
#include "support/FuzzFiles.h"

// libcups 2.4.2 leaks the names of the PPD's duplex option and its choices
// that _ppdCacheCreateWithPPD copies when cupsMarkOptions maps an IPP option
// ("sides", "media", ...); ppdClose never frees them. Only that function's
// own allocations: LSan's stacks through libcups end at the libcups function
// that allocated.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:^_ppdCacheCreateWithPPD$\n";
}

namespace {

std::string gDir;
int gNull = -1;
bool gIsolated = false;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gIsolated = unshare(CLONE_NEWNET) == 0;
  gDir = fuzzsupport::makeFolder("psjobfilter-job-fuzz");
  fuzzsupport::makeFilterFolders(gDir, PSJOBFILTER_CUSTOMIZE_PLIST);
  fuzzsupport::writeFile(gDir + "/sample.ppd", fuzzsupport::readFile(VELDORA_SAMPLE_PPD));
  setenv("TMPDIR", (gDir + "/tmp").c_str(), 1);
  setenv("PPD", (gDir + "/sample.ppd").c_str(), 1);
  gNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::vector<std::string> in =
      fuzzsupport::parts(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), 2);
  const std::string& options = in[0];
  if (!gIsolated && fuzzsupport::asksForWakeOnLan(options)) return 0;
  int fd = fuzzsupport::memoryFile(in[1]);
  if (fd < 0) return 0;
  std::vector<std::string> args = {
      "psjobfilter", "1", "fuzz", "job", "1", options, "/proc/self/fd/" + std::to_string(fd)};
  std::vector<char*> argv = fuzzsupport::argvOf(args);

  stFilterSeams seams;
  seams.systemVersionPlist = (flags & 1) ? gDir + "/old.plist" : gDir + "/absent.plist";
  seams.modelDirFormat = (flags & 2) ? gDir + "/model/%@" : gDir + "/nomodel/%@";
  seams.outputFd = gNull;
  seams.errorFd = gNull;
  iFilterMain(static_cast<int>(args.size()), argv.data(), seams);
  close(fd);
  return 0;
}
