// psfinisher's driver: arguments, job options and PPD value, the files in
// the temporary folder, the order of the passes, the trailer and the exit
// status.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace psfinisher {

struct FinisherEnv {
  std::string tmpDir;                  // the temporary folder ("qen_log", copies, intermediate)
  std::string debugDir;                // where the debug property list and debug file live
  std::optional<std::string> ppdPath;  // the "PPD" environment variable
};

// The whole run; argv[0] is the program name. Returns the exit status.
int psfinisherMain(const std::vector<std::string>& argv, const FinisherEnv& env);

// The option argument as a trace shows it: re-written from the parsed
// options, with the hold key as one '*' per character.
std::string maskedOptionString(const std::string& optionString);

}  // namespace psfinisher
