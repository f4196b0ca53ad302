// The table-driven PJL job header, written between "@PJL JOB" and
// "@PJL ENTER LANGUAGE = POSTSCRIPT" of each PJL job.
#pragma once
#include <cups/cups.h>

#include "common/PsWriter.h"
#include "psjobfilter/JobTicketTables.h"

// Writes every PJL item of the tables whose job option is present, in
// serial order, through the wrapped writers.
void WritePJLHeader_TypeGeneral(char** argv, int numOptions, cups_option_t* options,
                                PsWriter* stream, stPsPjlTables* tables);
