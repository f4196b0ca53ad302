// Page orders as trace text.
#include "PageListText.h"

#include <cstdio>

// Appends one entry per page; snprintf cuts each to fit the ten-byte buffer.
std::string pageListText(const std::vector<int>& pages) {
  std::string line;
  for (int page : pages) {
    char entry[10];
    std::snprintf(entry, sizeof entry, "%d, ", page);
    line += entry;
  }
  return line;
}
