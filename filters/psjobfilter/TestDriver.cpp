// psjobfilter for tests: the same entry, with the installation's paths
// given on the command line in front of the CUPS filter arguments:
//   psjobfilter_testdriver [--system-version-plist PATH]
//                          [--model-dir-format FORMAT] -- ARGV0 ARGS...
#include <cstring>
#include <string>

#include "psjobfilter/FilterMain.h"

int main(int argc, char** argv) {
  stFilterSeams seams;
  int i = 1;
  for (; i + 1 < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (std::strcmp(argv[i], "--system-version-plist") == 0) {
      seams.systemVersionPlist = argv[i + 1];
    } else if (std::strcmp(argv[i], "--model-dir-format") == 0) {
      seams.modelDirFormat = argv[i + 1];
    } else {
      return 2;
    }
  }
  if (i >= argc || std::strcmp(argv[i], "--") != 0) return 2;
  return iFilterMain(argc - i - 1, argv + i + 1, seams);
}
