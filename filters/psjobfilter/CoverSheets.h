// The cover sheets of the page-rearranging passes, each from its own tray:
// a blank cover is one empty sheet (two for a duplex job), a printed cover
// the document's first or last pages, each placed 1-up on a sheet of its
// own and printed with the cover's duplex setting. Interleave sheets come
// from their tray the same way.
#pragma once
#include <cups/cups.h>

#include <cstdint>
#include <functional>

#include "psjobfilter/InsertPagePass.h"

struct stCoverSheets {
  int numOptions;
  cups_option_t* options;
  const stPageInfo* cell;        // the cell printed cover pages are placed in
  const stLogicalPageJob* page;  // the document and the placement
  int duplex;                    // iGetDuplex
  int beginPages;                // the document's pages (iDocumentPages)
  int backMode;                  // iGetBackCoverPage
};

// Tray and media type of the sheets that follow (a sheet kind of
// FeatureSnippets.h).
void vWriteSheetMedia(int numOptions, cups_option_t* options, int sheetKind);
// A blank front cover from the front cover tray.
void vWriteBlankFrontCover(const stCoverSheets& covers);
// A printed front cover of the given mode: the pages from firstSource.
void vWritePrintedFrontCover(const stCoverSheets& covers, int mode, int64_t firstSource,
                             stSheetCounters* counters);
// The back cover (mode not 0), after a blank side when blankSideFirst (a
// duplex body that ends on the front of a sheet): a printed one is the
// document's last page or two.
void vWriteBackCover(const stCoverSheets& covers, bool blankSideFirst, stSheetCounters* counters);
// The interleave sheet after a body sheet, from the interleave tray: blank
// (mode 1) or the body sheet printed again by printAgain (mode 2); then
// back to the body's tray.
void vWriteInterleaveSheet(int numOptions, cups_option_t* options, int mode, PsWriter* out,
                           const std::function<void()>& printAgain);
