// The second pass of a spooled job: exactly one post-pass rebuilds the job
// from spool file A and writes it to standard output.
#pragma once
#include <cups/cups.h>

#include <string>

#include "psjobfilter/JobValues.h"

// Which post-pass a spooled job gets.
enum class ePostPass { Copy, Booklet, Poster, InsertPage };

// The choice (a poster of an unknown creator sets giCupsBanner, so it is
// copied like a banner page).
ePostPass eChoosePostPass(const stJobValues& job);
// Runs the chosen pass.
void vRunPostPass(const stJobValues& job, int numOptions, cups_option_t* options);
// The plain copy of spool file A to standard output; false when the file
// cannot be read.
bool bCopySpoolFile();

// Opens a spool file for a post-pass to read; -1 when that fails, which is
// reported and fails the pass.
int iOpenPostPassInput(const std::string& path);

// A post-pass that could not read its spool file reports it here: the job
// is lost, and the entry ends with a failure.
void vSetPostPassFailed();
bool bPostPassFailed();
