// Submits a file to a CUPS queue with the print settings as job options.
// Each option goes as one text attribute of the job, exactly as its text
// stands: no option is taken apart the way cupsEncodeOptions would (a
// value beginning with "{" would become a collection, one with commas a
// list), so the filters receive every value as the panes stored it.
#pragma once
#include <string>

#include "values/Value.h"

namespace platform {
namespace pdehost {

// The job id, or -1 with the reason in *error. The scheduler is the one
// libcups names (CUPS_SERVER, the client configuration).
int submitJob(const std::string& queue, const std::string& file, const values::Value& settings,
              std::string* error);

}  // namespace pdehost
}  // namespace platform
