// The pass that copies the job's PostScript to the printer after the PJL
// job header, line by line, with the diagnostic copies beside it.
#pragma once
#include <cstdio>

#include "ArgumentStore.h"

namespace psfinisher {

struct RewriteStreams {
  FILE* input;
  FILE* output;
  FILE* inputCopy;   // "qen_ps", or null
  FILE* outputCopy;  // "qen_ps2", or null
};

struct RewriteJob {
  const argumentStore& options;
  bool booklet;
  bool manualDuplex;
  int pages;
  int copies;
};

// Reads the input to its end. Every line read goes to the input copy, every
// line written to the output and the output copy.
void rewritePostScript(const RewriteStreams& streams, const RewriteJob& job);

}  // namespace psfinisher
