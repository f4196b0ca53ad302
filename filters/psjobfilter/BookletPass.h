// The booklet post-pass: spool file A is put into booklet slot order in
// spool file B (first phase), which is then laid out two slots to a sheet
// side on standard output (second phase). The duplex printing comes from
// the job's own settings; a cover sheet comes from its cover tray.
#pragma once
#include <cups/cups.h>

#include "common/PsStream.h"
#include "common/PsWriter.h"
#include "psjobfilter/PageInfo.h"

void vConvertBooklet1stPhase(int numOptions, cups_option_t* options);
void vConvertBooklet2ndPhase(int numOptions, cups_option_t* options);

// The first phase's document, from in (spool file A) to out: the header
// with the slot count, prolog and setup, then every slot in printing
// order, a page of the job or a blank page, then the trailer.
void vWriteBookletSlots(PsStream* in, PsWriter* out, int numOptions, cups_option_t* options);
// The second phase's document, from in (spool file B) to out, the slots
// placed in the two cells of the list.
void vRearrange2upWithBooklet(const stPageInfo* cells, PsStream* in, PsWriter* out, int numOptions,
                              cups_option_t* options);
