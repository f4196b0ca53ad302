// The booklet post-pass.
#include "psjobfilter/BookletPass.h"

#include "psjobfilter/PostPass.h"

// Hook: until the booklet imposition is built, the job is printed as it
// came, so a spooled job is never lost.
void vConvertBooklet1stPhase(int /*numOptions*/, cups_option_t* /*options*/) {}

void vConvertBooklet2ndPhase(int /*numOptions*/, cups_option_t* /*options*/) {
  bCopySpoolFile();
}
