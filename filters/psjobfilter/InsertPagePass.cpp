// The post-pass for cover sheets, interleave sheets and N-up.
#include "psjobfilter/InsertPagePass.h"

#include "psjobfilter/PostPass.h"

// Hook: until the sheet rebuilding is built, the job is printed as it came.
void vConvertInsertPage2ndPhase(int /*numOptions*/, cups_option_t* /*options*/) {
  bCopySpoolFile();
}
