// The PostScript the line pass inserts: page-setup operators, the PCL
// orientation request, and the replacement of "%%BeginFeature:" blocks by
// the code of PostScript-type job-ticket items.
#pragma once
#include <cups/cups.h>

#include "common/PsWriter.h"
#include "psjobfilter/JobTicketTables.h"
#include "psjobfilter/LineText.h"

// Room of the feature keyword buffer (a PPD keyword of up to 1024 bytes).
constexpr size_t kFeatureKeywordSize = 1025;

// After a line holding "%%BeginPageSetup" has been handled.
void WritePSOperator_After_BeginPageSetup(int numOptions, cups_option_t* options);
// After the first line holding "%%BeginSetup".
void WritePS_PclOrientation(int numOptions, cups_option_t* options);
// True when the "%%BeginFeature:" line belongs to a PostScript-type item;
// its PPD keyword is then copied into featureKeyword.
bool bJudgementPsDscEntries(const stLine& line, char* featureKeyword, stPsPjlTables* tables);
// Writes the code of the items for featureKeyword; 0 when a text was
// written, -1 when none was (the block then stays as it came).
int iWritePS_DscEntry(int numOptions, cups_option_t* options, PsWriter* stream,
                      const char* featureKeyword, stPsPjlTables* tables);
