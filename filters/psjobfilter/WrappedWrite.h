// The writers of the first pass: to spool file A when the job is spooled,
// else to the given stream. Everything the first pass writes goes through
// these, so a spooled job's whole first pass lands in spool file A.
#pragma once
#include <cstddef>

#include "common/PsWriter.h"

// A NUL-terminated text.
void vWrappedFprintf(PsWriter* stream, const char* text, int spooling);
// size * count bytes (NUL bytes included).
void vWrappedFwrite(const void* data, size_t size, size_t count, PsWriter* stream, int spooling);
