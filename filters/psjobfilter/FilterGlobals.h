// Process-wide state of psjobfilter: one job per process, so the line pass,
// the feature writers and the post-passes share it.
#pragma once
#include <cups/ppd.h>

#include "common/PsWriter.h"

// The queue's PPD as libcups opened it; null when none. Owned by the entry.
extern ppd_file_t* gPpdFileT;
// The creator filter type (stFilterName), 0 until detected.
extern int gFilterType;
// 1 for a CUPS banner page, or a poster of an unknown creator: the post-pass
// is then a plain copy.
extern int giCupsBanner;
// "%%BeginPageSetup" lines seen (below 10.5.0).
extern int gPageCount;
// The last horizontal scale of a translate-and-scale line.
extern float xScale;
// An "@PJL EOJ" line was seen; a "%%EOF" line was seen.
extern unsigned char xFlag;
extern unsigned char eofFlag;
// The job's output (standard output); set by the entry for the run.
extern PsWriter* gpStdout;

// The PJL universal exit sequence.
inline constexpr char kUEL[] = "\x1b%-12345X";

// Back to the state of a new process.
void vResetFilterGlobals();
