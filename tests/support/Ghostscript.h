// Ghostscript as the independent check of the PostScript the filters write.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

struct GsRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The PostScript inside printer data: the PJL job header (up to and
// including "@PJL ENTER LANGUAGE ..." line) and everything from the closing
// UEL on are removed. Data without PJL is returned as it is.
std::string stripPjl(const std::string& printerData);

// Runs gs -dSAFER -dBATCH -dNOPAUSE -q with the extra arguments on the
// PostScript (written to a temporary file).
GsRun ghostscript(const std::string& postscript, const std::vector<std::string>& args);

// True when gs renders the PostScript to the nullpage device without error.
bool rendersInGhostscript(const std::string& postscript, std::string* why = nullptr);

// Number of pages gs produces (-sDEVICE=bbox counts "%%BoundingBox" lines);
// -1 when gs fails.
int gsPageCount(const std::string& postscript);

// The text of the pages as gs's txtwrite device gives it (one stream, no
// page separators); empty when gs fails.
std::string gsText(const std::string& postscript);

// One printed page as gs renders it: the bounding box of its ink (bbox
// device, in points) and its text (txtwrite), so a test can tell where on
// the sheet the text and the marks landed.
struct GsPage {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string text;
};
// Every page in order; empty when gs fails.
std::vector<GsPage> gsPages(const std::string& postscript);

// One run of text as gs's txtwrite device places it: the page (from 1),
// the text, and the left and top of its box in points, measured from the
// page's top left corner.
struct GsTextSpan {
  int page = 0;
  std::string text;
  double left = 0;
  double top = 0;
};

// The text runs of every page; empty when gs fails.
std::vector<GsTextSpan> gsTextSpans(const std::string& postscript);

}  // namespace testsupport
