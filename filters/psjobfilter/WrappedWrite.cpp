// The writers of the first pass.
#include "psjobfilter/WrappedWrite.h"

#include <cstring>

#include "psjobfilter/SpoolFile.h"

namespace {

PsWriter* target(PsWriter* stream, int spooling) {
  return spooling ? gpSpoolFileA : stream;
}

}  // namespace

void vWrappedFprintf(PsWriter* stream, const char* text, int spooling) {
  PsWriter* out = target(stream, spooling);
  if (out && text) out->write(text, std::strlen(text));
}

void vWrappedFwrite(const void* data, size_t size, size_t count, PsWriter* stream, int spooling) {
  PsWriter* out = target(stream, spooling);
  size_t total = 0;
  if (!out || !data || __builtin_mul_overflow(size, count, &total)) return;
  out->write(data, total);
}
