// The booklet post-pass: spool file A is put into booklet slot order in
// spool file B (first phase), which is then laid out two slots to a sheet
// side on standard output (second phase).
#pragma once
#include <cups/cups.h>

void vConvertBooklet1stPhase(int numOptions, cups_option_t* options);
void vConvertBooklet2ndPhase(int numOptions, cups_option_t* options);
