// The cover sheets of the page-rearranging passes.
#include "psjobfilter/CoverSheets.h"

#include "common/JobOptions.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/PageCopy.h"

namespace {

// Writes cover and interleave sheets as a bracket around the body: select the sheet's tray and
// media, write its pages, then select the body's tray and media again. Printed covers also change
// the duplex setting, which must be restored before body pages follow. Blank covers leave that
// setting alone.
void blankCover(const stCoverSheets& c) {
  vAddEmptyPage(c.page->out);
  if (c.duplex == 2 || c.duplex == 3) vAddEmptyPage(c.page->out);
}

// Sets the cover's own duplex mode, then places iCoverPages(mode) consecutive pages. The cell
// counter goes back to 1 for each page, so none continues the cell count left by the body or by
// the previous cover page. The caller must restore the duplex setting.
void printedCover(const stCoverSheets& c, int mode, int64_t firstSource,
                  stSheetCounters* counters) {
  WritePS_ModifyToCoverPageDuplex_BottomHalf(c.numOptions, c.options, mode);
  for (int j = 0; j < iCoverPages(mode); ++j) {
    counters->cellCounter = 1;
    vPrintLogicalPage(*c.cell, firstSource + j, 1, *c.page, counters);
  }
}

}  // namespace

void vWriteSheetMedia(int numOptions, cups_option_t* options, int sheetKind) {
  WritePS_MediaPosition_BottomHalf(numOptions, options, sheetKind);
  WritePS_MediaType_InsertPage_BottomHalf(numOptions, options, sheetKind);
}

void vWriteBlankFrontCover(const stCoverSheets& covers) {
  vWriteSheetMedia(covers.numOptions, covers.options, kSheetFrontCover);
  blankCover(covers);
  vWriteSheetMedia(covers.numOptions, covers.options, kSheetBody);
}

void vWritePrintedFrontCover(const stCoverSheets& covers, int mode, int64_t firstSource,
                             stSheetCounters* counters) {
  vWriteSheetMedia(covers.numOptions, covers.options, kSheetFrontCover);
  printedCover(covers, mode, firstSource, counters);
  vWriteSheetMedia(covers.numOptions, covers.options, kSheetBody);
  WritePS_RestoreDuplex_BottomHalf(covers.numOptions, covers.options);
}

void vWriteBackCover(const stCoverSheets& covers, bool blankSideFirst, stSheetCounters* counters) {
  // The blank side belongs to the last body sheet, so it has to be written before the tray
  // changes.
  if (blankSideFirst) vAddEmptyPage(covers.page->out);
  vWriteSheetMedia(covers.numOptions, covers.options, kSheetBackCover);
  if (covers.backMode == 1) {
    blankCover(covers);
  } else {
    // Source pages count from 0 here: with 10 pages and a two-page cover the first source is 8,
    // giving pages 8 and 9, the last two.
    int pages = iCoverPages(covers.backMode);
    printedCover(covers, covers.backMode, static_cast<int64_t>(covers.beginPages) - pages,
                 counters);
  }
  vWriteSheetMedia(covers.numOptions, covers.options, kSheetBody);
  if (covers.backMode != 1) WritePS_RestoreDuplex_BottomHalf(covers.numOptions, covers.options);
}

void vWriteInterleaveSheet(int numOptions, cups_option_t* options, int mode, PsWriter* out,
                           const std::function<void()>& printAgain) {
  vWriteSheetMedia(numOptions, options, kSheetInterleave);
  if (mode == 1) {
    vAddEmptyPage(out);
  } else {
    // Any mode other than 1 runs the callback, while the interleave tray is still selected.
    printAgain();
  }
  vWriteSheetMedia(numOptions, options, kSheetBody);
}
