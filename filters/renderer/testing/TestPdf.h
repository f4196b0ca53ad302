// Source PDFs for renderer's tests and benchmark, made with cairo and
// adjusted with qpdf: numbered pages with coloured corners, rotated pages,
// boxes off the origin, heavy pages, an empty and a broken file.
#pragma once
#include <string>
#include <vector>

namespace testpdf {

// Corner colours of every generated page, so a probe can tell a turned page
// from an upright one.
enum class Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };
struct Rgb {
  int r, g, b;
};
Rgb cornerColor(Corner corner);

struct PageSpec {
  double width = 612.0;
  double height = 792.0;
  int rotate = 0;  // the page's /Rotate
};

struct DocSpec {
  std::vector<PageSpec> pages;
  // Moves every page's media box (and its content with it) by this much,
  // so the page looks the same with a box that does not start at the origin.
  double originX = 0.0;
  double originY = 0.0;
  // Heavy pages: many lines of text, vector drawing and an image each.
  bool heavy = false;
  // Pages filled with backgroundColor() under the corners and the number,
  // so a probe can tell the page from the white around it.
  bool background = false;
};

Rgb backgroundColor();

// n pages of one size.
DocSpec pages(int count, double width = 612.0, double height = 792.0);

// Writes the document; each page shows "PAGE <number>" (1-based) in its
// middle and a coloured square in each corner. False on failure.
bool writePdf(const std::string& path, const DocSpec& spec);
// A valid PDF without pages.
bool writeZeroPagePdf(const std::string& path);
// A file that starts like a PDF and is none.
bool writeBrokenPdf(const std::string& path);
// count pages, the last one's resources naming the page tree (as a damaged
// file can after repair).
bool writePageTreeInResourcesPdf(const std::string& path, int count);

// A PDF written as text from its objects: objects[i] is the body of
// object i + 1, object 1 the catalog; the cross-reference table is made.
bool writeObjectsPdf(const std::string& path, const std::vector<std::string>& objects);
// A page tree of `levels` nodes, each the only kid of the one above, with
// one page at the bottom.
bool writePageTreeChainPdf(const std::string& path, int levels);
// One page drawing a form that draws a form, `links` forms in all, each
// named in the resources of the one before.
bool writeFormChainPdf(const std::string& path, int links);
// count small pages that share one content stream, in one flat page tree.
bool writeManyPagesPdf(const std::string& path, int count);

}  // namespace testpdf
