// Writes a test PDF: make_test_pdf OUTPUT PAGES [WIDTH HEIGHT] [--heavy |
// --slim] (used by the benchmarks to make their inputs). Slim pages are
// Letter pages sharing one line of content, written as text: quick to make
// in the hundreds of thousands.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestPdf.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT PAGES [WIDTH HEIGHT] [--heavy | --slim]\n", argv[0]);
    return 2;
  }
  int count = std::atoi(argv[2]);
  double width = 612.0, height = 792.0;
  bool heavy = false, slim = false;
  int positional = 0;
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--heavy") {
      heavy = true;
    } else if (arg == "--slim") {
      slim = true;
    } else if (positional == 0) {
      width = std::atof(argv[i]);
      ++positional;
    } else {
      height = std::atof(argv[i]);
    }
  }
  if (count < 1 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "%s: bad page count or size\n", argv[0]);
    return 2;
  }
  testpdf::DocSpec spec = testpdf::pages(count, width, height);
  spec.heavy = heavy;
  if (!(slim ? testpdf::writeManyPagesPdf(argv[1], count) : testpdf::writePdf(argv[1], spec))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
