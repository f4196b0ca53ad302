// Line rules for the output of the platform filters.
#include "psjobfilter/PlatformFixups.h"

#include "psjobfilter/FilterGlobals.h"

void vSupportedMainShowpageAndTitle(const stLine& line, const stJobValues& job,
                                    stLineState* state) {
  // A booklet with borders draws its own sheets: the creator's showpage
  // redefinitions go.
  if (job.booklet != 0 && !state->bTitleSeen && job.borderType != 0 &&
      (bLineHas(line, "userdict/ESPshowpage/showpage load put\n") ||
       bLineHas(line, "userdict/showpage{}put\n"))) {
    state->bWriteLine = false;
  }
  if (gFilterType == 5 && bLineHas(line, "/Title")) state->bTitleSeen = true;
  if (bLineHas(line, "%%Pages:") && !bLineHas(line, "(atent)")) state->bPagesSeen = true;
  if (state->bPagesSeen && bLineHas(line, "userdict/showpage/ESPshowpage load put\n") &&
      job.booklet != 0 && !state->bTitleSeen && job.borderType != 0) {
    state->bWriteLine = false;
  }
}

// Hooks: the fix-ups of the platform filters' N-up output and the border
// inset go here. Until they are built those lines pass unchanged.

void vSupportedMainNupAndRotate180Pictwpstops(stLine* /*line*/, char* /*scratch*/,
                                              int /*numOptions*/, cups_option_t* /*options*/,
                                              const stJobValues& /*job*/, stLineState* /*state*/) {}

void vSupportedMainNupAndRotate180Cgpdftops(stLine* /*line*/, char* /*scratch*/, int /*numOptions*/,
                                            cups_option_t* /*options*/, const stJobValues& /*job*/,
                                            stLineState* /*state*/) {}

void vSupportedMainBorderInset(stLine* /*line*/, const stJobValues& /*job*/,
                               stLineState* /*state*/) {}
