// The structure of a spooled document, found by its DSC comments: where
// each page starts, where the header and the setup end, and the header
// line that a post-pass rewrites into its own page count. Positions are
// byte offsets from the start of the spool file, in 64 bits (a spool file
// may hold more than 2 GiB); the page table is the only memory that grows
// with the job.
#pragma once
#include <cstdint>
#include <vector>

#include "common/PsStream.h"

struct stSpoolScan {
  // "%%Page:" comments at nesting depth 0.
  int pageCount = 0;
  // pageCount + 1 entries: entry i is the start of page i's comment line,
  // the last one the start of the trailer ("%%Trailer" or "%%EOF") or the
  // end of the file.
  std::vector<int64_t> pageOffsets;
  // End of the document header; 0 when none was found.
  int64_t headerEnd = 0;
  // A header line to be replaced by the post-pass's page count; 0 for none.
  int64_t pagesCommentPos = 0;
  // Start of the "%%EndSetup" line, or the first page when that comes
  // earlier or there is none.
  int64_t setupEnd = 0;
  // The header ends just after a "%%BeginProlog" line, so what is written
  // there comes before every procedure the document defines.
  bool headerEndsProlog = false;
};

// Scans the whole stream from its start. capacityHint is the page count
// the print settings expect (iGetBeginPages); only a hint for the first
// room of the page table, which grows as the pages come.
void vSearchPositions(PsStream* in, stSpoolScan* scan, int capacityHint);
