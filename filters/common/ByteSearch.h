// Substring tests over lines that may hold NUL bytes. Job lines are tested
// for many literals each; glibc's memmem costs a set-up per call, so this
// looks for the literal's first byte with the vectorised memchr first.
#pragma once
#include <cstddef>

// Where needle (length m) first occurs in hay (length n), or null.
const char* pFindBytes(const char* hay, size_t n, const char* needle, size_t m);

inline bool bContainsBytes(const char* hay, size_t n, const char* needle, size_t m) {
  return pFindBytes(hay, n, needle, m) != nullptr;
}
