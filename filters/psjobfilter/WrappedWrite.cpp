// The writers of the first pass.
#include "psjobfilter/WrappedWrite.h"

#include <cstring>

// Both functions pick spool file A or the given stream by the spooling flag; a null writer makes
// them do nothing.
void vWrappedFprintf(PsWriter* stream, const char* text, int spooling) {
  PsWriter* out = spooling ? gpSpoolFileA : stream;
  if (out && text) out->write(text, std::strlen(text));
}

void vWrappedRemoveUel(PsWriter* stream, bool on, int spooling) {
  PsWriter* out = spooling ? gpSpoolFileA : stream;
  if (out) out->setRemoveUel(on);
}
