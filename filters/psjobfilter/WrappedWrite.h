// The writers of the first pass: to spool file A when the job is spooled,
// else to the given stream. Everything the first pass writes goes through
// these, so a spooled job's whole first pass lands in spool file A.
#pragma once
#include <cstddef>

#include "common/PsWriter.h"
#include "psjobfilter/SpoolFile.h"

// A NUL-terminated text.
void vWrappedFprintf(PsWriter* stream, const char* text, int spooling);

// While on, what the first pass writes is the job's PostScript and loses
// its UELs; off hands on what that held back, so our own PJL may follow.
void vWrappedRemoveUel(PsWriter* stream, bool on, int spooling);

// Bytes that hold no ESC (runs of lines copied whole).
inline void vWrappedFwriteEscFree(const void* data, size_t length, PsWriter* stream, int spooling) {
  PsWriter* out = spooling ? gpSpoolFileA : stream;
  if (out && data) out->writeEscFree(data, length);
}

// size * count bytes (NUL bytes included); inline, as every line of the
// job goes through it.
inline void vWrappedFwrite(const void* data, size_t size, size_t count, PsWriter* stream,
                           int spooling) {
  PsWriter* out = spooling ? gpSpoolFileA : stream;
  size_t total = 0;
  if (!out || !data || __builtin_mul_overflow(size, count, &total)) return;
  out->write(data, total);
}
