// The post-pass for cover sheets, interleave sheets and N-up.
#include "psjobfilter/InsertPagePass.h"

#include <climits>
#include <string>

#include "common/JobOptions.h"
#include "psjobfilter/BorderFrame.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/DocumentFrame.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/PageCopy.h"
#include "psjobfilter/PostPass.h"
#include "psjobfilter/SpoolFile.h"

namespace {

struct Pass {
  int numOptions;
  cups_option_t* options;
  stLogicalPageJob page;
  const stPageInfo* cells;
  int faces;
  int64_t total;  // the page count rounded up to whole sheets
  int beginPages;
  int frontMode, backMode, duplex, interleave;
};

void media(const Pass& p, int sheetKind) {
  WritePS_MediaPosition_BottomHalf(p.numOptions, p.options, sheetKind);
  WritePS_MediaType_InsertPage_BottomHalf(p.numOptions, p.options, sheetKind);
}

// A blank cover: one empty sheet, two for a duplex job.
void blankCover(const Pass& p) {
  vAddEmptyPage(p.page.out);
  if (p.duplex == 2 || p.duplex == 3) vAddEmptyPage(p.page.out);
}

// Printed cover pages, each as a sheet of its own.
void printedCover(const Pass& p, int mode, int64_t firstSource, stSheetCounters* c) {
  WritePS_ModifyToCoverPageDuplex_BottomHalf(p.numOptions, p.options, mode);
  for (int j = 0; j < iCoverPages(mode); ++j) {
    c->cellCounter = 1;
    vPrintLogicalPage(*p.cells, firstSource + j, 1, p.page, c);
  }
}

// The body cells of one sheet; false when none was left to place.
bool bodySheet(const Pass& p, stSheetCounters* c) {
  bool placed = false;
  for (const stPageInfo* cell = p.cells; cell && c->written < p.page.bodyEnd; cell = cell->pNext) {
    vPrintLogicalPage(*cell, c->base, p.faces, p.page, c);
    ++c->cellCounter;
    placed = true;
  }
  return placed;
}

void backCover(const Pass& p, stSheetCounters* c) {
  if (bNeedToAddEmptyPageWithBackCoverPage(p.numOptions, p.options, p.beginPages)) {
    vAddEmptyPage(p.page.out);
  }
  media(p, kSheetBackCover);
  if (p.backMode == 1) {
    blankCover(p);
  } else {
    printedCover(p, p.backMode, static_cast<int64_t>(p.beginPages) - iCoverPages(p.backMode), c);
  }
  media(p, kSheetBody);
  if (p.backMode != 1) WritePS_RestoreDuplex_BottomHalf(p.numOptions, p.options);
}

void vRearrangeNupWithoutBookletEveryCirculation(const Pass& p) {
  stSheetCounters c;
  if (p.frontMode == 1) {
    media(p, kSheetFrontCover);
    blankCover(p);
    media(p, kSheetBody);
  }
  while (c.base < p.total) {
    c.cellCounter = 1;
    c.lastSource = 0;
    if ((p.frontMode == 2 || p.frontMode == 3) && c.written == 0) {
      media(p, kSheetFrontCover);
      printedCover(p, p.frontMode, c.base, &c);
      media(p, kSheetBody);
      WritePS_RestoreDuplex_BottomHalf(p.numOptions, p.options);
      c.base += iCoverPages(p.frontMode);
    }
    c.cellCounter = 1;
    stSheetCounters again = c;
    // A sheet that placed nothing (its pages went to the back cover) gets
    // no interleave sheet either.
    bool placed = bodySheet(p, &c);
    if ((p.interleave == 1 || p.interleave == 2) && placed &&
        c.lastSource < p.page.scan->pageCount) {
      media(p, kSheetInterleave);
      if (p.interleave == 1) {
        vAddEmptyPage(p.page.out);
      } else {
        bodySheet(p, &again);
      }
      media(p, kSheetBody);
    }
    c.base += p.faces;
  }
  if (p.backMode != 0) backCover(p, &c);
}

}  // namespace

int iDocumentPages(int numOptions, cups_option_t* options, int scannedPages) {
  int pages = iGetBeginPages(numOptions, options);
  return pages > 0 ? pages : scannedPages;
}

void vPrintLogicalPage(const stPageInfo& cell, int64_t base, int faces, const stLogicalPageJob& job,
                       stSheetCounters* counters) {
  const stNupGeometry& g = job.geometry;
  int64_t source = base + cell.iIndex;
  counters->lastSource = source;
  bool inDocument = source >= 0 && source < job.scan->pageCount;
  std::string label;
  if (inDocument) vSeekPage(static_cast<int>(source), job.in, *job.scan, &label);
  vWritePageHeader(label, &counters->ordinal, job.out);
  job.out->puts("userdict/ESPsave save put\n");
  bool landscape = bIsLandscape(g.orient);
  bool twoOrSix = faces == 2 || faces == 6;
  double w = g.width, h = g.height;
  if ((cell.uFlags & kPageInfoPlacedMask) && faces != 1) {
    vWriteFormatted(job.out, "%.1f %.1f translate\n", 12.0, 12.0);
    if (twoOrSix != landscape) {
      vWriteFormatted(job.out, "%.1f %.1f translate %d rotate\n", 0.0, h - 24, -90);
    }
    int k = counters->written - job.frontCoverPages;
    float x = 0, y = 0, scale = 1;
    if (job.rotate180) {
      vCreateOffsetWithNupR180(&x, &y, &scale, k, g);
    } else {
      vCreateOffsetWithNup(&x, &y, &scale, k, g);
    }
    vWriteFormatted(job.out, "%.1f %.1f translate %.03f %.03f scale\n", static_cast<double>(x),
                    static_cast<double>(y), static_cast<double>(scale), static_cast<double>(scale));
    vWriteFormatted(job.out, "0 0 %.1f %.1f ESPrc\n", landscape ? h : w, landscape ? w : h);
  } else if (faces == 1 && landscape) {
    vWriteFormatted(job.out, "%.1f %.1f translate %d rotate\n", 0.0, h - 24, -90);
  }
  if (inDocument) {
    vWritePageBody(static_cast<int>(source), *job.scan, job.in, job.out);
    if (counters->written < INT_MAX) ++counters->written;
  }
  if (job.borderType != 0) vWriteFrame(job.out, job.borderType, g.orient, faces, g.width, g.height);
  job.out->puts("userdict /ESPsave get restore\n");
  bool everyPage = gFilterType != 5 && faces == 1 && job.borderType == 0;
  if (everyPage || counters->cellCounter == faces || counters->written == job.bodyEnd) {
    if (twoOrSix) {
      vWriteSheetEnd(job.out, landscape ? g.width : 0, g.height, landscape ? 180 : -90);
    } else {
      vWriteSheetEnd(job.out, landscape ? 0 : g.width, g.height, landscape ? -90 : 180);
    }
  }
}

void vRearrangeNupWithoutBooklet(const stPageInfo* cells, PsStream* in, PsWriter* out,
                                 int numOptions, cups_option_t* options) {
  stSpoolScan scan;
  vSearchPositions(in, &scan, iGetBeginPages(numOptions, options));
  Pass p{numOptions, options, {}, cells, 1, 0, 0, 0, 0, 0, 0};
  p.faces = iGetNupFaces(numOptions, options);
  if (p.faces < 1) p.faces = 1;
  p.total = (static_cast<int64_t>(scan.pageCount) + p.faces - 1) / p.faces * p.faces;
  p.beginPages = iDocumentPages(numOptions, options, scan.pageCount);
  p.frontMode = iGetFrontCoverPage(numOptions, options);
  p.backMode = iGetBackCoverPage(numOptions, options);
  p.duplex = iGetDuplex(numOptions, options);
  p.interleave = iGetTransparencyInterleave(numOptions, options);
  p.page.scan = &scan;
  p.page.in = in;
  p.page.out = out;
  p.page.geometry = stGetNupGeometry(numOptions, options);
  p.page.rotate180 = bGetRotate180(numOptions, options);
  p.page.borderType = iGetPMBorderLine(numOptions, options);
  p.page.frontCoverPages = iCoverPages(p.frontMode);
  p.page.bodyEnd = p.beginPages - iCoverPages(p.backMode);

  stFrameSwitches switches;
  switches.sheetCount = static_cast<int>(p.total / p.faces);
  switches.showpageToEsp = p.faces == 1 && p.page.borderType == 0;
  switches.restoreShowpage = gFilterType == 5;
  vWriteDocumentFrame(scan, switches, in, out,
                      [&p] { vRearrangeNupWithoutBookletEveryCirculation(p); });
}

void vConvertInsertPage2ndPhase(int numOptions, cups_option_t* options) {
  stNupGeometry g = stGetNupGeometry(numOptions, options);
  int fd = gpStdout ? iOpenSpoolFileForReading(cpSpoolFileAwithPID) : -1;
  if (fd < 0) {
    vDebugMessage("[Filter] - <FATAL> can't open input file \n");
    vSetPostPassFailed();
    return;
  }
  if (g.width <= 0 || g.height <= 0) {
    vDebugMessage("[Filter] - <FATAL> page width and height must be set\n");
  }
  if (int64_t{g.width} - 2 * int64_t{g.marginX} <= 0 ||
      int64_t{g.height} - 2 * int64_t{g.marginY} <= 0) {
    vDebugMessage("[Filter] - <FATAL> paper margins are too large\n");
  }
  PageInfoList cells(pstCreateNupCells(g.faces));
  PsStream in(fd, true);
  vRearrangeNupWithoutBooklet(cells.get(), &in, gpStdout, numOptions, options);
  if (in.failed()) vSetPostPassFailed();
}
