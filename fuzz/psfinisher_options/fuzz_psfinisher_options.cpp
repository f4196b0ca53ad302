// Job option strings and page-info files through psfinisher's option store,
// job facts and PJL header. Input: the option string, a NUL byte, then the
// page-info file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ArgumentStore.h"
#include "DebugLog.h"
#include "Finisher.h"
#include "JobFacts.h"
#include "PageInfo.h"
#include "PjlCreation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No debug property list here, so the trace stays off.
  psfinisher::setDebugFolder("/nonexistent/psfinisher-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string options = input.substr(0, split);
  const std::string pageInfo = split == std::string::npos ? std::string() : input.substr(split + 1);

  psfinisher::argumentStore store;
  store.initWithOptionString(options);
  (void)psfinisher::maskedOptionString(options);
  psfinisher::JobFacts facts = psfinisher::settleJobFacts(store);
  psfinisher::mergePageInfo(store, pageInfo);
  psfinisher::computePageCounts(store, facts);

  psfinisher::pjlCreation header;
  header.initFromArgsStore(store, options.substr(0, 16), "");
  if (int copies = psfinisher::bookletCopies(store, facts, "1")) header.insertNumCopies(copies);
  for (size_t i = 0; i < header.count(); ++i) {
    const std::string line = header.itemAtIndex(i);
    // Every header line is one line, opened by the job's own UEL at most.
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) __builtin_trap();
    if (i > 0 && line.find('\x1b') != std::string::npos) __builtin_trap();
  }
  return 0;
}
