// Feeds renderer an argument list and a PDF: the bytes before the first NUL
// are key=value arguments, one a line; the bytes after it are the input PDF.
// The run's own input, output and page-info paths always point into a
// private folder, whatever the arguments say. Everything runs in this
// process, and the limits are a few pages and levels, so every input is
// small and quick: a run past them reaches the refusal instead of drawing
// thousands of tiles.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ColumnText.h"
#include "LogSettings.h"
#include "PdfRenderer.h"
#include "PrintOption.h"
#include "RendererLimits.h"
#include "RendererMain.h"

namespace {

std::string gFolder;

void removeFolder() {
  std::error_code ignored;
  if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ignored);
}

const std::string& workFolder() {
  if (gFolder.empty()) {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/fuzz_renderer.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    gFolder = mkdtemp(name.data()) ? name.data() : "/nonexistent";
    std::atexit(removeFolder);
  }
  return gFolder;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size() && lines.size() < 64) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void askEveryGetter(const PrintOption& options) {
  std::string a, b;
  options.getBookletOption();
  options.getPosterOption();
  options.getWatermarkOption();
  options.getManualDuplexOption();
  options.getHolePunchOption();
  options.isRTLon();
  options.getPosterSize();
  options.getOverlap();
  options.getCropmark();
  options.getBundleSize();
  for (BookletCoverPage p :
       {OUTSIDE_FRONT_COVER, INSIDE_FRONT_COVER, INSIDE_BACK_COVER, OUTSIDE_BACK_COVER}) {
    options.getBookletCover(p);
  }
  options.getNUpValue();
  options.getLandscapeOrientation();
  options.getBindingOption();
  options.isTrayUp();
  options.isBinUp();
  options.getFeedDirection();
  options.getFaxToInfo(a, b);
  options.getFaxSubjectInfo(a, b);
  options.getFaxMesageInfo(a);
  options.getFaxFromInfo(a, b);
  options.getFaxDateInfo(a);
  options.getFaxCountInfo(a);
  options.getPageToPrint();
  options.getFoldOption();
}

// Draws the first two pages turned, clipped, crossed by a line and
// written over with the text, as a line and as a row of columns. Which
// box, turn, fonts, alignments and spacing a page gets comes from the
// input, so two pages an input try them all over the corpus.
void drawDirectly(const std::string& input, const std::string& output, const std::string& text) {
  PdfRenderer engine;
  engine.engBeginRender(input, output);
  int pages = engine.engGetSourcePageCount();
  size_t variant = std::hash<std::string>{}(text) % 60;
  for (int page = 1; page <= pages && page <= 2; ++page) {
    int v = static_cast<int>(variant) + page;
    engine.engBeginPage(page);
    TransformationMatrix matrix;
    matrix.setHalfTurn(engine.engGetSourcePageSize(page, v % 5));
    engine.engSaveState();
    engine.engSetClipRectPath(engine.engGetSourcePageSize(page, 1));
    engine.engSetCTM(&matrix);
    engine.engRenderPage(page);
    engine.engRestoreState();
    engine.engSetLineParam({0, 0, 0, 0.5f}, 1.0);
    engine.engDrawLine({0, 0}, {100, 100});
    engine.engSetTextMode(v % 2 ? "Times-Roman" : "Arial", 10.0f * (v % 8 + 1), 30.0f * (v % 12),
                          {255, 0, 0, 0.5f});
    engine.engDrawText(text, {50, 50});
    ColumnText caption(text.substr(0, 20), 25 * (v % 4 + 1));
    caption.setTextAlignment(v % 4);
    caption.setUnderlineStyle(v % 5);
    ColumnText body(text, 75);
    body.setFont(v % 3 == 0 ? 1 : 0, v % 2 ? "" : "Arial", 4 * (v % 8));
    engine.engDrawParagraphFrame({&caption, &body}, v % 3, engine.engGetSourcePageSize(1, 0),
                                 {0, 10.0 * (v % 8)}, 5.0 * (v % 8 - 2));
    engine.engEndPage();
  }
  engine.engEndRender();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t split = bytes.find('\0');
  std::string argText = bytes.substr(0, split);
  std::string pdf = split == std::string::npos ? std::string() : bytes.substr(split + 1);

  std::string folder = workFolder();
  std::string input = folder + "/in.pdf", output = folder + "/out.pdf";
  FILE* f = std::fopen(input.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(pdf.data(), 1, pdf.size(), f);
  std::fclose(f);
  unlink(output.c_str());
  unlink((folder + "/pageinfo").c_str());

  std::vector<std::string> args = splitLines(argText);
  // Later keys win: the run's paths stay inside the work folder.
  args.push_back("input=" + input);
  args.push_back("output=" + output);
  args.push_back("tmpfile=" + folder + "/pageinfo");
  std::vector<const char*> argv = {"renderer"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  int argc = static_cast<int>(argv.size());

  {
    PrintOption options(argc, argv.data());
    askEveryGetter(options);
  }
  LogSettings::setStartLogPathForTesting(folder + "/no-startlog");
  RendererLimits limits;
  limits.maxPageTreeDepth = 8;
  limits.maxResourceDepth = 64;
  limits.maxSourcePages = 8;
  limits.maxOutputPages = 32;
  setRendererLimitsForTesting(limits);
  rendererMain(argc, argv.data(), [] { return std::make_unique<PdfRenderer>(); });
  drawDirectly(input, output, argText.substr(0, 200));
  return 0;
}
