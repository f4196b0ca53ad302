// The pass that copies the job's PostScript to the printer after the PJL
// job header, line by line, with the diagnostic copies beside it.
#pragma once
#include <cstdio>

#include "ArgumentStore.h"
#include "PrinterOutput.h"

namespace psfinisher {

struct RewriteStreams {
  FILE* input;
  PrinterOutput* output;  // standard output and "qen_ps2"
  FILE* inputCopy;        // "qen_ps", or null
};

struct RewriteJob {
  const argumentStore& options;
  bool booklet;
  bool manualDuplex;
  int pages;
  int copies;
};

// Reads the input to its end (or to a read error, or until the output
// fails). Every line read goes to the input copy, every line written to
// the output.
void rewritePostScript(const RewriteStreams& streams, const RewriteJob& job);

}  // namespace psfinisher
