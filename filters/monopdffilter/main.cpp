// monopdffilter: the mono series' CUPS filter for PDF jobs.
#include "MonoPdfChain.h"
#include "veldora/InstallPaths.h"

int main(int argc, const char** argv) {
  monopdffilter::ChainPrograms programs;
  programs.renderer = MONOPDFFILTER_RENDERER;
  programs.pdftops = monopdffilter::filterPath("pdftops", veldora::paths::kCupsServerBin);
  programs.psfinisher = monopdffilter::filterPath("psfinisher", veldora::paths::kCupsServerBin);
  return monopdffilter::runMonoPdfChain(argc, argv, programs);
}
