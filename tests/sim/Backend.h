// The simulated USB printer as a CUPS backend: cupsd (or a test playing it)
// runs it with the device URI as argv[0]; the command filter's output comes
// on standard input, the answers go back through the CUPS back channel.
#pragma once
#include <string>

namespace npasim {

// Where the backend finds its description and writes its log: the
// environment (NPASIM_DESCRIPTION, NPASIM_LOG) first, then the device URI
// ("npasim:/path/to/description", or "description=" and "log=" in the
// query of any URI, e.g. "usb://VELDORA/T9?description=/path").
struct BackendSettings {
  std::string description;
  std::string log;
};
BackendSettings backendSettings(const std::string& deviceUri, const char* envDescription,
                                const char* envLog);

// The backend's main: discovery line without arguments, usage error for a
// wrong count, else one job. Returns the exit status.
int runBackend(int argc, char** argv);

}  // namespace npasim
