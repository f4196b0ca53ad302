// The second pass of a spooled job.
#include "psjobfilter/PostPass.h"

#include "common/PsStream.h"
#include "psjobfilter/BookletPass.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/InsertPagePass.h"
#include "psjobfilter/PosterPass.h"
#include "psjobfilter/SpoolFile.h"

namespace {

// Picks one of four second passes over a spooled job, runs it and remembers whether it failed.
// vRunPostPass clears the shared failure flag first; after that it can only be set, so an early
// failure survives later steps. The booklet's second phase runs only while the flag is clear.
bool gPostPassFailed = false;

}  // namespace

void vSetPostPassFailed() {
  gPostPassFailed = true;
}

bool bPostPassFailed() {
  return gPostPassFailed;
}

ePostPass eChoosePostPass(const stJobValues& job) {
  // Must come before the banner test, which reads the flag raised here: booklet 1, poster 2,
  // creator 0 gives Copy, not Booklet.
  if (job.poster != 0 && gFilterType == 0) giCupsBanner = 1;
  if (giCupsBanner) return ePostPass::Copy;
  if (job.booklet != 0) return ePostPass::Booklet;
  if (job.poster != 0) return ePostPass::Poster;
  return ePostPass::InsertPage;
}

void vRunPostPass(const stJobValues& job, int numOptions, cups_option_t* options) {
  gPostPassFailed = false;
  switch (eChoosePostPass(job)) {
    case ePostPass::Copy:
      bCopySpoolFile();
      break;
    case ePostPass::Booklet:
      vConvertBooklet1stPhase(numOptions, options);
      // Without spool file B whole, the job is lost: nothing half-made goes out.
      if (!gPostPassFailed) vConvertBooklet2ndPhase(numOptions, options);
      break;
    case ePostPass::Poster:
      vConvertPoster(numOptions, options);
      break;
    case ePostPass::InsertPage:
      vConvertInsertPage2ndPhase(numOptions, options);
      break;
  }
}

int iOpenPostPassInput(const std::string& path) {
  // Without an output writer the file is not opened at all, so this failure leaves no descriptor
  // behind.
  int fd = gpStdout ? iOpenSpoolFileForReading(path) : -1;
  if (fd < 0) {
    vDebugMessage("[Filter] - <FATAL> can't open input file \n");
    vSetPostPassFailed();
  }
  return fd;
}

bool bCopySpoolFile() {
  int fd = iOpenSpoolFileForReading(cpSpoolFileAwithPID);
  if (fd < 0) {
    vSetPostPassFailed();
    return false;
  }
  // The bytes pass unchanged, so they are copied in blocks, not lines.
  PsStream in(fd, true);
  size_t n = 0;
  while (const char* p = in.peek(&n)) {
    gpStdout->write(p, n);
    in.consume(n);
  }
  // The loop stops on a null peek, which alone does not tell a read error from the end of the
  // data.
  if (in.failed()) vSetPostPassFailed();
  return !in.failed();
}
