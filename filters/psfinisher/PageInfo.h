// The page-info file that the PDF imposition stage leaves for booklet and
// manual-duplex jobs: lines of key "=" value, merged into the job options.
#pragma once
#include <string>

#include "ArgumentStore.h"

namespace psfinisher {

// Reads the page-info file: a regular file (no device, no FIFO) of at most
// 64 KiB; anything else, or a missing file, gives false.
bool readPageInfoFile(const std::string& path, std::string& bytes);

// Merges the entries of the file's bytes (MacRoman) into the store; an entry
// replaces a job option of the same name.
void mergePageInfo(argumentStore& store, const std::string& bytes);

}  // namespace psfinisher
