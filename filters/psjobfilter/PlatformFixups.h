// Line rules for the output of the platform filters: their N-up placement,
// borders and showpage redefinitions are taken out where psjobfilter lays
// the pages out itself. Each rule acts on the current line and the line
// state; "drop" clears bWriteLine.
#pragma once
#include <cups/cups.h>

#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/JobValues.h"
#include "psjobfilter/LineState.h"
#include "psjobfilter/LineText.h"

// The showpage and title rules, for every line (inline: the line pass runs
// them on each line of the job).
inline void vSupportedMainShowpageAndTitle(const stLine& line, const stJobValues& job,
                                           stLineState* state) {
  // A booklet with borders draws its own sheets: the creator's showpage
  // redefinitions go.
  bool bookletBorder = job.booklet != 0 && job.borderType != 0;
  if (bookletBorder && !state->bTitleSeen &&
      (bLineHas(line, "userdict/ESPshowpage/showpage load put\n") ||
       bLineHas(line, "userdict/showpage{}put\n"))) {
    state->bWriteLine = false;
  }
  if (gFilterType == 5 && bLineHas(line, "/Title")) state->bTitleSeen = true;
  // A "%%Pages: (atend)" header comment does not count: the count comes
  // in the trailer.
  if (bLineHas(line, "%%Pages:") && !bLineHas(line, "(atend)")) state->bPagesSeen = true;
  if (state->bPagesSeen && bookletBorder && !state->bTitleSeen &&
      bLineHas(line, "userdict/showpage/ESPshowpage load put\n")) {
    state->bWriteLine = false;
  }
}
// pictwpstops output with the N-up layout (type 5).
void vSupportedMainNupAndRotate180Pictwpstops(stLine* line, char* scratch, int numOptions,
                                              cups_option_t* options, const stJobValues& job,
                                              stLineState* state);
// cgpdftops output (type 1).
void vSupportedMainNupAndRotate180Cgpdftops(stLine* line, char* scratch, int numOptions,
                                            cups_option_t* options, const stJobValues& job,
                                            stLineState* state);
// The border rectangle moved inward (10.5.0 and later, border on).
void vSupportedMainBorderInset(stLine* line, const stJobValues& job, stLineState* state);
// The placement line of one cgpdftops page in an unspooled N-up job
// rotated by 180 degrees: "tx ty translate sx sy scale", from the job's
// layout, the page's position on its sheet (gPageCount) and the scales of
// the creator's own line; nothing for layouts without a cell table.
void WritePS_Nup_Rotate180_with_cgpdftops(const stLine& line, int numOptions,
                                          cups_option_t* options);
