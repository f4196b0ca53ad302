// Arbitrary bytes as spool file A of the post-passes: the scan, the page
// copies and the sheet loops of the cover, interleave and N-up pass, the
// booklet's two phases (through a second file, as spool file B) and the
// poster. The first byte chooses the creator type and one of the option
// sets, whose booklet or poster setting chooses the pass; the rest is the
// spool file.
#include <cups/ppd.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/JobOptions.h"
#include "psjobfilter/BookletPass.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/InsertPagePass.h"
#include "psjobfilter/PosterPass.h"

namespace {

// The position of a set is part of the input format: the first byte's upper six bits select it
// modulo the 17 sets. Inserting or reordering sets therefore changes what saved inputs exercise.
// The six bits give 0 to 63, so sets 0 to 12 are reached by four values each and sets 13 to 16 by
// three.
const char* const kOptions[] = {
    "FrontCoverPage=True FrontCoverOption=BlankPrinter",
    "com.apple.print.PrintSettings.PMLayoutRows..n.=2 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=2 OHPInterleave=True "
    "OHPInterOption=PrintedSingle",
    "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=2 FrontCoverPage=True "
    "FrontCoverOption=PrintedDouble BackCoverPage=True BackCoverOption=PrintedDouble",
    "com.apple.print.PrintSettings.PMLayoutRows..n.=2 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=3 Rotate180=True "
    "com.apple.print.PrintSettings.PMLayoutDirection..n.=6 BackCoverPage=True "
    "BackCoverOption=BlankPrinter VDDuplex=Duplex Binding=Long",
    "com.apple.print.PrintSettings.PMLayoutRows..n.=3 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=3 "
    "com.apple.print.PrintSettings.PMBorder..b.=true "
    "com.apple.print.PrintSettings.PMBorderType..n.=4 OHPInterleave=True "
    "OHPInterOption=BlankPrinter",
    "com.apple.print.PrintSettings.PMLayoutRows..n.=4 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=4 "
    "com.apple.print.PrintSettings.PMLayoutDirection..n.=5 FrontCoverPage=True "
    "FrontCoverOption=PrintedSingle",
    "com.apple.print.PrintSettings.PMTotalBeginPages..n.=3 BackCoverPage=True "
    "BackCoverOption=PrintedDouble com.apple.print.PrintSettings.PMBorder..b.=true "
    "com.apple.print.PrintSettings.PMBorderType..n.=1",
    "com.apple.print.PrintSettings.PMTotalBeginPages..n.=99999 "
    "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=3 OHPInterleave=True "
    "OHPInterOption=PrintedSingle",
    "com.apple.print.PrintSettings.PMTotalBeginPages..n.=-5 FrontCoverPage=True "
    "FrontCoverOption=PrintedDouble BackCoverPage=True BackCoverOption=PrintedSingle",
    "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=2 orientation-requested=4 "
    "OHPInterleave=True OHPInterOption=BlankPrinter",
    // 10 to 12: booklets.
    "VDDuplex=BookletL FrontCoverPage=True FrontCoverOption=PrintedSingle BackCoverPage=True "
    "BackCoverOption=PrintedDouble FrontCoverTray=Tray2",
    "VDDuplex=BookletR BackCoverPage=True BackCoverOption=BlankPrinter orientation-requested=4 "
    "com.apple.print.PrintSettings.PMBorder..b.=true "
    "com.apple.print.PrintSettings.PMBorderType..n.=2",
    "VDDuplex=BookletU FrontCoverPage=True FrontCoverOption=PrintedDouble "
    "com.apple.print.PrintSettings.PMTotalBeginPages..n.=2 Binding=Long",
    // 13 to 16: posters.
    "Combination=2x2 VDBorderLine=True OHPInterleave=True OHPInterOption=PrintedSingle",
    "Combination=1x2 orientation-requested=4 FrontCoverPage=True FrontCoverOption=PrintedDouble "
    "BackCoverPage=True BackCoverOption=PrintedSingle VDDuplex=Duplex Binding=Long",
    "Combination=4x4 Rotate180=True com.apple.print.PrintSettings.PMLayoutRows..n.=2 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=2 BackCoverPage=True "
    "BackCoverOption=BlankPrinter",
    "Combination=3x3 orientation-requested=4 "
    "com.apple.print.PrintSettings.PMTotalBeginPages..n.=-7 "
    "OHPInterleave=True OHPInterOption=BlankPrinter FrontCoverPage=True "
    "FrontCoverOption=BlankPrinter VDDuplex=Duplex Binding=Short",
};
constexpr size_t kOptionSets = sizeof kOptions / sizeof kOptions[0];
// Indexed with the first byte's low two bits, so the array has to keep four entries as long as the
// mask is 3.
const int kCreators[] = {0, 1, 5, 6};

// Opened once and shared by all inputs; each run only lends it to gPpdFileT.
ppd_file_t* gPpd = nullptr;
int gNull = -1;

// The first phase into a file of its own, which the second phase reads.
void booklet(PsStream* a, PsWriter* out, int numOptions, cups_option_t* options) {
  // The intermediate file lives in memory, so a run leaves nothing on disk.
  int fd = memfd_create("spoolB", MFD_CLOEXEC);
  if (fd < 0) return;
  {
    // The inner scope ends the writer's life before a reader is built on the same descriptor. The
    // writer is given false, and the descriptor has to stay open after it for the second phase.
    PsWriter b(fd, false);
    vWriteBookletSlots(a, &b, numOptions, options);
    // Buffered output must reach the file before the second phase reads it. If that fails, the
    // phase is skipped, and the descriptor is closed here because no reader has taken it over yet.
    if (!b.flush()) {
      close(fd);
      return;
    }
  }
  // A booklet side holds two pages, so the cell count is fixed at 2 whatever layout the options
  // name.
  PageInfoList cells(pstCreateNupCells(2));
  PsStream b(fd, true);
  vRearrange2upWithBooklet(cells.get(), &b, out, numOptions, options);
}

}  // namespace

// libFuzzer calls this once, before the first input, so the PPD is not parsed again for each run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The filter tests' colour-series PPD: A4 and Letter with their margins.
  gPpd = ppdOpenFile(PSJOBFILTER_PPD);
  if (!gPpd) abort();
  ppdMarkDefaults(gPpd);
  gNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int fd = memfd_create("spool", MFD_CLOEXEC);
  if (fd < 0) return 0;
  // A one-byte input skips the write and still runs, with an empty spool file. A short write ends
  // the run, so a truncated spool is never scanned.
  if (size > 1 && write(fd, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) {
    close(fd);
    return 0;
  }
  // Clears what the previous input left in the filter's globals. It comes before the two
  // assignments below so that it cannot undo them.
  vResetFilterGlobals();
  gPpdFileT = gPpd;
  // For example, first byte 0x35 (53) gives 53 & 3 = 1, creator type 1, and 53 >> 2 = 13, the 2x2
  // poster set.
  gFilterType = kCreators[data[0] & 3];
  cups_option_t* options = nullptr;
  int numOptions = cupsParseOptions(kOptions[(data[0] >> 2) % kOptionSets], 0, &options);
  {
    // The stream and writer live only in this block, with the stream destroyed first, and both are
    // gone before the options are freed.
    PsWriter out(gNull, false);
    gpStdout = &out;
    PsStream in(fd, true);
    // Booklet is tested before poster, and poster before N-up. Set 15 asks for both a 4x4 poster
    // and a 2x2 layout, and takes the poster branch.
    if (iGetBooklet(numOptions, options) != 0) {
      booklet(&in, &out, numOptions, options);
    } else if (iGetPoster(numOptions, options) != 0) {
      vRearrangePoster(&in, &out, numOptions, options);
    } else {
      PageInfoList cells(pstCreateNupCells(iGetNupFaces(numOptions, options)));
      vRearrangeNupWithoutBooklet(cells.get(), &in, &out, numOptions, options);
    }
    // The global points at a local writer, so it is cleared before that writer goes out of scope.
    gpStdout = nullptr;
  }
  cupsFreeOptions(numOptions, options);
  // Only the borrowed pointer is dropped; the PPD stays open for the next input.
  gPpdFileT = nullptr;
  return 0;
}
