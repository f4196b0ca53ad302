// renderer: the mono series' PDF imposition stage.
#include <memory>

#include "PdfRenderer.h"
#include "RendererMain.h"

int main(int argc, const char** argv) {
  return rendererMain(argc, argv, [] { return std::make_unique<PdfRenderer>(); });
}
