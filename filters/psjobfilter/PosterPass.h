// The poster post-pass: every page of spool file A enlarged and printed as
// tiles, one tile a sheet, on standard output.
#pragma once
#include <cups/cups.h>

void vConvertPoster(int numOptions, cups_option_t* options);
