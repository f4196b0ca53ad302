// renderer as the run tests start it: the installed program's run, with the
// trace marker taken from RENDERER_TEST_STARTLOG instead of the fixed
// "/tmp/startlog", so a test never touches the real one. Never installed.
#include <cstdlib>
#include <memory>

#include "LogSettings.h"
#include "PdfRenderer.h"
#include "RendererMain.h"

int main(int argc, const char** argv) {
  const char* marker = std::getenv("RENDERER_TEST_STARTLOG");
  LogSettings::setStartLogPathForTesting(marker && *marker ? marker : "/nonexistent/startlog");
  return rendererMain(argc, argv, [] { return std::make_unique<PdfRenderer>(); });
}
