// The post-pass for cover sheets, transparency interleave sheets and N-up:
// spool file A rebuilt on standard output. Cover sheets come from their own
// trays, the body is placed N pages to a sheet in the print settings'
// order, interleave sheets follow each body sheet, and each placed page may
// get border lines.
#pragma once
#include <cups/cups.h>

#include <cstdint>

#include "common/PsStream.h"
#include "common/PsWriter.h"
#include "psjobfilter/NupLayout.h"
#include "psjobfilter/PageInfo.h"
#include "psjobfilter/SpoolScan.h"

void vConvertInsertPage2ndPhase(int numOptions, cups_option_t* options);

// The document frame around the sheet loop, from in to out.
void vRearrangeNupWithoutBooklet(const stPageInfo* cells, PsStream* in, PsWriter* out,
                                 int numOptions, cups_option_t* options);

// The counters of the sheet loop; the interleave copy of a sheet runs on a
// copy of them.
struct stSheetCounters {
  int64_t base = 0;        // first source page of the current sheet
  int written = 0;         // source pages copied, covers included
  int ordinal = 0;         // the output's page comments
  int64_t lastSource = 0;  // the last source page placed
  int cellCounter = 1;     // cells placed on the current sheet, from 1
};

// What one placed page needs of the job and the document.
struct stLogicalPageJob {
  const stSpoolScan* scan;
  PsStream* in;
  PsWriter* out;
  stNupGeometry geometry;
  bool rotate180;
  int borderType;
  int frontCoverPages;  // pages a printed front cover takes (0, 1, 2)
  int bodyEnd;          // written-page count at which the body ends
};

// One placed page: cell c of a sheet of faces cells whose first source
// page is base.
void vPrintLogicalPage(const stPageInfo& cell, int64_t base, int faces, const stLogicalPageJob& job,
                       stSheetCounters* counters);

// The placement of cell k on a sheet of faces cells (N-up and booklet
// sheets): the shift past the margins, the turn of a 2- or 6-up portrait
// sheet (of any other on a landscape sheet), the cell's translation and
// scale, and the clip.
void vWriteCellPlacement(PsWriter* out, const stNupGeometry& g, int faces, int k, bool rotate180);
// The end of a sheet of faces cells, its origin and rotation turned as the
// cells are.
void vWriteCellSheetEnd(PsWriter* out, const stNupGeometry& g, int faces);

// The number of pages of the document: the print settings' count, or the
// scanned one when they carry none (the print system on Linux never sets
// it).
int iDocumentPages(int numOptions, cups_option_t* options, int scannedPages);
