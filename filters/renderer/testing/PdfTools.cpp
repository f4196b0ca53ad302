// Runs pdfinfo, pdftotext, pdftoppm and qpdf on renderer's output.
#include "PdfTools.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "support/Process.h"
#include "support/TempDir.h"

namespace pdftools {
namespace {

// poppler-utils and qpdf install into /usr/bin.
testsupport::ProcessResult run(const std::vector<std::string>& argv) {
  // Each check runs one command-line tool through run and turns its output into values a test can
  // compare. Most of them parse the tool's standard output, while rasterize reads back an image
  // file written to a temporary folder. Failure shows in the result: false, -1, or the marker
  // string that shownPageNumber looks for in pageText's answer.
  testsupport::ProcessSpec spec;
  spec.argv = argv;
  // A bare name such as "pdfinfo" becomes "/usr/bin/pdfinfo"; a name with a slash is run as given.
  // argv must not be empty.
  if (spec.argv[0].find('/') == std::string::npos) spec.argv[0] = "/usr/bin/" + spec.argv[0];
  spec.inheritEnv = true;
  return testsupport::runProcess(spec);
}

std::string squeeze(const std::string& text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
    if (blank) {
      // A blank is only remembered here and written before the next visible character, so leading
      // and trailing ones vanish: " a \n b " gives "a b".
      space = !out.empty();
    } else {
      if (space) out += ' ';
      out += c;
      space = false;
    }
  }
  return out;
}

// "Page size:      612 x 792 pts (letter)" or "MediaBox: 0.00 0.00 612.00 792.00"
bool sizeFrom(const std::string& out, double& width, double& height) {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    // Given a page range, pdfinfo writes "Page    3 size:" instead of "Page size:"; the second
    // test catches that form.
    if (line.rfind("Page size:", 0) == 0 || line.find(" size:") != std::string::npos) {
      if (std::sscanf(line.c_str() + line.find(':') + 1, "%lf x %lf", &width, &height) == 2) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

PdfInfo pdfInfo(const std::string& path) {
  PdfInfo info;
  testsupport::ProcessResult r = run({"pdfinfo", path});
  if (r.exitCode != 0) return info;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("Pages:", 0) == 0) info.pages = std::atoi(line.c_str() + 6);
  }
  sizeFrom(r.out, info.width, info.height);
  // Only the page count decides; without a size line width and height stay 0.
  info.ok = info.pages >= 0;
  return info;
}

bool pageSize(const std::string& path, int page, double& width, double& height) {
  std::string k = std::to_string(page);
  testsupport::ProcessResult r = run({"pdfinfo", "-f", k, "-l", k, path});
  return r.exitCode == 0 && sizeFrom(r.out, width, height);
}

std::string pageText(const std::string& path, int page) {
  std::string k = std::to_string(page);
  testsupport::ProcessResult r = run({"pdftotext", "-f", k, "-l", k, path, "-"});
  return r.exitCode == 0 ? squeeze(r.out) : std::string("<pdftotext failed>");
}

int shownPageNumber(const std::string& path, int page) {
  std::string text = pageText(path, page);
  if (text == "<pdftotext failed>") return -1;
  // squeeze has made any gap a single space, so the search also works when the number stood on the
  // next line. The 5 skips "PAGE ": "PAGE 12" gives 12.
  size_t at = text.find("PAGE ");
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 5);
}

int qpdfPageCount(const std::string& path) {
  testsupport::ProcessResult r = run({"qpdf", "--show-npages", path});
  return r.exitCode == 0 ? std::atoi(r.out.c_str()) : -1;
}

bool qpdfCheck(const std::string& path, std::string* output) {
  testsupport::ProcessResult r = run({"qpdf", "--check", path});
  // Filled before the verdict, so a failing test can print what qpdf said.
  if (output) *output = r.out + r.err;
  return r.exitCode == 0;
}

std::string rawCharacters(const std::string& path, int page) {
  std::string k = std::to_string(page);
  testsupport::ProcessResult r = run({"pdftotext", "-raw", "-f", k, "-l", k, path, "-"});
  std::string text;
  for (char c : r.out) {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\f' && c != '\r') text += c;
  }
  return r.exitCode == 0 ? text : std::string("<pdftotext failed>");
}

// <word xMin="72.000000" yMin="380.1" xMax="130.2" yMax="402.0">Hello</word>
std::vector<WordBox> wordBoxes(const std::string& path, int page) {
  std::string k = std::to_string(page);
  testsupport::ProcessResult r = run({"pdftotext", "-bbox", "-f", k, "-l", k, path, "-"});
  std::vector<WordBox> words;
  std::istringstream lines(r.out);
  std::string line;
  while (std::getline(lines, line)) {
    WordBox box{};
    int end = 0;
    // The leading space in the format takes any indentation. %n is not counted in the result of 4
    // and is stored only once the closing "> has matched, so end > 0 proves the whole tag was read
    // and marks where the word starts.
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n",
                    &box.xMin, &box.yMin, &box.xMax, &box.yMax, &end) == 4 &&
        end > 0) {
      std::string rest = line.substr(static_cast<size_t>(end));
      // The word stays as the tool wrote it, so an ampersand is still "&amp;".
      box.word = rest.substr(0, rest.find("</word>"));
      words.push_back(box);
    }
  }
  return words;
}

testpdf::Rgb Raster::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
  // With a width of 10, pixel (2, 1) starts at byte (1 * 10 + 2) * 3 = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

int Raster::darkestNear(int x, int y, int radius) const {
  int darkest = 255;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      // at answers black outside the image, so a square reaching over the edge gives 0 whatever
      // the page shows.
      testpdf::Rgb c = at(x + dx, y + dy);
      darkest = std::min({darkest, c.r, c.g, c.b});
    }
  }
  return darkest;
}

bool rasterize(const std::string& path, int page, int dpi, Raster& raster) {
  testsupport::TempDir dir;
  std::string k = std::to_string(page);
  std::string prefix = dir.file("probe");
  testsupport::ProcessResult r =
      run({"pdftoppm", "-r", std::to_string(dpi), "-f", k, "-l", k, "-singlefile", path, prefix});
  if (r.exitCode != 0) return false;
  FILE* f = std::fopen((prefix + ".ppm").c_str(), "rb");
  if (!f) return false;
  int w = 0, h = 0, max = 0;
  bool ok = std::fscanf(f, "P6 %d %d %d", &w, &h, &max) == 3 && w > 0 && h > 0 && max == 255;
  if (ok) {
    // Exactly one white-space byte parts the header from the pixels. A space in the fscanf format
    // would also swallow first pixel bytes that happen to equal white space.
    std::fgetc(f);
    raster.width = w;
    raster.height = h;
    raster.rgb.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
    ok = std::fread(raster.rgb.data(), 1, raster.rgb.size(), f) == raster.rgb.size();
  }
  std::fclose(f);
  return ok;
}

bool pixelAt(const std::string& path, int page, double fx, double fy, testpdf::Rgb& color) {
  Raster raster;
  // 18 dpi is a quarter pixel a point: a 612 x 792 page becomes 153 x 198 pixels.
  if (!rasterize(path, page, 18, raster)) return false;
  // Scaling by width - 1 keeps the fraction 1.0 on the last pixel; 0.5 of 153 gives column 76.
  color = raster.at(static_cast<int>(fx * (raster.width - 1)),
                    static_cast<int>(fy * (raster.height - 1)));
  return true;
}

bool near(const testpdf::Rgb& a, const testpdf::Rgb& b) {
  // Each channel may differ by 59 at most: 255 is near 196 but not 195.
  return std::abs(a.r - b.r) < 60 && std::abs(a.g - b.g) < 60 && std::abs(a.b - b.b) < 60;
}

std::vector<std::string> listing(const std::vector<std::string>& argv, int first, int count) {
  testsupport::ProcessResult r = run(argv);
  std::vector<std::string> rows;
  std::istringstream lines(r.out);
  std::string line;
  for (int header = 0; header < 2 && std::getline(lines, line); ++header) {
  }
  while (std::getline(lines, line)) {
    std::istringstream columns(line);
    std::string column, row;
    // Columns are split at white space, so a value of two words such as "Type 1" takes up two of
    // them.
    for (int i = 0; columns >> column; ++i) {
      if (i >= first && i < first + count) row += column + " ";
    }
    rows.push_back(row);
  }
  // Sorting frees the comparison from the order in which the tool lists its rows.
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace pdftools
