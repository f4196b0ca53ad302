// The booklet post-pass.
#include "psjobfilter/BookletPass.h"

#include <climits>
#include <cstdint>
#include <string>

#include "common/JobOptions.h"
#include "psjobfilter/BookletSlots.h"
#include "psjobfilter/BorderFrame.h"
#include "psjobfilter/CoverSheets.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/DocumentFrame.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/InsertPagePass.h"
#include "psjobfilter/NupLayout.h"
#include "psjobfilter/PageCopy.h"
#include "psjobfilter/PostPass.h"
#include "psjobfilter/SpoolFile.h"
#include "psjobfilter/SpoolScan.h"

namespace {

// Builds a folded booklet in two runs over the spooled job. The first run copies the job into file
// B with its slots already in printing order, blank pages included, so the second can take B front
// to back and pair neighbouring slots on each sheet side. The first phase therefore has to finish
// B before the second opens it. In the second phase a slot number is a position in B, not a page
// number of the job. Failures are reported through vSetPostPassFailed, not a return value.
constexpr int kBookletFaces = 2;

// Only borrows what its pointers name. It lives on the stack of vRearrange2upWithBooklet, which
// keeps the scan, cells and streams alive while the sides are written.
struct Sheets {
  int numOptions;
  cups_option_t* options;
  const stSpoolScan* scan;
  PsStream* in;
  PsWriter* out;
  const stPageInfo* cells;
  stNupGeometry geometry;
  int borderType;
  bool covers;
  bool forward;
  int coverKind;  // the tray of the cover sheet
  int64_t total;  // slots of B rounded up to whole sheet sides
};

// Both run across the whole document, not per side. Slots past the end of B do not advance
// written.
struct Counters {
  int written = 0;  // slots copied
  int ordinal = 0;  // the output's page comments
};

// Limits the upper end only; callers pass counts that are never negative. Adding blank slots to a
// page count near INT_MAX can exceed an int.
int clampToInt(int64_t n) {
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

// One cell of the sheet side whose first slot is base.
void placeSlot(const Sheets& s, const stPageInfo& cell, int64_t base, Counters* c) {
  int64_t slot = base + cell.iIndex;
  bool inDocument = slot < s.scan->pageCount;
  // Positions B at the slot's body; the side's comment names its slots.
  std::string label;
  if (inDocument) vSeekPage(static_cast<int>(slot), s.in, *s.scan, &label);
  // Compares addresses, so just the first node of the list writes the page comment: one per side,
  // however many cells follow.
  if (&cell == s.cells) {
    vWritePageHeader("(" + std::to_string(base) + "," + std::to_string(base + 1) + ")", &c->ordinal,
                     s.out);
  }
  s.out->puts("userdict/ESPsave save put\n");
  if (cell.uFlags & kPageInfoPlacedMask) {
    vWriteCellPlacement(s.out, s.geometry, kBookletFaces, c->written, false);
  }
  if (inDocument) {
    vWritePageBody(static_cast<int>(slot), *s.scan, s.in, s.out);
    // Raised only after the placement and body have used the old value, and held at INT_MAX
    // because signed overflow is undefined.
    if (c->written < INT_MAX) ++c->written;
  }
  // Outside the inDocument test, so a blank cell gets its border too, and before the restore, so
  // the frame is drawn in the cell's own coordinates.
  if (s.borderType != 0) {
    vWriteFrame(s.out, s.borderType, s.geometry.orient, kBookletFaces, s.geometry.width,
                s.geometry.height);
  }
  s.out->puts("userdict /ESPsave get restore\n");
  // base is even, so an odd slot is the second cell of its side. The sheet is ended after the
  // restore, outside the cell's scaling.
  if (slot % 2 == 1) vWriteCellSheetEnd(s.out, s.geometry, kBookletFaces);
}

// The cover sheet is the outer one: forward layouts print it first (both
// its sides, then back to the body's tray), reverse layouts last.
void vRearrange2upWithBookletEveryCirculation(const Sheets& s) {
  Counters c;
  for (int64_t base = 0; base < s.total; base += kBookletFaces) {
    // With 12 slots, forward matches base 0 alone, while reverse matches bases 8 and 10, the two
    // sides of the last sheet.
    bool coverSide = s.forward ? base == 0 : base + 2 >= s.total - 2;
    if (s.covers && coverSide) vWriteSheetMedia(s.numOptions, s.options, s.coverKind);
    for (const stPageInfo* cell = s.cells; cell; cell = cell->pNext) placeSlot(s, *cell, base, &c);
    if (s.covers && s.forward && base == 2) vWriteSheetMedia(s.numOptions, s.options, kSheetBody);
  }
}

}  // namespace

void vWriteBookletSlots(PsStream* in, PsWriter* out, int numOptions, cups_option_t* options) {
  stSpoolScan scan;
  vSearchPositions(in, &scan, iGetBeginPages(numOptions, options));
  int front = iGetFrontCoverPage(numOptions, options);
  int back = iGetBackCoverPage(numOptions, options);
  int64_t total = iBookletSlotCount(front, back, scan.pageCount);
  bool forward = bBookletForward(iGetBooklet(numOptions, options));
  vWriteHeader(clampToInt(total), in, out, scan.pagesCommentPos, scan.headerEnd);
  vWriteProlog(scan.setupEnd, in, out);
  vWriteSetup(scan, in, out);
  int ordinal = 0;
  // Five pages without covers make 8 slots. Going forward, n = 0 gives slot 7, which is past the
  // last page and becomes a blank; n = 1 gives slot 0, the first page. An empty job without covers
  // has no slots, and the loop is skipped.
  for (int64_t n = 0; n < total; ++n) {
    int64_t slot = iBookletSlotAt(n, total, forward);
    int page = 0;
    if (bJudgementDetailOfWriteToPage(front, back, slot, total, scan.pageCount, &page)) {
      // Real and blank pages share ordinal, which keeps the page comments of B numbered without
      // gaps.
      vWritePage(page, in, out, scan, &ordinal);
    } else {
      vWriteEmptyPageBooklet(out, &ordinal);
    }
  }
  vWriteTrailer(in, out, scan);
}

void vRearrange2upWithBooklet(const stPageInfo* cells, PsStream* in, PsWriter* out, int numOptions,
                              cups_option_t* options) {
  stSpoolScan scan;
  vSearchPositions(in, &scan, iGetBeginPages(numOptions, options));
  int front = iGetFrontCoverPage(numOptions, options);
  int back = iGetBackCoverPage(numOptions, options);
  // Widened before the addition so that the largest page count cannot overflow. Seven slots give 4
  // sides and a total of 8.
  int64_t sheetSides = (int64_t{scan.pageCount} + 1) / 2;
  // The values follow the member order of Sheets. With both covers present, the front cover's tray
  // serves the whole outer sheet.
  Sheets s{numOptions,
           options,
           &scan,
           in,
           out,
           cells,
           stGetNupGeometry(numOptions, options),
           iGetPMBorderLine(numOptions, options),
           front != 0 || back != 0,
           bBookletForward(iGetBooklet(numOptions, options)),
           front != 0 ? kSheetFrontCover : kSheetBackCover,
           sheetSides * 2};
  stFrameSwitches switches;
  switches.sheetCount = clampToInt(sheetSides);
  switches.showpageToEsp = true;
  switches.restoreShowpage = true;
  vWriteDocumentFrame(scan, switches, in, out,
                      [&s] { vRearrange2upWithBookletEveryCirculation(s); });
}

void vConvertBooklet1stPhase(int numOptions, cups_option_t* options) {
  int inFd = iOpenPostPassInput(cpSpoolFileAwithPID);
  // A is opened before B, so a failure here leaves B untouched.
  if (inFd < 0) return;
  PsStream in(inFd, true);
  int outFd = iOpenSpoolFileForWriting(cpSpoolFileBwithPID);
  if (outFd < 0) {
    vDebugMessage("[Filter] - <FATAL> can't open output file \n");
    vSetPostPassFailed();
    return;
  }
  PsWriter out(outFd, true, PsWriter::Mode::kWholeBlocks);
  vWriteBookletSlots(&in, &out, numOptions, options);
  // The flush result is checked because buffered output may still fail to reach B, and the second
  // phase would then read a cut-off file.
  if (in.failed() || !out.flush()) vSetPostPassFailed();
}

void vConvertBooklet2ndPhase(int numOptions, cups_option_t* options) {
  int fd = iOpenPostPassInput(cpSpoolFileBwithPID);
  if (fd < 0) return;
  vCheckPaperGeometry(stGetNupGeometry(numOptions, options));
  PageInfoList cells(pstCreateNupCells(kBookletFaces));
  PsStream in(fd, true);
  vRearrange2upWithBooklet(cells.get(), &in, gpStdout, numOptions, options);
  if (in.failed()) vSetPostPassFailed();
}
