// The per-line pass of psjobfilter.
#include "psjobfilter/LinePass.h"

#include <cstring>

#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterName.h"
#include "psjobfilter/JobTicketTables.h"
#include "psjobfilter/PjlHeader.h"
#include "psjobfilter/PlatformFixups.h"
#include "psjobfilter/WrappedWrite.h"

namespace {

struct Pass {
  stLine* line;
  char* scratch;
  char* featureKeyword;
  char** argv;
  int numOptions;
  cups_option_t* options;
  const stJobValues& job;
  stLineState* st;

  void write(const char* text) const { vWrappedFprintf(gpStdout, text, job.spooling); }
  void setBody(int body) const {
    st->iBody = body;
    vWrappedRemoveUel(gpStdout, body != kBodyNone, job.spooling);
  }
  // A UEL in this line reaches the output (the job's own PJL).
  bool uelKept() const { return st->iBody == kBodyNone; }
  void writeHeader() const {
    WritePJLHeader_TypeGeneral(argv, numOptions, options, gpStdout, &ctrl1st);
  }
};

const char kEnterPostScript[] = "@PJL ENTER LANGUAGE = POSTSCRIPT";
const char kHeldPageSetup[] = "%%BeginPageSetup\ncg_md begin\n";

// The printer leaves PostScript at a UEL, so none of the job's may reach
// it: we take them all out of the PostScript of a job we wrap and of one
// without PJL. A job that brought its own PJL ends its PostScript with a
// UEL that begins a line; from there its PJL passes as it stands, up to its
// next ENTER LANGUAGE line.
void trackBody(const Pass& p, bool lineStart) {
  const stLine& line = *p.line;
  if (p.st->iBody == kBodyOwnPjl && lineStart && line.length >= sizeof kUEL - 1 &&
      std::memcmp(line.text, kUEL, sizeof kUEL - 1) == 0) {
    p.setBody(kBodyNone);
  }
}

// From 10.5.0 one stream may hold several PJL jobs: after "@PJL EOJ" the
// next UEL starts a new job. Answers false for a final Ctrl-D after
// "%%EOF", which is dropped.
bool trackJobEnd(const Pass& p) {
  if (xFlag == 0 && bLineHas(*p.line, "@PJL EOJ")) xFlag = 1;
  if (xFlag == 1 && p.uelKept() && bLineHas(*p.line, kUEL)) {
    p.st->bStarted = p.st->bJobOpened = p.st->bHeaderWritten = p.st->bJobNameSeen = false;
    xFlag = 0;
  }
  if (bLineHas(*p.line, "%%EOF")) eofFlag = 1;
  return !(eofFlag && p.line->length == 1 && p.line->text[0] == '\x04');
}

void wrapJob(const Pass& p) {
  stLineState* st = p.st;
  const bool ownPjl = bLineHas(*p.line, kUEL);
  if (!st->bStarted && !st->bJobOpened && p.job.tablesLoaded && !ownPjl) {
    vDebugMessage("[Filter] - Detect 1st line with Jaguar \n");
    p.write(kUEL);
    p.write("@PJL JOB\n");
    p.writeHeader();
    p.write(kEnterPostScript);
    p.write("\n");
    st->bHeaderWritten = st->bJobOpened = true;
  }
  // The first line of a job says whether it brought its own PJL.
  if (!st->bStarted && !ownPjl) p.setBody(kBodyStrict);
  st->bStarted = true;
  if (!st->bHeaderWritten && p.job.tablesLoaded && bLineHas(*p.line, kEnterPostScript)) {
    p.writeHeader();
    st->bHeaderWritten = true;
  }
  // The job's own JOB command is replaced by a bare one; its name and other
  // settings come from the header.
  if (!st->bJobNameSeen && bLineHas(*p.line, "@PJL JOB NAME")) {
    if (p.uelKept() && bLineHas(*p.line, kUEL)) {
      p.write(kUEL);
      p.write("@PJL JOB\n");
    }
    st->bWriteLine = false;
    st->bJobNameSeen = true;
  }
}

void recogniseDocument(const Pass& p) {
  if (!p.st->bCreatorKnown && bLineHas(*p.line, "%%Creator:")) {
    p.st->bCreatorKnown = bSupportedMainSetFilterName(*p.line);
  }
  if (giCupsBanner == 0 && bLineHas(*p.line, "%%DocumentSuppliedResources:") &&
      bLineHas(*p.line, "procset") && bLineHas(*p.line, "bannerprint")) {
    giCupsBanner = 1;
  }
}

void applyFixups(const Pass& p) {
  vSupportedMainShowpageAndTitle(*p.line, p.job, p.st);
  if (gFilterType == 5 && p.job.layoutNup) {
    vSupportedMainNupAndRotate180Pictwpstops(p.line, p.scratch, p.numOptions, p.options, p.job,
                                             p.st);
  }
  if (gFilterType == 1) {
    vSupportedMainNupAndRotate180Cgpdftops(p.line, p.scratch, p.numOptions, p.options, p.job, p.st);
  }
  if (!p.job.below1050 && p.job.borderType != 0) vSupportedMainBorderInset(p.line, p.job, p.st);
}

// Answers false when the line is held back (dropped) for a 1-up page: its
// page setup is written again after the page's "cg_md begin" line, so the
// page's feature operators follow that line.
bool holdPageSetup(const Pass& p) {
  if (p.job.below1050) {
    if (bLineHas(*p.line, "%%BeginPageSetup")) ++gPageCount;
    return true;
  }
  if (p.job.nupFaces >= 2) return true;
  if (bLineHas(*p.line, "%%BeginPageSetup")) {
    p.st->bHoldPageSetup = true;
    return false;
  }
  if (p.st->bHoldPageSetup && bLineHas(*p.line, "cg_md begin")) {
    vSetLine(p.line, kHeldPageSetup, sizeof(kHeldPageSetup) - 1);
    p.st->bHoldPageSetup = false;
  }
  return true;
}

void replaceFeature(const Pass& p) {
  stLineState* st = p.st;
  if (st->bInFeature) {
    if (st->bFeatureDone) {
      st->bWriteLine = false;
    } else if (iWritePS_DscEntry(p.numOptions, p.options, gpStdout, p.featureKeyword, &ctrl1st) !=
               -1) {
      st->bFeatureDone = true;
      st->bWriteLine = false;
    } else {
      // Nothing to put in its place: the rest of the block passes.
      st->bInFeature = false;
    }
  } else if (bLineHas(*p.line, "%%BeginFeature:")) {
    st->bInFeature = bJudgementPsDscEntries(*p.line, p.featureKeyword, &ctrl1st);
    if (st->bInFeature) st->bFeatureDone = false;
  }
}

void writeLine(const Pass& p) {
  if (bLineHas(*p.line, "%%EndFeature")) {
    std::memset(p.featureKeyword, 0, kFeatureKeywordSize);
    p.st->bInFeature = p.st->bFeatureDone = false;
    p.st->bWriteLine = true;
  }
  if (p.st->bWriteLine) vWrappedFwrite(p.line->text, 1, p.line->length, gpStdout, p.job.spooling);
  // The PostScript of a job with its own PJL begins after its switch.
  if (p.uelKept() && bLineHas(*p.line, "@PJL ENTER LANGUAGE")) p.setBody(kBodyOwnPjl);
}

void insertAfterLine(const Pass& p) {
  stLineState* st = p.st;
  if (!st->bSetupSeen && bLineHas(*p.line, "%%BeginSetup")) {
    st->bSetupSeen = true;
    WritePS_PclOrientation(p.numOptions, p.options);
  }
  if (bLineHas(*p.line, "%%Page:")) st->bPageSeen = true;
  if (bLineHas(*p.line, "%%BeginPageSetup")) {
    WritePSOperator_After_BeginPageSetup(p.numOptions, p.options);
    st->bAfterSave = st->bPageSeen = false;
  }
  if (bLineHas(*p.line, "%%BeginBinary")) st->bInBinary = true;
}

// Whether mark k (of kMarkFirst) standing at text[at] is part of a text
// the steps look for, within length bytes. Image data in ASCII85 holds the pairs now and
// then: every text with "@P" holds "@PJL", every one with "_m" "cg_md", and
// every one with "%%" goes on with one of the capitals below, so a mark
// without those around it is page content all the same.
bool markBeginsText(const char* text, size_t at, size_t length, int k) {
  switch (k) {
    case 0:
      return at + 2 < length && text[at + 2] != '\0' && std::strchr("BCDEPT", text[at + 2]);
    case 1:
      return at + 3 < length && text[at + 2] == 'J' && text[at + 3] == 'L';
    case 3:
      return at >= 2 && at + 2 < length && text[at - 2] == 'c' && text[at - 1] == 'g' &&
             text[at + 2] == 'd';
    default:
      return true;  // a UEL's ESC
  }
}

// Whether a line's marks can begin any text the steps look for.
bool marksBeginAText(const stLine& line) {
  for (int k = 0; k < 4; ++k) {
    if (!(line.marks & (1u << k))) continue;
    const char mark[2] = {kMarkFirst[k], kMarkSecond[k]};
    const size_t size = mark[1] == '\0' ? 1 : 2;
    for (const char* at = pFindBytes(line.text, line.length, mark, size); at;) {
      const size_t i = static_cast<size_t>(at - line.text);
      if (markBeginsText(line.text, i, line.length, k)) return true;
      at = pFindBytes(at + 1, line.length - i - 1, mark, size);
    }
  }
  return false;
}

// True for a line that every step would only copy: page content, which is
// most of a job.
bool onlyCopied(const stLine& line, const stJobValues& job, const stLineState& st) {
  if (!st.bWriteLine || (eofFlag && line.length == 1)) return false;
  if (line.marks != 0 && marksBeginAText(line)) return false;
  return bCopiesUnmarkedLines(job, st);
}

}  // namespace

bool bSpanMarkMayBeginText(const char* p, size_t at, size_t n, int k) {
  // The bytes markBeginsText looks at around mark k: outside a line they
  // are not there, but outside the bytes at hand they are unknown, so that
  // line is left to the pass.
  static constexpr size_t kBefore[4] = {0, 0, 0, 2};
  static constexpr size_t kAfter[4] = {2, 3, 0, 2};
  if (at < kBefore[k] || at + kAfter[k] >= n) return true;
  return markBeginsText(p, at, n, k);
}

// Every text the steps look for holds a mark, except where a step
// acts without looking at the text (the first line of a wrapped job, the
// lines of a feature block being replaced, the Ctrl-D after "%%EOF", a
// binary section) or matches unmarked texts (the creators' fix-ups, the
// border inset, the booklet's showpage rules). A step added for unmarked
// texts must be excluded here too.
bool bCopiesUnmarkedLines(const stJobValues& job, const stLineState& state) {
  if (!state.bStarted || state.bInFeature || state.bInBinary) return false;
  if (gFilterType == 1 || gFilterType == 5) return false;
  return job.borderType == 0;
}

void vSupportedMainNotBinaryMode(stLine* line, char* scratch, char* featureKeyword, char** argv,
                                 int numOptions, cups_option_t* options, const stJobValues& job,
                                 stLineState* state) {
  if (onlyCopied(*line, job, *state)) {
    vWrappedFwrite(line->text, 1, line->length, gpStdout, job.spooling);
    state->bAtLineStart = bEndsLine(*line);
    return;
  }
  const Pass p{line, scratch, featureKeyword, argv, numOptions, options, job, state};
  const bool lineStart = state->bAtLineStart;
  state->bAtLineStart = bEndsLine(*line);
  trackBody(p, lineStart);
  if (!job.below1050 && !trackJobEnd(p)) return;
  wrapJob(p);
  recogniseDocument(p);
  applyFixups(p);
  if (!holdPageSetup(p)) return;
  replaceFeature(p);
  writeLine(p);
  insertAfterLine(p);
}
