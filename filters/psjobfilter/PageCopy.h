// Copying a spooled document by position: the header (with the post-pass's
// page count), prolog, setup, single pages with renumbered comments and the
// trailer, plus the blank sheets and the sheet end every post-pass writes.
// The input is read in blocks and the output written in blocks; nothing of
// the document is held in memory.
#pragma once
#include <cstdint>
#include <string>

#include "common/PsStream.h"
#include "common/PsWriter.h"
#include "psjobfilter/SpoolScan.h"

// Copies from the current position of in up to limit (a line start of the
// scan); 1 on success, 0 when the input ends first or a write fails.
int iCopyPartOfFile(int64_t limit, PsStream* in, PsWriter* out);

// The header from the start of the file: when pagesCommentPos is set, the
// line there becomes "%%Pages: <pages> 0".
void vWriteHeader(int pages, PsStream* in, PsWriter* out, int64_t pagesCommentPos,
                  int64_t headerEnd);
// From the current position up to limit (the scan's setup end).
void vWriteProlog(int64_t limit, PsStream* in, PsWriter* out);
// From the current position up to the first page.
void vWriteSetup(const stSpoolScan& scan, PsStream* in, PsWriter* out);

// Positions in at page index, reads its comment line and gives its label
// (a parenthesised label with its parentheses, or the first word); in then
// stands at the page's first body line. index must be below pageCount.
void vSeekPage(int index, PsStream* in, const stSpoolScan& scan, std::string* label);
// "%%Page: <label> <ordinal + 1>"; the ordinal grows by one.
void vWritePageHeader(const std::string& label, int* ordinal, PsWriter* out);
// The body of page index, from the current position to the next page.
void vWritePageBody(int index, const stSpoolScan& scan, PsStream* in, PsWriter* out);
// The page with its comment renumbered.
void vWritePage(int index, PsStream* in, PsWriter* out, const stSpoolScan& scan, int* ordinal);
// The trailer and everything after it (in spool file A the PJL end of job).
void vWriteTrailer(PsStream* in, PsWriter* out, const stSpoolScan& scan);

// A blank sheet, without a page comment.
void vAddEmptyPage(PsWriter* out);
// A blank booklet page: a page comment labelled "*" with the next ordinal.
void vWriteEmptyPageBooklet(PsWriter* out, int* ordinal);
// The end of a sheet: its origin and rotation, then the real page eject.
void vWriteSheetEnd(PsWriter* out, float originX, float originY, int rotation);

// printf into a PostScript line of the output (numbers only: the formats
// are the filter's own).
void vWriteFormatted(PsWriter* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
