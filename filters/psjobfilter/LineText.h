// One line of the job as the line pass sees it: the reader's buffer, the
// line's byte count (NUL bytes included) and the buffer's capacity, so a
// rule that rewrites the line knows its room.
#pragma once
#include <cstddef>
#include <cstring>

// Capacity of the line pass's input and scratch lines.
constexpr size_t kLineBufferSize = 4096;

struct stLine {
  char* text;
  size_t length;
  size_t capacity;
};

// That the line contains the literal: a byte-wise substring test over the
// whole line, so text after a NUL byte counts too.
template <size_t N>
inline bool bLineHas(const stLine& line, const char (&literal)[N]) {
  return memmem(line.text, line.length, literal, N - 1) != nullptr;
}

// Replaces the line by text (cut to the capacity, NUL-terminated).
void vSetLine(stLine* line, const char* text, size_t length);
