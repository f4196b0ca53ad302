// The PostScript the line pass inserts.
#include "psjobfilter/FeatureSnippets.h"

// Hooks: the feature snippets are written here once they are built. Until
// then the line pass inserts nothing and replaces no feature block, as with
// tables that hold no PostScript-type item.

void WritePSOperator_After_BeginPageSetup(int /*numOptions*/, cups_option_t* /*options*/) {}

void WritePS_PclOrientation(int /*numOptions*/, cups_option_t* /*options*/) {}

bool bJudgementPsDscEntries(const stLine& /*line*/, char* /*featureKeyword*/,
                            stPsPjlTables* /*tables*/) {
  return false;
}

int iWritePS_DscEntry(int /*numOptions*/, cups_option_t* /*options*/, PsWriter* /*stream*/,
                      const char* /*featureKeyword*/, stPsPjlTables* /*tables*/) {
  return -1;
}
