// psfinisher's whole run, as the print system starts it: the options
// argument, the job (as the file argument or on standard input), the
// page-info file the options name, the debug property list and the
// "qen_log" marker in its temporary folder. Input: a flag byte, then the
// options, the job, the page-info file and the debug list, split by NUL
// bytes. Whatever they hold, a run that ends well wrote one PJL job: ours,
// with no UEL of the document's in it.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DebugLog.h"
#include "Finisher.h"
#include "support/FuzzFiles.h"

namespace {

const std::string kUEL = "\x1b%-12345X";
const std::string kTrailer =
    kUEL + kUEL + "@PJL RDYMSG DISPLAY = \"\"\n@PJL EOJ\n@PJL QPORTROTATE\n" + kUEL;

std::string gDir;

// Our header, the job and our trailer: the only UELs are the header's
// first bytes and the trailer's.
void checkOutput(const std::string& out) {
  if (out.compare(0, kUEL.size() + 9, kUEL + "@PJL JOB\n") != 0) __builtin_trap();
  if (out.size() < kUEL.size() + kTrailer.size()) __builtin_trap();
  const size_t body = out.size() - kTrailer.size();
  if (out.compare(body, kTrailer.size(), kTrailer) != 0) __builtin_trap();
  if (out.find(kUEL, 1) != body) __builtin_trap();
  const size_t enter = out.find("@PJL ENTER LANGUAGE = POSTSCRIPT\n");
  if (enter == std::string::npos) __builtin_trap();
  for (size_t at = kUEL.size(); at < enter;) {
    size_t lf = out.find('\n', at);
    if (out.compare(at, 5, "@PJL ") != 0) __builtin_trap();
    if (out.substr(at, lf - at).find_first_of("\r\x1b") != std::string::npos) __builtin_trap();
    at = lf + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzzsupport::makeFolder("psfinisher-entry-fuzz");
  // The run's messages ("tmp at", errors) are not the fuzzer's.
  stderr = fopen("/dev/null", "w");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::vector<std::string> in =
      fuzzsupport::parts(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), 4);
  const std::string tmp = gDir + "/tmp";
  std::error_code ignored;
  std::filesystem::remove_all(tmp, ignored);
  std::filesystem::create_directories(tmp + "/Debug/.DebugPlist");
  fuzzsupport::writeFile(tmp + "/job.ps", in[1]);
  std::string options = in[0];
  if (flags & 1) options += " QNBookletFold";
  if (flags & 2) options += " manualduplex";
  if (flags & 4) {
    fuzzsupport::writeFile(tmp + "/pages", in[2]);
    options += " QNBookletPageCountFilename=" + tmp + "/pages";
  }
  if (flags & 8) fuzzsupport::writeFile(tmp + "/Debug/.DebugPlist/qnDebug.plist", in[3]);
  if (flags & 16) fuzzsupport::writeFile(tmp + "/qen_log", "");
  std::vector<std::string> argv = {"psfinisher", "7", "alice", "title", (flags & 32) ? "1" : "2",
                                   options};
  FILE* job = nullptr;
  if (flags & 64) {
    job = fmemopen(const_cast<char*>(in[1].data()), in[1].size(), "rb");
    if (!job) job = fopen("/dev/null", "rb");
  } else {
    argv.push_back(tmp + "/job.ps");
  }

  char* outData = nullptr;
  size_t outSize = 0;
  FILE* out = open_memstream(&outData, &outSize);
  FILE* savedIn = stdin;
  FILE* savedOut = stdout;
  if (job) stdin = job;
  stdout = out;
  psfinisher::FinisherEnv env;
  env.tmpDir = tmp;
  env.debugDir = tmp;
  psfinisher::debugResetForTests();
  int status = psfinisher::psfinisherMain(argv, env);
  psfinisher::debugResetForTests();
  stdout = savedOut;
  stdin = savedIn;
  fclose(out);
  if (job) fclose(job);
  if (status == 0) checkOutput(std::string(outData, outSize));
  free(outData);
  return 0;
}
