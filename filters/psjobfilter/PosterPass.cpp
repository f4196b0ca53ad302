// The poster post-pass.
#include "psjobfilter/PosterPass.h"

#include "psjobfilter/PostPass.h"

// Hook: until the poster tiles are built, the job is printed as it came.
void vConvertPoster(int /*numOptions*/, cups_option_t* /*options*/) {
  bCopySpoolFile();
}
