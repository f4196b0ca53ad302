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
  testsupport::ProcessSpec spec;
  spec.argv = argv;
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
  size_t at = text.find("PAGE ");
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 5);
}

int qpdfPageCount(const std::string& path) {
  testsupport::ProcessResult r = run({"qpdf", "--show-npages", path});
  return r.exitCode == 0 ? std::atoi(r.out.c_str()) : -1;
}

bool qpdfCheck(const std::string& path, std::string* output) {
  testsupport::ProcessResult r = run({"qpdf", "--check", path});
  if (output) *output = r.out + r.err;
  return r.exitCode == 0;
}

bool pixelAt(const std::string& path, int page, double fx, double fy, testpdf::Rgb& color) {
  testsupport::TempDir dir;
  std::string k = std::to_string(page);
  std::string prefix = dir.file("probe");
  testsupport::ProcessResult r =
      run({"pdftoppm", "-r", "18", "-f", k, "-l", k, "-singlefile", path, prefix});
  if (r.exitCode != 0) return false;
  FILE* f = std::fopen((prefix + ".ppm").c_str(), "rb");
  if (!f) return false;
  int w = 0, h = 0, max = 0;
  bool ok = std::fscanf(f, "P6 %d %d %d", &w, &h, &max) == 3 && w > 0 && h > 0 && max == 255;
  if (ok) {
    std::fgetc(f);
    long x = static_cast<long>(fx * (w - 1)), y = static_cast<long>(fy * (h - 1));
    ok = std::fseek(f, (y * w + x) * 3, SEEK_CUR) == 0;
    unsigned char rgb[3];
    ok = ok && std::fread(rgb, 1, 3, f) == 3;
    if (ok) color = {rgb[0], rgb[1], rgb[2]};
  }
  std::fclose(f);
  return ok;
}

bool near(const testpdf::Rgb& a, const testpdf::Rgb& b) {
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
    for (int i = 0; columns >> column; ++i) {
      if (i >= first && i < first + count) row += column + " ";
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace pdftools
