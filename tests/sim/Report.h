// The text report of a run of the simulated printer: every request it saw
// (hex), the answer it chose, the bytes after the last request, mismatches.
#pragma once
#include <string>

#include "sim/Description.h"
#include "sim/Session.h"

namespace npasim {

// One line each, every line starting with prefix.
std::string formatReport(const Description& description, const SessionLog& log,
                         const std::string& prefix);

}  // namespace npasim
