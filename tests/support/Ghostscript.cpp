// Ghostscript as the independent check of the PostScript the filters write.
#include "support/Ghostscript.h"

#include <sstream>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace testsupport {

std::string stripPjl(const std::string& data) {
  const std::string uel = "\x1b%-12345X";
  if (data.compare(0, uel.size(), uel) != 0) return data;
  size_t enter = data.find("@PJL ENTER LANGUAGE");
  if (enter == std::string::npos) return std::string();
  size_t bodyStart = data.find('\n', enter);
  bodyStart = (bodyStart == std::string::npos) ? data.size() : bodyStart + 1;
  size_t bodyEnd = data.find(uel, bodyStart);
  if (bodyEnd == std::string::npos) bodyEnd = data.size();
  return data.substr(bodyStart, bodyEnd - bodyStart);
}

GsRun ghostscript(const std::string& postscript, const std::vector<std::string>& args) {
  TempDir dir;
  std::string input = dir.file("job.ps");
  writeFile(input, postscript);
  ProcessSpec spec;
  spec.argv = {"/usr/bin/gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q"};
  for (const auto& a : args) spec.argv.push_back(a);
  spec.argv.push_back(input);
  spec.env = {{"PATH", "/usr/bin:/bin"}, {"TMPDIR", dir.path()}};
  spec.timeoutSeconds = 120;
  ProcessResult r = runProcess(spec);
  GsRun run;
  run.exitCode = r.timedOut ? -1 : r.exitCode;
  run.out = r.out;
  run.err = r.err;
  return run;
}

bool rendersInGhostscript(const std::string& postscript, std::string* why) {
  GsRun r = ghostscript(postscript, {"-sDEVICE=nullpage"});
  // gs exits 0 even after some interpreter errors when -dBATCH ends the
  // job; an error report on either stream counts as a failure.
  bool ok = r.exitCode == 0 && r.out.find("Error:") == std::string::npos &&
            r.err.find("Error:") == std::string::npos;
  if (!ok && why) *why = "gs exit " + std::to_string(r.exitCode) + "\n" + r.out + r.err;
  return ok;
}

int gsPageCount(const std::string& postscript) {
  GsRun r = ghostscript(postscript, {"-sDEVICE=bbox"});
  if (r.exitCode != 0) return -1;
  std::istringstream lines(r.err + r.out);
  std::string line;
  int pages = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("%%BoundingBox:", 0) == 0) ++pages;
  }
  return pages;
}

std::string gsText(const std::string& postscript) {
  GsRun r = ghostscript(postscript, {"-sDEVICE=txtwrite", "-sOutputFile=-"});
  return r.exitCode == 0 ? r.out : std::string();
}

std::vector<GsPage> gsPages(const std::string& postscript) {
  GsRun r = ghostscript(postscript, {"-sDEVICE=bbox"});
  if (r.exitCode != 0) return {};
  std::vector<GsPage> pages;
  std::istringstream lines(r.err + r.out);
  std::string line;
  const std::string tag = "%%HiResBoundingBox:";
  while (std::getline(lines, line)) {
    if (line.rfind(tag, 0) != 0) continue;
    GsPage page;
    std::istringstream(line.substr(tag.size())) >> page.x0 >> page.y0 >> page.x1 >> page.y1;
    pages.push_back(page);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    std::string n = std::to_string(i + 1);
    GsRun t = ghostscript(
        postscript, {"-dFirstPage=" + n, "-dLastPage=" + n, "-sDEVICE=txtwrite", "-sOutputFile=-"});
    if (t.exitCode != 0) return {};
    pages[i].text = t.out;
  }
  return pages;
}

}  // namespace testsupport
