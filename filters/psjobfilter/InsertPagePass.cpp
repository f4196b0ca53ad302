// The post-pass for cover sheets, interleave sheets and N-up.
#include "psjobfilter/InsertPagePass.h"

#include <climits>
#include <string>

#include "common/JobOptions.h"
#include "psjobfilter/BorderFrame.h"
#include "psjobfilter/CoverSheets.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/DocumentFrame.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/PageCopy.h"
#include "psjobfilter/PostPass.h"
#include "psjobfilter/SpoolFile.h"

namespace {

// Rebuilds a spooled job sheet by sheet: a front cover, body sheets with their interleave sheets,
// then a back cover. The entry point opens the spool file and creates the cell list;
// vRearrangeNupWithoutBooklet scans the document, fills a Pass and hands the sheet loop to the
// document frame as a callback. The loop places pages through vPrintLogicalPage, and one
// stSheetCounters runs through covers and body alike. Its written count picks the cell of a page
// and tells when the body ends.
struct Pass {
  int numOptions;
  cups_option_t* options;
  stLogicalPageJob page;
  stCoverSheets covers;
  const stPageInfo* cells;
  int faces;
  int64_t total;  // the page count rounded up to whole sheets
  int frontMode, interleave;
};

// The body cells of one sheet; false when none was left to place.
bool bodySheet(const Pass& p, stSheetCounters* c) {
  bool placed = false;
  // The count is tested before each cell, so with seven pages 4-up and no covers the second sheet
  // stops after three cells.
  for (const stPageInfo* cell = p.cells; cell && c->written < p.page.bodyEnd; cell = cell->pNext) {
    vPrintLogicalPage(*cell, c->base, p.faces, p.page, c);
    ++c->cellCounter;
    placed = true;
  }
  return placed;
}

void vRearrangeNupWithoutBookletEveryCirculation(const Pass& p) {
  stSheetCounters c;
  if (p.frontMode == 1) vWriteBlankFrontCover(p.covers);
  while (c.base < p.total) {
    c.cellCounter = 1;
    c.lastSource = 0;
    // The cover is printed before the first sheet only. Moving base past its pages makes the body
    // begin with the page behind them.
    if ((p.frontMode == 2 || p.frontMode == 3) && c.written == 0) {
      vWritePrintedFrontCover(p.covers, p.frontMode, c.base, &c);
      c.base += iCoverPages(p.frontMode);
    }
    c.cellCounter = 1;
    // The copy is taken before the sheet moves the counters, so the interleave sheet repeats the
    // same source pages and page comments while c goes on from the sheet itself.
    stSheetCounters again = c;
    // A sheet that placed nothing (its pages went to the back cover) gets
    // no interleave sheet either.
    bool placed = bodySheet(p, &c);
    if ((p.interleave == 1 || p.interleave == 2) && placed &&
        c.lastSource < p.page.scan->pageCount) {
      vWriteInterleaveSheet(p.numOptions, p.options, p.interleave, p.page.out,
                            [&] { bodySheet(p, &again); });
    }
    c.base += p.faces;
  }
  if (p.covers.backMode != 0) {
    bool blankSide =
        bNeedToAddEmptyPageWithBackCoverPage(p.numOptions, p.options, p.covers.beginPages);
    vWriteBackCover(p.covers, blankSide, &c);
  }
}

}  // namespace

int iDocumentPages(int numOptions, cups_option_t* options, int scannedPages) {
  int pages = iGetBeginPages(numOptions, options);
  return pages > 0 ? pages : scannedPages;
}

void vWriteCellPlacement(PsWriter* out, const stNupGeometry& g, int faces, int k, bool rotate180) {
  bool landscape = bIsLandscape(g.orient);
  bool twoOrSix = faces == 2 || faces == 6;
  double w = g.width, h = g.height;
  vWriteFormatted(out, "%.1f %.1f translate\n", 12.0, 12.0);
  if (twoOrSix != landscape) {
    // The 24 is both 12-point margins: on A4 the origin moves up to 842 - 24 = 818, and after the
    // turn x runs down the sheet.
    vWriteFormatted(out, "%.1f %.1f translate %d rotate\n", 0.0, h - 24, -90);
  }
  float x = 0, y = 0, scale = 1;
  if (rotate180) {
    vCreateOffsetWithNupR180(&x, &y, &scale, k, g);
  } else {
    vCreateOffsetWithNup(&x, &y, &scale, k, g);
  }
  vWriteFormatted(out, "%.1f %.1f translate %.03f %.03f scale\n", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(scale), static_cast<double>(scale));
  vWriteFormatted(out, "0 0 %.1f %.1f ESPrc\n", landscape ? h : w, landscape ? w : h);
}

void vWriteCellSheetEnd(PsWriter* out, const stNupGeometry& g, int faces) {
  bool landscape = bIsLandscape(g.orient);
  // On A4 a portrait 4-up sheet ends at 595 842 turned by 180 and a portrait 2-up sheet at 0 842
  // turned by -90; landscape swaps the two.
  if (faces == 2 || faces == 6) {
    vWriteSheetEnd(out, landscape ? g.width : 0, g.height, landscape ? 180 : -90);
  } else {
    vWriteSheetEnd(out, landscape ? 0 : g.width, g.height, landscape ? -90 : 180);
  }
}

void vPrintLogicalPage(const stPageInfo& cell, int64_t base, int faces, const stLogicalPageJob& job,
                       stSheetCounters* counters) {
  const stNupGeometry& g = job.geometry;
  int64_t source = base + cell.iIndex;
  counters->lastSource = source;
  // A source page beyond the document still gets its page comment and frame, but no body, and does
  // not count as written.
  bool inDocument = source >= 0 && source < job.scan->pageCount;
  std::string label;
  if (inDocument) vSeekPage(static_cast<int>(source), job.in, *job.scan, &label);
  vWritePageHeader(label, &counters->ordinal, job.out);
  job.out->puts("userdict/ESPsave save put\n");
  if ((cell.uFlags & kPageInfoPlacedMask) && faces != 1) {
    // The cell number counts from the first body page and is not reset for a new sheet: with a
    // two-page front cover the third page is cell 0, and the fifth body page of a 4-up job is cell
    // 4.
    vWriteCellPlacement(job.out, g, faces, counters->written - job.frontCoverPages, job.rotate180);
  } else if (faces == 1 && bIsLandscape(g.orient)) {
    vWriteFormatted(job.out, "%.1f %.1f translate %d rotate\n", 0.0, g.height - 24.0, -90);
  }
  if (inDocument) {
    vWritePageBody(static_cast<int>(source), *job.scan, job.in, job.out);
    // Counted only after the placement above has used the old value, and before the sheet-end test
    // below needs the new one.
    if (counters->written < INT_MAX) ++counters->written;
  }
  if (job.borderType != 0) vWriteFrame(job.out, job.borderType, g.orient, faces, g.width, g.height);
  job.out->puts("userdict /ESPsave get restore\n");
  bool everyPage = gFilterType != 5 && faces == 1 && job.borderType == 0;
  // The restore has undone the cell's placement, so the sheet end works in the sheet's own
  // coordinates. A sheet closes at its last cell or at the last body page, as when page 7 of 7 is
  // third on a 4-up sheet.
  if (everyPage || counters->cellCounter == faces || counters->written == job.bodyEnd) {
    vWriteCellSheetEnd(job.out, g, faces);
  }
}

void vRearrangeNupWithoutBooklet(const stPageInfo* cells, PsStream* in, PsWriter* out,
                                 int numOptions, cups_option_t* options) {
  stSpoolScan scan;
  vSearchPositions(in, &scan, iGetBeginPages(numOptions, options));
  Pass p{numOptions, options, {}, {}, cells, 1, 0, 0, 0};
  p.faces = iGetNupFaces(numOptions, options);
  if (p.faces < 1) p.faces = 1;
  // Seven pages 4-up give (7 + 3) / 4 * 4 = 8. The 64-bit sum cannot overflow for a page count
  // near the int limit.
  p.total = (static_cast<int64_t>(scan.pageCount) + p.faces - 1) / p.faces * p.faces;
  p.frontMode = iGetFrontCoverPage(numOptions, options);
  p.interleave = iGetTransparencyInterleave(numOptions, options);
  // covers keeps a pointer to p.page, so p must not be moved, and the page fields below have to be
  // filled before the frame starts the loop.
  p.covers = stCoverSheets{numOptions,
                           options,
                           cells,
                           &p.page,
                           iGetDuplex(numOptions, options),
                           iDocumentPages(numOptions, options, scan.pageCount),
                           iGetBackCoverPage(numOptions, options)};
  p.page.scan = &scan;
  p.page.in = in;
  p.page.out = out;
  p.page.geometry = stGetNupGeometry(numOptions, options);
  p.page.rotate180 = bGetRotate180(numOptions, options);
  p.page.borderType = iGetPMBorderLine(numOptions, options);
  p.page.frontCoverPages = iCoverPages(p.frontMode);
  // Seven pages with a one-page printed back cover leave a body that ends at 6.
  p.page.bodyEnd = p.covers.beginPages - iCoverPages(p.covers.backMode);

  stFrameSwitches switches;
  switches.sheetCount = static_cast<int>(p.total / p.faces);
  switches.showpageToEsp = p.faces == 1 && p.page.borderType == 0;
  switches.restoreShowpage = gFilterType == 5;
  vWriteDocumentFrame(scan, switches, in, out,
                      [&p] { vRearrangeNupWithoutBookletEveryCirculation(p); });
}

void vConvertInsertPage2ndPhase(int numOptions, cups_option_t* options) {
  stNupGeometry g = stGetNupGeometry(numOptions, options);
  int fd = iOpenPostPassInput(cpSpoolFileAwithPID);
  // When the open fails the pass ends before anything is written.
  if (fd < 0) return;
  vCheckPaperGeometry(g);
  PageInfoList cells(pstCreateNupCells(g.faces));
  PsStream in(fd, true);
  vRearrangeNupWithoutBooklet(cells.get(), &in, gpStdout, numOptions, options);
  // Asked last, since a read error shows only once the stream has been read; by then output may
  // already be written.
  if (in.failed()) vSetPostPassFailed();
}
