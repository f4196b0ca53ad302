// Line rules for the output of the platform filters.
#include "psjobfilter/PlatformFixups.h"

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
