// monopdffilter as the tests start it: the installed program's run, with
// renderer taken from MONOPDFFILTER_TEST_RENDERER instead of the installed
// one. Never installed.
#include <cstdlib>

#include "MonoPdfChain.h"
#include "veldora/InstallPaths.h"

int main(int argc, const char** argv) {
  const char* renderer = std::getenv("MONOPDFFILTER_TEST_RENDERER");
  monopdffilter::ChainPrograms programs;
  programs.renderer = renderer ? renderer : "/nonexistent/renderer";
  programs.pdftops = monopdffilter::filterPath("pdftops", veldora::paths::kCupsServerBin);
  programs.psfinisher = monopdffilter::filterPath("psfinisher", veldora::paths::kCupsServerBin);
  return monopdffilter::runMonoPdfChain(argc, argv, programs);
}
