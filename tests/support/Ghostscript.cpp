// Ghostscript as the independent check of the PostScript the filters write.
#include "support/Ghostscript.h"

#include <sstream>
#include <utility>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace testsupport {

// ghostscript is the one place that runs gs; the functions after it choose a device and read facts
// out of its output, such as page counts, ink boxes or text. They take bare PostScript, so printer
// data with a PJL header has to go through stripPjl first. A failed or timed out run gives a
// non-zero exit code, which each of them turns into its own failure value.
std::string stripPjl(const std::string& data) {
  const std::string uel = "\x1b%-12345X";
  if (data.compare(0, uel.size(), uel) != 0) return data;
  size_t enter = data.find("@PJL ENTER LANGUAGE");
  // A PJL header that never enters a language has no PostScript behind it, so the result is empty.
  if (enter == std::string::npos) return std::string();
  size_t bodyStart = data.find('\n', enter);
  bodyStart = (bodyStart == std::string::npos) ? data.size() : bodyStart + 1;
  // With a 9 byte UEL, a 30 character ENTER line and "%!PS" plus a line feed, the line ends at 39,
  // the body starts at 40 and the closing UEL is found at 45, which leaves 5 bytes. Without a
  // closing UEL the body runs to the end.
  size_t bodyEnd = data.find(uel, bodyStart);
  if (bodyEnd == std::string::npos) bodyEnd = data.size();
  return data.substr(bodyStart, bodyEnd - bodyStart);
}

GsRun ghostscript(const std::string& postscript, const std::vector<std::string>& args) {
  // Has to outlive runProcess, since both the job and gs's own temporary files lie in it.
  TempDir dir;
  std::string input = dir.file("job.ps");
  writeFile(input, postscript);
  ProcessSpec spec;
  spec.argv = {"/usr/bin/gs", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-q"};
  // gs works through its arguments in order, so options must stand before the input file to affect
  // it.
  for (const auto& a : args) spec.argv.push_back(a);
  spec.argv.push_back(input);
  spec.env = {{"PATH", "/usr/bin:/bin"}, {"TMPDIR", dir.path()}};
  spec.timeoutSeconds = 120;
  ProcessResult r = runProcess(spec);
  GsRun run;
  // A timeout becomes -1, so callers need only compare with 0.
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
  // The bbox device reports on stderr; stdout is appended so that both are searched.
  std::istringstream lines(r.err + r.out);
  std::string line;
  int pages = 0;
  while (std::getline(lines, line)) {
    // rfind at position 0 is a prefix test. The device also prints a "%%HiResBoundingBox:" line
    // for each page, which does not match, so a page counts once.
    if (line.rfind("%%BoundingBox:", 0) == 0) ++pages;
  }
  return pages;
}

std::string gsText(const std::string& postscript) {
  GsRun r = ghostscript(postscript, {"-sDEVICE=txtwrite", "-sOutputFile=-"});
  return r.exitCode == 0 ? r.out : std::string();
}

// Takes one run for the boxes and then one for each page's text, because txtwrite's stream does
// not show where a page ends. Three pages cost four runs.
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
    // gs counts pages from 1, so index 0 asks for page "1".
    std::string n = std::to_string(i + 1);
    GsRun t = ghostscript(
        postscript, {"-dFirstPage=" + n, "-dLastPage=" + n, "-sDEVICE=txtwrite", "-sOutputFile=-"});
    if (t.exitCode != 0) return {};
    pages[i].text = t.out;
  }
  return pages;
}

namespace {

// The value of attribute name="..." in a txtwrite line, or "".
std::string attribute(const std::string& line, const std::string& name) {
  std::string key = name + "=\"";
  size_t at = line.find(key);
  if (at == std::string::npos) return std::string();
  at += key.size();
  // The next quote ends the value, which relies on a quote inside it being written as an entity.
  size_t end = line.find('"', at);
  return end == std::string::npos ? std::string() : line.substr(at, end - at);
}

// Only a text that is an entity as a whole is replaced, which is enough for the single character
// of a char element: "&amp;" gives "&", but "A&amp;" would stay as it is.
std::string unescape(const std::string& text) {
  static const std::pair<const char*, char> kEntities[] = {
      {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}};
  for (const auto& e : kEntities) {
    if (text == e.first) return std::string(1, e.second);
  }
  return text;
}

}  // namespace

std::vector<GsTextSpan> gsTextSpans(const std::string& postscript) {
  // Format 0 gives each span's box and each character.
  GsRun r = ghostscript(postscript, {"-sDEVICE=txtwrite", "-dTextFormat=0", "-sOutputFile=-"});
  std::vector<GsTextSpan> spans;
  if (r.exitCode != 0) return spans;
  std::istringstream lines(r.out);
  std::string line;
  int page = 0;
  // Points into spans, which may move when it grows. That is sound only because each push_back is
  // followed at once by a new assignment.
  GsTextSpan* open = nullptr;
  while (std::getline(lines, line)) {
    if (line.find("<page") != std::string::npos) {
      ++page;
    } else if (line.find("<span") != std::string::npos) {
      std::istringstream box(attribute(line, "bbox"));
      GsTextSpan span;
      span.page = page;
      // Only the first two numbers of the box are used; without a bbox both stay 0.
      box >> span.left >> span.top;
      spans.push_back(span);
      open = &spans.back();
    } else if (line.find("</span>") != std::string::npos) {
      open = nullptr;
    } else if (open && line.find("<char") != std::string::npos) {
      open->text += unescape(attribute(line, "c"));
    }
  }
  return spans;
}

}  // namespace testsupport
