// The poster post-pass: every page of spool file A enlarged and printed as
// tiles, one tile a sheet, which put side by side make the enlarged page.
// A tile sheet may carry the dashed line to cut it along; interleave
// sheets may follow each tile. Printed covers show their pages whole, on
// sheets of their own.
#pragma once
#include <cups/cups.h>

#include "common/PsStream.h"
#include "common/PsWriter.h"
#include "psjobfilter/InsertPagePass.h"
#include "psjobfilter/PosterLayout.h"

void vConvertPoster(int numOptions, cups_option_t* options);

// The document frame around the page loop, from in to out.
void vRearrangePoster(PsStream* in, PsWriter* out, int numOptions, cups_option_t* options);

// What one tile sheet needs of the job and the document.
struct stPosterPageJob {
  const stSpoolScan* scan;
  PsStream* in;
  PsWriter* out;
  stPosterGeometry geometry;
  bool rotate180;
  bool cutLine;         // "VDBorderLine"
  int frontCoverPages;  // pages a printed front cover takes (0, 1, 2)
};

// One tile of page p on its own sheet: the tile follows the written count.
void vPrintPosterPage(const stPosterPageJob& job, int64_t p, stSheetCounters* counters);
