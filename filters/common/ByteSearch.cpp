// Substring tests over lines that may hold NUL bytes.
#include "common/ByteSearch.h"

#include <cstring>

const char* pFindBytes(const char* hay, size_t n, const char* needle, size_t m) {
  if (m == 0) return hay;
  if (!hay || !needle || m > n) return nullptr;
  const char* p = hay;
  // The last start at which the needle still fits, so the memcmp below stays inside hay. For "aab"
  // in "aaab" it is offset 1.
  const char* last = hay + (n - m);
  while (p <= last) {
    p = static_cast<const char*>(std::memchr(p, needle[0], static_cast<size_t>(last - p) + 1));
    if (!p) return nullptr;
    if (std::memcmp(p + 1, needle + 1, m - 1) == 0) return p;
    ++p;
  }
  return nullptr;
}
