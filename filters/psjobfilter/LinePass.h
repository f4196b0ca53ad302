// The per-line pass of psjobfilter: PJL job wrapper and header, creator
// recognition, the platform filters' fix-ups, the held page setup, feature
// block replacement and the inserted snippets, for one text line.
#pragma once
#include <cups/cups.h>

#include "psjobfilter/JobValues.h"
#include "psjobfilter/LineState.h"
#include "psjobfilter/LineText.h"

// Processes one line (not inside a binary section). The line may be
// rewritten in place; what is written goes through the wrapped writers.
// scratch is a kLineBufferSize-byte line, featureKeyword the
// kFeatureKeywordSize-byte keyword of the block being replaced.
void vSupportedMainNotBinaryMode(stLine* line, char* scratch, char* featureKeyword, char** argv,
                                 int numOptions, cups_option_t* options, const stJobValues& job,
                                 stLineState* state);

// True while every line that holds none of the marks (stLineMarkBytes)
// is only copied, whatever it says; the entry may then copy runs of such
// lines without handing each to the pass. A rule added for texts without a
// mark must answer false here while it applies.
bool bCopiesUnmarkedLines(const stJobValues& job, const stLineState& state);

// The line marks' test for the runs (PsLineMarks::mayBeginText): whether
// mark k at p[at] of n bytes can be part of a text the pass looks for. A
// line whose marks all answer false is only copied while
// bCopiesUnmarkedLines holds, as an unmarked one is.
bool bSpanMarkMayBeginText(const char* p, size_t at, size_t n, int k);
