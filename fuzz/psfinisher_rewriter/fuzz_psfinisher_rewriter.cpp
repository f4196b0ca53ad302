// Job PostScript through psfinisher's manual-duplex pre-pass and line
// rewriter. Input: a flag byte (booklet, manual duplex, poster collation,
// cover media), the page count, the number-up, then the PostScript.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ArgumentStore.h"
#include "DebugLog.h"
#include "LineRewriter.h"
#include "ManualBookletOrder.h"
#include "PrinterOutput.h"

namespace {

// Runs one job through the line rewriter with the output going to /dev/null, so the rewritten
// bytes are not checked. With the manual-duplex bit set, the job first goes through the pre-pass
// into an intermediate file, and the rewriter reads that file instead of the job itself. The
// folder is made once per process and serves every run.
std::string gDir;
std::string gIntermediate;

void removeDir() {
  // rmdir takes only an empty folder, so each run must unlink its intermediate file.
  rmdir(gDir.c_str());
}

FILE* readFrom(const std::string& bytes) {
  // fmemopen may refuse a length of zero, so an empty job is read from /dev/null.
  if (bytes.empty()) return fopen("/dev/null", "rb");
  return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No debug property list here, so the trace stays off.
  psfinisher::setDebugFolder("/nonexistent/psfinisher-fuzz");
  char dir[] = "/tmp/psfinisher-fuzz-XXXXXX";
  if (!mkdtemp(dir)) abort();
  gDir = dir;
  gIntermediate = gDir + "/qen_manualPS1";
  atexit(removeDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t flags = data[0];
  const int pages = data[1];
  const int numberUp = data[2] % 5;
  const std::string job(reinterpret_cast<const char*>(data) + 3, size - 3);

  std::string options;
  if (flags & 4)
    options += "QNPosterEnablePS=True com.apple.print.PrintSettings.PMCopyCollate..b.=True ";
  if (flags & 8) options += "QNBookletCoverPage QNBookletCoverSource=Tray2 QNBookletCoverType=Card";
  psfinisher::argumentStore store;
  store.initWithOptionString(options);

  FILE* in = readFrom(job);
  FILE* out = fopen("/dev/null", "wb");
  if (!in || !out) abort();
  if (flags & 2) {
    // The top four flag bits give 1 to 16 here: flags of 0x32 give 4.
    if (psfinisher::manualBookletOrder(in, gIntermediate, 1 + (flags >> 4), pages / 3, pages,
                                       numberUp) != 0)
      __builtin_trap();
    fclose(in);
    in = fopen(gIntermediate.c_str(), "rb");
    // The stream opened above still reads the data once the name is gone.
    unlink(gIntermediate.c_str());
    if (!in) abort();
  }
  {
    psfinisher::PrinterOutput output(out, nullptr);
    psfinisher::rewritePostScript({in, &output, nullptr},
                                  {store, (flags & 1) != 0, (flags & 2) != 0, pages, 1});
    output.finish();
  }
  fclose(in);
  fclose(out);
  return 0;
}
