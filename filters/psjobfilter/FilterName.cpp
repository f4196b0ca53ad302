// Recognition of the platform filter that made the job.
#include "psjobfilter/FilterName.h"

#include "common/ByteSearch.h"
#include "psjobfilter/FilterGlobals.h"

// Walks a fixed table in order and takes the first name found anywhere in the line's bytes,
// leaving gFilterType as it was when no name matches.
const stFilterNameEntry stFilterName[] = {
    {"cgpdftops", 1, 9},    {"hpgltops", 2, 8}, {"imagetops", 3, 9}, {"pdftops", 4, 7},
    {"pictwpstops", 5, 11}, {"pstops", 6, 6},   {"texttops", 7, 8},  {"", 0, 0},
};

bool bSupportedMainSetFilterName(const stLine& line) {
  for (const stFilterNameEntry* e = stFilterName; e->length >= 1; ++e) {
    if (bContainsBytes(line.text, line.length, e->name, static_cast<size_t>(e->length))) {
      gFilterType = e->type;
      return true;
    }
  }
  return false;
}
