// Recognition of the platform filter that made the job, from its
// "%%Creator:" comment.
#pragma once
#include <cstddef>

#include "psjobfilter/LineText.h"

struct stFilterNameEntry {
  char name[32];
  int type;
  int length;  // the table ends at the first row whose length is below 1
};

// In table order; the order decides, since a name may contain another
// ("cgpdftops" holds "pdftops", "pictwpstops" holds "pstops").
extern const stFilterNameEntry stFilterName[];

// True when a table name occurs in the line; sets gFilterType to its type.
bool bSupportedMainSetFilterName(const stLine& line);
