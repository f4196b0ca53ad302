// psfinisher: the mono series' CUPS filter that writes the PJL job header,
// passes the job's PostScript on for the printer and ends it with the PJL
// trailer.
#include <cstdlib>
#include <string>
#include <vector>

#include "Finisher.h"
#include "TempFiles.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  psfinisher::FinisherEnv env;
  env.tmpDir = psfinisher::temporaryFolder();
  env.debugDir = env.tmpDir;
  if (const char* ppd = getenv("PPD")) env.ppdPath = ppd;
  return psfinisher::psfinisherMain(args, env);
}
