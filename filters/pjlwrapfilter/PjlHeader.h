// The PJL job header pjlwrapfilter writes in front of the PostScript: job
// name and user, the accounting user and section, the hold settings and
// the image settings, from the job options (names looked up without regard
// to case, values compared whole without regard to case).
#pragma once
#include <cups/cups.h>

#include <string>

#include "common/PsWriter.h"

// The header lines, each ending with a line feed.
std::string sPJLHeader(int numOptions, cups_option_t* options);

void WritePJLHeader(int numOptions, cups_option_t* options, PsWriter* stream);
