// Job-option strings and PostScript through pjlwrapfilter's entry. Input:
// the options argument, a NUL byte, then the job. The job is the sixth
// argument, the PPD a small one of the fuzzer's own (fuzz/filters_ppd
// fuzzes PPDs). Whatever the options hold, the header the filter writes in
// front of a plain PostScript job is PJL commands only, the job ends with
// the filter's UEL, and the document's own UELs are gone.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pjlwrapfilter/PjlWrapMain.h"
#include "support/FuzzFiles.h"

// libcups 2.4.2 leaks the names of the PPD's duplex option and its choices
// ("Duplex", "None", "DuplexNoTumble") that _ppdCacheCreateWithPPD copies
// when cupsMarkOptions maps an IPP option such as "sides" or "media";
// ppdClose never frees them. Only that function's own allocations are
// meant: the name is anchored, and LSan's stacks through libcups (built
// without frame pointers) end at the libcups function that allocated, so
// nothing it calls and nothing of ours is hidden.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:^_ppdCacheCreateWithPPD$\n";
}

namespace {

const std::string kUEL = "\x1b%-12345X";
const std::string kEnter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";

const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"FUZZT9.PPD\"\n"
    "*Manufacturer: \"VELDORA\"\n*Product: \"(tarvix T9)\"\n*ModelName: \"VELDORA tarvix T9\"\n"
    "*ShortNickName: \"VELDORA tarvix T9\"\n*NickName: \"VELDORA tarvix T9\"\n"
    "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*OpenUI *Duplex: PickOne\n*DefaultDuplex: None\n"
    "*Duplex None: \"<</Duplex false>>setpagedevice\"\n"
    "*Duplex DuplexNoTumble: \"<</Duplex true>>setpagedevice\"\n*CloseUI: *Duplex\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4: \"12 12 583 830\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4: \"595 842\"\n";

std::string gDir;
int gNull = -1;

std::string readAll(int fd) {
  std::string bytes;
  char buf[65536];
  if (lseek(fd, 0, SEEK_SET) != 0) return bytes;
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
  return bytes;
}

// The header of a plain job: "@PJL " commands, one a line, no ESC or CR;
// then the job, and our UEL as the only other one.
void checkHeader(const std::string& out) {
  if (out.empty()) return;
  if (out.rfind(kUEL + "@PJL\n", 0) != 0) __builtin_trap();
  size_t end = out.find(kEnter);
  if (end == std::string::npos) __builtin_trap();
  for (size_t start = kUEL.size() + 5; start < end;) {
    size_t lf = out.find('\n', start);
    if (out.compare(start, 5, "@PJL ") != 0) __builtin_trap();
    if (out.substr(start, lf - start).find_first_of("\r\x1b") != std::string::npos) {
      __builtin_trap();
    }
    start = lf + 1;
  }
  if (out.size() < kUEL.size() || out.compare(out.size() - kUEL.size(), kUEL.size(), kUEL) != 0) {
    __builtin_trap();
  }
  if (out.find(kUEL, 1) != out.size() - kUEL.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzzsupport::makeFolder("pjlwrapfilter-fuzz");
  fuzzsupport::writeFile(gDir + "/T9.ppd", std::string(kPpd, sizeof kPpd - 1));
  setenv("PPD", (gDir + "/T9.ppd").c_str(), 1);
  gNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  std::string options = input.substr(0, split);
  const std::string job = split == std::string::npos ? std::string() : input.substr(split + 1);
  int in = fuzzsupport::memoryFile(job);
  int out = fuzzsupport::memoryFile("");
  if (in < 0 || out < 0) {
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    return 0;
  }
  std::vector<std::string> args = {
      "pjlwrapfilter", "1", "fuzz", "job", "1", options, "/proc/self/fd/" + std::to_string(in)};
  std::vector<char*> argv = fuzzsupport::argvOf(args);

  stPjlWrapSeams seams;
  seams.outputFd = out;
  seams.errorFd = gNull;
  iPjlWrapMain(static_cast<int>(args.size()), argv.data(), seams);
  if (job.rfind(kUEL + "@PJL", 0) != 0) checkHeader(readAll(out));
  close(in);
  close(out);
  return 0;
}
