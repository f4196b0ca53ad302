// pjlwrapfilter's entry.
#include "pjlwrapfilter/PjlWrapMain.h"

#include <cups/ppd.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/ByteSearch.h"
#include "common/PsStream.h"
#include "common/PsWriter.h"
#include "common/Psgets.h"
#include "common/Report.h"
#include "common/Str2num.h"
#include "pjlwrapfilter/BorderInset.h"
#include "pjlwrapfilter/PjlHeader.h"
#include "pjlwrapfilter/PjlText.h"

namespace {

const char kUEL[] = "\x1b%-12345X";
const size_t kUELSize = sizeof kUEL - 1;
const char kEnterPostScript[] = "@PJL ENTER LANGUAGE = POSTSCRIPT";
// psgets' capacity: longer lines come in pieces of 1023 bytes.
const size_t kLineSize = 1024;

// What a run holds, released on every way out.
struct JobResources {
  std::unique_ptr<PsStream> input;
  int numOptions = 0;
  cups_option_t* options = nullptr;
  ppd_file_t* ppd = nullptr;

  ~JobResources() {
    input.reset();
    cupsFreeOptions(numOptions, options);
    if (ppd) ppdClose(ppd);
  }
};

struct Line {
  char text[kLineSize];
  size_t length = 0;

  bool read(PsStream* in) {
    length = sizeof text;
    return psgets(text, &length, in) != nullptr;
  }
  bool contains(const char* needle) const {
    return bContainsBytes(text, length, needle, std::strlen(needle));
  }
  bool beginsWith(const char* prefix, size_t size) const {
    return length >= size && std::memcmp(text, prefix, size) == 0;
  }
  bool beginsWithUelPjl() const {
    return beginsWith(kUEL, kUELSize) && length >= kUELSize + 4 &&
           std::memcmp(text + kUELSize, "@PJL", 4) == 0;
  }
};

// The body's settings, read once.
struct BodyRules {
  bool collate = false;
  int copies = 1;
  bool border = false;
};

// The job file, or -1 with errno set; a folder opens but cannot be read.
int openJobFile(const char* path) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

BodyRules readBodyRules(int numOptions, cups_option_t* options) {
  BodyRules rules;
  const char* mode = cupsGetOption("VDPrintMode", numOptions, options);
  rules.copies =
      str2num(cupsGetOption("com.apple.print.PrintSettings.PMCopies..n.", numOptions, options));
  rules.collate = mode && !pjlwrap::bEqualsNoCase(mode, "Print") && rules.copies > 1;
  rules.border =
      pjlwrap::bOptionIs("com.apple.print.PrintSettings.PMBorder..b.", "true", numOptions, options);
  return rules;
}

// A job that begins with its own PJL: its lines up to the ENTER LANGUAGE
// line pass (its JOB NAME commands give way to the header's), and the
// header goes right before that line. False when the job has no such line.
bool copyJobPjl(JobResources& r, Line* line, PsWriter* out) {
  while (line->read(r.input.get()) && !out->failed()) {
    if (line->beginsWith("@PJL JOB NAME", 13)) continue;
    if (line->contains(kEnterPostScript)) {
      WritePJLHeader(r.numOptions, r.options, out);
      out->write(line->text, line->length);
      return true;
    }
    out->write(line->text, line->length);
  }
  return false;
}

// Whether body mark k at p[at] can begin one of the texts: image data holds
// the pairs by chance, seldom with these bytes after them. Where those
// bytes lie past the n at hand, it can.
bool bodyMarkMayBeginText(const char* p, size_t at, size_t n, int k) {
  static const char* const kRest[4] = {"EOF", "BI", "", "JL"};
  const size_t size = std::strlen(kRest[k]);
  return at + 2 + size > n || std::memcmp(p + at + 2, kRest[k], size) == 0;
}

// The body's line rules look only at lines that hold one of these marks:
// "%%EOF", "%RBINumCopies:", a UEL, "@PJL ENTER LANGUAGE". (The Ctrl-D
// after "%%EOF" is looked for line by line.)
PsLineMarks bodyMarks() {
  return PsLineMarks{{'%', '%', '\x1b', '@'}, {'%', 'R', '\0', 'P'}, 0, bodyMarkMayBeginText};
}

// The PostScript of the job goes to the printer without a UEL of its own
// (the writer takes them out). A job that brought its own PJL ends its
// PostScript with a UEL at the start of a line: from there its PJL passes
// as it stands, up to its next ENTER LANGUAGE line.
void copyBody(JobResources& r, Line* line, PsWriter* out, bool ownPjl) {
  const BodyRules rules = readBodyRules(r.numOptions, r.options);
  const PsLineMarks marks = bodyMarks();
  float xScale = 1.0f;
  bool atEof = false;
  bool atLineStart = true;
  std::string inset;
  out->setRemoveUel(true);
  while (!out->failed()) {
    // Page content comes in long runs of lines no rule looks at: each run
    // is copied whole, straight from the input's buffer.
    if (!rules.border && !atEof) {
      if (size_t run = psspan(r.input.get(), kLineSize, marks)) {
        size_t available = 0;
        // A run holds none of the marks, so no ESC.
        out->writeEscFree(r.input->peek(&available), run);
        r.input->consume(run);
        atLineStart = true;
        continue;
      }
    }
    if (!line->read(r.input.get())) break;
    const bool lineStart = atLineStart;
    atLineStart = line->text[line->length - 1] == '\n' || line->text[line->length - 1] == '\r';
    if (ownPjl && out->removesUel() && lineStart && line->beginsWith(kUEL, kUELSize)) {
      out->setRemoveUel(false);
    }
    if (rules.collate && line->contains("%RBINumCopies:")) {
      std::string request = "%!\n%Set collate copies = copy:\n<< /CollatedCopies " +
                            std::to_string(rules.copies) + " >> setuserparams\n%EndUserSetup\n";
      out->write(request.data(), request.size());
    }
    if (rules.border) {
      pjlwrap::vReadBorderScale(line->text, line->length, &xScale);
      if (pjlwrap::bInsetBorderRect(line->text, line->length, xScale, &inset)) {
        out->write(inset.data(), inset.size());
        continue;
      }
    }
    if (line->length == 6 && std::memcmp(line->text, "%%EOF\n", 6) == 0) atEof = true;
    // The print system's end-of-job Ctrl-D would end the printer's job
    // before the closing UEL.
    if (atEof && line->length == 1 && line->text[0] == '\x04') continue;
    out->write(line->text, line->length);
    if (ownPjl && !out->removesUel() && line->contains("@PJL ENTER LANGUAGE")) {
      out->setRemoveUel(true);
    }
  }
  out->setRemoveUel(false);
}

int runJob(JobResources& r, char** argv, const stPjlWrapSeams& seams, PsWriter* out) {
  r.numOptions = cupsParseOptions(argv[5], 0, &r.options);
  const char* ppdPath = getenv("PPD");
  r.ppd = ppdPath ? ppdOpenFile(ppdPath) : nullptr;
  if (!r.ppd) {
    vReport(seams.errorFd,
            "ERROR: ppeOpenFile(" + std::string(ppdPath ? ppdPath : "(null)") + ")\n");
    return 0;
  }
  ppdMarkDefaults(r.ppd);
  cupsMarkOptions(r.ppd, r.numOptions, r.options);

  std::unique_ptr<Line> line(new Line);
  if (!line->read(r.input.get())) {
    if (r.input->failed()) return -1;
    vReport(seams.errorFd, "ERROR: Empty print file!\n");
    return 0;
  }
  out->puts(kUEL);
  out->puts("@PJL\n");
  bool jobPjl = line->beginsWithUelPjl();
  if (!jobPjl) {
    WritePJLHeader(r.numOptions, r.options, out);
    out->puts(kEnterPostScript);
    out->puts("\n");
    // The first line is the job's PostScript as well.
    out->setRemoveUel(true);
    out->write(line->text, line->length);
    copyBody(r, line.get(), out, false);
    out->puts(kUEL);
  } else if (copyJobPjl(r, line.get(), out)) {
    copyBody(r, line.get(), out, true);
  }
  return r.input->failed() ? -1 : 0;
}

}  // namespace

int iPjlWrapMain(int argc, char** argv, const stPjlWrapSeams& seams) {
  // A closed output is a failed write (exit 1), not a silent end.
  signal(SIGPIPE, SIG_IGN);
  if (argc != 6 && argc != 7) {
    vReport(seams.errorFd, "ERROR: pjlwrapfilter job-id user title copies options [file]\n");
    return 1;
  }
  int inputFd = 0;
  if (argc == 7) {
    inputFd = openJobFile(argv[6]);
    if (inputFd < 0) {
      vReport(seams.errorFd,
              std::string("ERROR: unable to open print file.: ") + std::strerror(errno) + "\n");
      return 1;
    }
  }
  PsWriter output(seams.outputFd, false);
  int status;
  {
    JobResources resources;
    resources.input.reset(new PsStream(inputFd, argc == 7));
    status = runJob(resources, argv, seams, &output);
  }
  if (status < 0) {
    vReport(seams.errorFd, "ERROR: unable to read print file.\n");
    return 1;
  }
  if (!output.flush()) {
    vReport(seams.errorFd, "ERROR: unable to write print data.\n");
    return 1;
  }
  return status;
}
