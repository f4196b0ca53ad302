// The PDF checks of renderer's tests, through poppler's tools and qpdf.
#pragma once
#include <string>
#include <vector>

#include "TestPdf.h"

namespace pdftools {

struct PdfInfo {
  bool ok = false;
  int pages = -1;
  double width = 0.0;  // of page 1, from "Page size:"
  double height = 0.0;
};

// pdfinfo's page count and first page size.
PdfInfo pdfInfo(const std::string& path);
// The size of page k from pdfinfo -f k -l k -box (MediaBox).
bool pageSize(const std::string& path, int page, double& width, double& height);
// pdftotext -f k -l k of page k, white space squeezed.
std::string pageText(const std::string& path, int page);
// The page number that page k shows ("PAGE n"); 0 for a blank page,
// -1 when pdftotext fails.
int shownPageNumber(const std::string& path, int page);
// qpdf's page count (poppler refuses a PDF without pages); -1 on failure.
int qpdfPageCount(const std::string& path);
// qpdf --check passes.
bool qpdfCheck(const std::string& path, std::string* output = nullptr);
// pdftotext -raw of page k with every white space removed: the characters
// in the order the text runs, also for text at an angle, which pdftotext
// cuts into pieces.
std::string rawCharacters(const std::string& path, int page);
// The words of page k with their boxes (pdftotext -bbox), in points from
// the page's top-left corner.
struct WordBox {
  std::string word;
  double xMin, yMin, xMax, yMax;
};
std::vector<WordBox> wordBoxes(const std::string& path, int page);

// pdftoppm's rendering of one page.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // row by row from the top, 3 bytes a pixel
  // Pixel (x, y) from the top-left corner; black outside the image.
  testpdf::Rgb at(int x, int y) const;
  // The darkest grey level (the least of r, g, b) in the square of pixels
  // within `radius` of (x, y).
  int darkestNear(int x, int y, int radius) const;
};
// Page k at `dpi` (72: one pixel a point).
bool rasterize(const std::string& path, int page, int dpi, Raster& raster);
// The colour of pdftoppm's rendering of page k at the given fraction of the
// page's width and height (0,0 the top-left corner of the image).
bool pixelAt(const std::string& path, int page, double fx, double fy, testpdf::Rgb& color);
// Whether a colour is near another (rendering smooths edges).
bool near(const testpdf::Rgb& a, const testpdf::Rgb& b);
// The rows of a tool's listing (pdffonts, pdfimages -list) after its two
// header lines, each cut to `count` columns from column `first` (from 0),
// sorted.
std::vector<std::string> listing(const std::vector<std::string>& argv, int first, int count);

}  // namespace pdftools
