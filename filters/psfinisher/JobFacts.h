// What psfinisher settles once per job: booklet and manual-duplex, the hold
// mode, and the page counts that place the booklet cover and the manual-
// duplex mode switch.
#pragma once
#include <optional>
#include <string>

#include "ArgumentStore.h"

namespace psfinisher {

struct JobFacts {
  bool booklet = false;
  bool manualDuplex = false;
  std::optional<std::string> holdMode;  // `PrintTo`
  int numberUp = 1;
  int pages = 0;
  int instructionPage = 1;
  int blankPage = 0;
};

// Booklet, manual duplex and hold mode from the job options.
JobFacts settleJobFacts(const argumentStore& store);

// Number-up and the page numbers from the store after the page-info merge.
void computePageCounts(const argumentStore& store, JobFacts& facts);

// The copies a booklet job asks for in its own option when the print system
// passes 1 copy and nothing is held; 0 when no copies line is to be added.
int bookletCopies(const argumentStore& store, const JobFacts& facts,
                  const std::string& copiesArgument);

}  // namespace psfinisher
