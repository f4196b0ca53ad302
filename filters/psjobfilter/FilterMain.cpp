// psjobfilter's entry.
#include "psjobfilter/FilterMain.h"

#include <cups/ppd.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/ByteSearch.h"
#include "common/JobOptions.h"
#include "common/PsStream.h"
#include "common/Psgets.h"
#include "common/Report.h"
#include "common/SystemVersion.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/JobTicketTables.h"
#include "psjobfilter/LinePass.h"
#include "psjobfilter/ModelFolder.h"
#include "psjobfilter/PostPass.h"
#include "psjobfilter/SpoolFile.h"
#include "psjobfilter/WakeOnLan.h"
#include "psjobfilter/WrappedWrite.h"

namespace {

// What a run holds; released in the order the filter's clean-up gives
// (tables, spool files, input, options, PPD) on every way out.
struct JobResources {
  std::unique_ptr<PsStream> input;
  int numOptions = 0;
  cups_option_t* options = nullptr;
  ppd_file_t* ppd = nullptr;
  bool tablesLoaded = false;

  ~JobResources() {
    if (tablesLoaded) ossFilterFreePsPjlTables(&ctrl1st);
    vRemoveSpoolFiles();
    input.reset();
    cupsFreeOptions(numOptions, options);
    if (ppd) ppdClose(ppd);
    gPpdFileT = nullptr;
  }
};

// The job values, read once.
stJobValues readJobValues(const JobResources& r) {
  stJobValues job;
  job.tablesLoaded = r.tablesLoaded;
  job.spooling = bSpoolSetting(r.numOptions, r.options);
  job.below1050 = bSystemVersionBelow("10.5.0");
  job.layoutNup = job.below1050 && bGetLayoutNup(r.numOptions, r.options);
  job.rotate180 = bGetRotate180(r.numOptions, r.options);
  job.booklet = iGetBooklet(r.numOptions, r.options);
  job.borderType = iGetPMBorderLine(r.numOptions, r.options);
  job.nupFaces = iGetNupFaces(r.numOptions, r.options);
  job.poster = iGetPoster(r.numOptions, r.options);
  return job;
}

// The bytes of a job file still to be read; 0 for a pipe.
int64_t fileBytesLeft(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  const off_t at = lseek(fd, 0, SEEK_CUR);
  return at >= 0 && st.st_size > at ? static_cast<int64_t>(st.st_size - at) : 0;
}

void wakePrinter(const JobResources& r) {
  const char* mac = cupsGetOption("DestMacAddr", r.numOptions, r.options);
  if (bGetWakeOnLan(r.numOptions, r.options) && mac) SendMagicPacket(nullptr, mac, nullptr);
}

bool outputFailed(const stJobValues& job) {
  return job.spooling ? bSpoolFileFailed() : gpStdout->failed();
}

void runLines(JobResources& r, char** argv, const stJobValues& job) {
  static char line[kLineBufferSize];
  static char scratch[kLineBufferSize];
  static char featureKeyword[kFeatureKeywordSize];
  std::memset(scratch, 0, sizeof scratch);
  std::memset(featureKeyword, 0, sizeof featureKeyword);
  stLineState state;
  vInitLineState(&state);
  PsLineMarks marks = stLineMarkBytes();
  marks.mayBeginText = bSpanMarkMayBeginText;
  for (;;) {
    // Page content comes in long runs of lines the pass only copies: each
    // run is copied whole, straight from the input's buffer.
    if (!eofFlag && bCopiesUnmarkedLines(job, state)) {
      if (size_t run = psspan(r.input.get(), sizeof line, marks)) {
        size_t available = 0;
        // ESC is a marked byte: a run holds none.
        vWrappedFwriteEscFree(r.input->peek(&available), run, gpStdout, job.spooling);
        r.input->consume(run);
        state.bAtLineStart = true;
        if (outputFailed(job)) return;
        continue;
      }
    }
    size_t length = sizeof line;
    if (!psgets(line, &length, r.input.get(), &marks)) break;
    if (state.bInBinary) {
      vWrappedFwrite(line, 1, length, gpStdout, job.spooling);
      if (bContainsBytes(line, length, "%%EndBinary", 11)) state.bInBinary = false;
      state.bAtLineStart = line[length - 1] == '\n' || line[length - 1] == '\r';
    } else {
      state.bWriteLine = true;
      stLine current{line, length, sizeof line, marks.found, {}};
      vSupportedMainNotBinaryMode(&current, scratch, featureKeyword, argv, r.numOptions, r.options,
                                  job, &state);
    }
    // A job that cannot be written is lost: stop reading it.
    if (outputFailed(job)) return;
  }
  // Our own PJL again.
  vWrappedRemoveUel(gpStdout, false, job.spooling);
  if (state.bJobOpened) {
    vWrappedFprintf(gpStdout, kUEL, job.spooling);
    vWrappedFprintf(gpStdout, "@PJL EOJ\n", job.spooling);
    if (job.below1050) {
      vWrappedFprintf(gpStdout, "@PJL ECHO EOJ\n", job.spooling);
    } else {
      vWrappedFprintf(gpStdout, kUEL, job.spooling);
      vWrappedFprintf(gpStdout, "\n", job.spooling);
    }
  }
}

int runJob(JobResources& r, char** argv, const stFilterSeams& seams) {
  r.numOptions = cupsParseOptions(argv[5], 0, &r.options);
  const char* ppdPath = getenv("PPD");
  r.ppd = ppdPath ? ppdOpenFile(ppdPath) : nullptr;
  gPpdFileT = r.ppd;
  if (!gPpdFileT) {
    vDebugMessage("[Filter] - ERROR: ppeOpenFile()\n ");
    // Without the PPD nothing is printed: say why, or the job would look
    // printed.
    vReport(seams.errorFd,
            "ERROR: ppeOpenFile(" + std::string(ppdPath ? ppdPath : "(null)") + ")\n");
    return 0;
  }
  ppdMarkDefaults(gPpdFileT);
  cupsMarkOptions(gPpdFileT, r.numOptions, r.options);
  r.tablesLoaded = ossFilterCreatePsPjlTables(&ctrl1st, "M7") == 0;
  wakePrinter(r);
  stJobValues job = readJobValues(r);
  if (job.spooling) {
    vCreateSpoolFile();
    if (giSpoolHandle < 0) return 1;
    // The first pass writes about the job's size again.
    vReserveSpoolFile(fileBytesLeft(r.input->fd()));
  }
  runLines(r, argv, job);
  if (r.input->failed() || outputFailed(job)) return 1;
  if (job.spooling) {
    vCloseSpoolFile();
    if (bSpoolFileFailed()) return 1;
    vRunPostPass(job, r.numOptions, r.options);
    if (bPostPassFailed()) return 1;
  }
  return gpStdout->flush() ? 0 : 1;
}

}  // namespace

int iFilterMain(int argc, char** argv, const stFilterSeams& seams) {
  // A closed output is a failed write (exit 1), not a silent end.
  signal(SIGPIPE, SIG_IGN);
  vResetFilterGlobals();
  vSetSystemVersionSource(seams.systemVersionPlist);
  vSetModelDirFormat(seams.modelDirFormat);
  if (argc != 6 && argc != 7) {
    vDebugMessage("[Filter] - ERROR: psjobfilter job-id user title copies options [file]\n");
    return 1;
  }
  int inputFd = 0;
  if (argc == 7) {
    inputFd = open(argv[6], O_RDONLY | O_CLOEXEC);
    if (inputFd < 0) {
      vDebugMessage("ERROR: unable to open print file.");
      return 1;
    }
  }
  PsWriter output(seams.outputFd, false);
  gpStdout = &output;
  int status;
  {
    JobResources resources;
    resources.input.reset(new PsStream(inputFd, argc == 7));
    status = runJob(resources, argv, seams);
  }
  if (!output.flush()) status = 1;
  gpStdout = nullptr;
  return status;
}
