// The poster post-pass.
#include "psjobfilter/PosterPass.h"

#include <algorithm>
#include <climits>
#include <string>

#include "common/JobOptions.h"
#include "psjobfilter/BorderFrame.h"
#include "psjobfilter/CoverSheets.h"
#include "psjobfilter/DocumentFrame.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/NupLayout.h"
#include "psjobfilter/PageCopy.h"
#include "psjobfilter/PostPass.h"
#include "psjobfilter/SpoolFile.h"

namespace {

// Turns each body page of the spool file into a run of enlarged tile sheets, with optional covers
// around them and interleave sheets between. vConvertPoster opens the input, vRearrangePoster
// scans it and gathers the settings, and the document frame calls back into the page loop. That
// loop prints the same page once per tile. One set of sheet counters runs through covers and
// tiles, and its written count selects the next tile, so sheets must be printed in order.
struct Pass {
  int numOptions;
  cups_option_t* options;
  stPosterPageJob tile;
  stLogicalPageJob whole;  // printed cover pages
  stPageInfo coverCell;
  stCoverSheets covers;
  int tiles;
  int frontMode, interleave;
  int64_t bodyEnd;  // pages from here on are the back cover's
};

void vConvertPosterEveryCirculation(const Pass& p) {
  stSheetCounters c;
  if (p.frontMode == 1) vWriteBlankFrontCover(p.covers);
  int64_t page = 0;
  // A printed cover uses up the document's first pages, so the body starts after them. An empty
  // document has no page to show and gets no printed cover.
  if ((p.frontMode == 2 || p.frontMode == 3) && p.tile.scan->pageCount > 0) {
    vWritePrintedFrontCover(p.covers, p.frontMode, 0, &c);
    page = iCoverPages(p.frontMode);
  }
  int64_t bodySides = 0;
  for (; page < p.bodyEnd; ++page) {
    // Reprints run on their own copy of the counters, taken before the page's first tile. Both
    // copies advance in step, so a reprint repeats the tile and page ordinal just printed instead
    // of moving on to the next.
    stSheetCounters again = c;
    for (int t = 0; t < p.tiles; ++t) {
      vPrintPosterPage(p.tile, page, &c);
      ++bodySides;
      if (p.interleave == 1 || p.interleave == 2) {
        vWriteInterleaveSheet(p.numOptions, p.options, p.interleave, p.tile.out,
                              [&] { vPrintPosterPage(p.tile, page, &again); });
        ++bodySides;
      }
    }
  }
  // The back cover starts a sheet of its own: after an odd number of
  // duplex sides a blank one. (Counted in tile sheets: the page count
  // says nothing about a poster's sides.)
  bool duplex = p.covers.duplex == 2 || p.covers.duplex == 3;
  // Three pages at 3x3 make 27 sides, so a duplex job gets one blank side first. With interleave
  // each tile counts two sides, and the sum stays even.
  if (p.covers.backMode != 0) vWriteBackCover(p.covers, duplex && bodySides % 2 == 1, &c);
}

// The sheet end of a tile, with the cut line drawn before the eject.
void tileSheetEnd(const stPosterPageJob& job) {
  const stPosterGeometry& g = job.geometry;
  bool portrait = !bIsLandscape(g.orient);
  float x = portrait ? g.width : 0, y = portrait ? g.height : -g.height;
  int rotation = portrait ? 180 : 90;
  if (!job.cutLine) {
    vWriteSheetEnd(job.out, x, y, rotation);
    return;
  }
  vWriteFormatted(job.out, "gsave\n%.1f %.1f translate %d rotate\nESPwl\ngrestore\n",
                  static_cast<double>(x), static_cast<double>(y), rotation);
  // Drawn after the page's restore, so the line follows the paper's margins and is neither
  // enlarged nor shifted with the tile.
  vWriteFramePoster(job.out, 5, g.width, g.height, g.marginX, g.marginY);
  job.out->puts("ESPshowpage\n");
}

}  // namespace

void vPrintPosterPage(const stPosterPageJob& job, int64_t p, stSheetCounters* counters) {
  const stPosterGeometry& g = job.geometry;
  bool inDocument = p >= 0 && p < job.scan->pageCount;
  std::string label;
  if (inDocument) vSeekPage(static_cast<int>(p), job.in, *job.scan, &label);
  vWritePageHeader(label, &counters->ordinal, job.out);
  job.out->puts("userdict/ESPsave save put\n");
  vWriteFormatted(job.out, "%.1f %.1f translate\n", 12.0, 12.0);
  bool portrait = !bIsLandscape(g.orient);
  // Half of a portrait page is wider than tall, so "1x2" turns portrait pages; the n by n posters
  // turn landscape ones.
  if (portrait ? g.poster == 1 : g.poster >= 2) {
    vWriteFormatted(job.out, "%.1f %.1f translate %d rotate\n", 0.0, 0.0, 90);
  }
  float x = 0, y = 0, scaleX = 1, scaleY = 1;
  if (!job.rotate180) {
    // Pages of a printed front cover are subtracted so that the body begins at tile 0. The result
    // wraps per page: at 2x2, 6 written with 1 cover page gives 5, which is tile 1.
    vCreateOffsetWithPoster(&x, &y, &scaleX, &scaleY, counters->written - job.frontCoverPages, g);
  }
  vWriteFormatted(job.out, "%.1f %.1f translate %.03f %.03f scale\n", static_cast<double>(x),
                  static_cast<double>(y), static_cast<double>(scaleX), static_cast<double>(scaleY));
  double w = g.width, h = g.height;
  // Set after the scale, so the rectangle spans the whole enlarged page, not one sheet; the
  // paper's edge cuts out the tile.
  vWriteFormatted(job.out, "0 0 %.1f %.1f ESPrc\n", portrait ? w : h, portrait ? h : w);
  if (inDocument) {
    vWritePageBody(static_cast<int>(p), *job.scan, job.in, job.out);
    // A page outside the document prints an empty sheet and does not advance the tile. The count
    // stops at INT_MAX rather than overflow.
    if (counters->written < INT_MAX) ++counters->written;
  }
  job.out->puts("userdict /ESPsave get restore\n");
  tileSheetEnd(job);
}

void vRearrangePoster(PsStream* in, PsWriter* out, int numOptions, cups_option_t* options) {
  stSpoolScan scan;
  vSearchPositions(in, &scan, iGetBeginPages(numOptions, options));
  Pass p{};
  p.numOptions = numOptions;
  p.options = options;
  p.frontMode = iGetFrontCoverPage(numOptions, options);
  p.interleave = iGetTransparencyInterleave(numOptions, options);
  p.tile = {&scan,
            in,
            out,
            stGetPosterGeometry(numOptions, options),
            bGetRotate180(numOptions, options),
            bGetBorderLine(numOptions, options),
            iCoverPages(p.frontMode)};
  p.tiles = iPosterTiles(p.tile.geometry.poster);
  // Covers are whole pages, placed as the cover pass places them.
  p.whole.scan = &scan;
  p.whole.in = in;
  p.whole.out = out;
  p.whole.geometry = stGetNupGeometry(numOptions, options);
  p.coverCell = stPageInfo{0, kPageInfoPlacedScaled, nullptr};
  // The covers point into p itself, so p must stay in place, uncopied, until the frame has been
  // written.
  p.covers = stCoverSheets{numOptions,
                           options,
                           &p.coverCell,
                           &p.whole,
                           iGetDuplex(numOptions, options),
                           iDocumentPages(numOptions, options, scan.pageCount),
                           iGetBackCoverPage(numOptions, options)};
  // Of three pages with one printed back cover page, bodyEnd is 2: indexes 0 and 1 may be tiled,
  // index 2 is kept for the cover.
  p.bodyEnd = std::min<int64_t>(scan.pageCount,
                                int64_t{p.covers.beginPages} - iCoverPages(p.covers.backMode));

  int faces = iGetNupFaces(numOptions, options);
  if (faces < 1) faces = 1;
  stFrameSwitches switches;
  // Rounds up: 3 pages on 2 faces give (3 + 2 - 1) / 2 = 2.
  switches.sheetCount = static_cast<int>((int64_t{scan.pageCount} + faces - 1) / faces);
  switches.showpageToEsp = faces == 1 && iGetPMBorderLine(numOptions, options) == 0;
  switches.restoreShowpage = gFilterType == 5;
  vWriteDocumentFrame(scan, switches, in, out, [&p] { vConvertPosterEveryCirculation(p); });
}

void vConvertPoster(int numOptions, cups_option_t* options) {
  int fd = iOpenPostPassInput(cpSpoolFileAwithPID);
  // The opener has already recorded the failure.
  if (fd < 0) return;
  PsStream in(fd, true);
  vRearrangePoster(&in, gpStdout, numOptions, options);
  if (in.failed()) vSetPostPassFailed();
}
