// The post-pass for cover sheets, transparency interleave sheets and N-up:
// spool file A rebuilt on standard output.
#pragma once
#include <cups/cups.h>

void vConvertInsertPage2ndPhase(int numOptions, cups_option_t* options);
