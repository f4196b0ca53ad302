// The PJL job header that opens every job psfinisher writes: job start,
// names, blank pages, small-font setting, copies, print-and-hold, job
// accounting, the generic driver's colour model and the switch to
// PostScript. Lines are UTF-8 text, each ending with a line feed.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ArgumentStore.h"

namespace psfinisher {

class pjlCreation {
 public:
  pjlCreation();

  // Builds every line from the options (lent, not kept beyond the calls),
  // the user name and the job name (empty: the job's own name option).
  void initFromArgsStore(const argumentStore& store, const std::string& userID,
                         const std::string& jobName);

  size_t count() const { return pjlLines.size(); }
  // The line at the index; empty text past the end.
  std::string itemAtIndex(size_t index) const;
  const std::vector<std::string>& objectEnumerator() const { return pjlLines; }
  // The same line with the hold key shown as one '*' per character, for
  // traces and diagnostic copies.
  std::string maskedItemAtIndex(size_t index) const;

  // Puts a copies line right before the switch to PostScript.
  void insertNumCopies(int copies);
  void setDuplicateHeldJobs();
  void addJobAcctgLines(const argumentStore& store);
  void addQenGenericDrvCommands(const argumentStore& store, const std::string& jobName);

 private:
  void append(const std::string& line) { append(line, line); }
  void append(const std::string& line, const std::string& masked);
  void addNameLines(const argumentStore& store, const std::string& userID,
                    const std::string& jobName);
  void addBlankPageLine(const argumentStore& store);
  void addSmallFontLine(const argumentStore& store);
  void addHoldLines(const argumentStore& store, const std::string& printTo);

  std::vector<std::string> pjlLines;
  std::vector<std::string> maskedLines;  // pjlLines with the hold key masked
};

}  // namespace psfinisher
