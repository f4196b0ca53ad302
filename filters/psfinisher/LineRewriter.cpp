// The PostScript pass after the job header. The application's PostScript
// goes to the printer line by line and is rewritten on the way: embedded
// PJL goes (the header is ours; the output takes every universal exit
// sequence out, wherever it stands), our JobPatchFile replaces the
// application's, the page size is repeated after every paper source (so
// the job's size wins over the size of the selected tray), collated poster jobs are
// forced to collate, the booklet cover gets its media and the booklet-fold
// feature is cut down to the duplex command.
#include "LineRewriter.h"

#include <optional>
#include <string>

#include "BookletCover.h"
#include "DebugLog.h"
#include "PsLineReader.h"
#include "Text.h"

namespace psfinisher {
namespace {

const char kUEL[] = "\x1b%-12345X";
// A page-size feature is a few lines; one that never ends is not one, and
// must not take the memory of the whole job.
const size_t kMaxPageSizeBlockBytes = 64 * 1024;

void copyLine(FILE* stream, const std::string& line) {
  if (!stream) return;
  fwrite(line.data(), 1, line.size(), stream);
  fflush(stream);
}

bool readsTrue(const argumentStore& options, const char* name) {
  auto value = options.getValue(name);
  return value && equalsIgnoreCase(*value, "true");
}

class PostScriptRewriter {
 public:
  PostScriptRewriter(const RewriteStreams& streams, const RewriteJob& job)
      : streams_(streams),
        job_(job),
        posterCollate_(readsTrue(job.options, "QNPosterEnablePS") &&
                       readsTrue(job.options, "com.apple.print.PrintSettings.PMCopyCollate..b.")),
        coverMedia_(job.booklet && !job.manualDuplex &&
                    job.options.isSwitchedOn("QNBookletCoverPage")) {}

  void run();

 private:
  // Each rule gets the line as the rules before it left it; false drops it.
  bool rewrite(std::string& line);
  void markerMode(const std::string& line);
  bool jobPatchFile(const std::string& line);
  void capturePageSize(const std::string& line);
  void addToBlock(const std::string& text);
  void pageSizeAfterPaperSource(std::string& line);
  void cover(std::string& line);
  void prolog(std::string& line);
  void foldStart(std::string& line);

  const RewriteStreams& streams_;
  const RewriteJob& job_;
  const bool posterCollate_;
  const bool coverMedia_;

  std::string beginMarker_ = "[{\n";
  std::string endMarker_ = "} stopped cleartomark\n";
  bool markerMode_ = false;
  bool foldSkip_ = false;
  bool jobPatchDone_ = false;
  int linesToDiscard_ = 0;
  std::optional<std::string> pageSizeBlock_;
  bool capturing_ = false;
  bool captureDone_ = false;
  bool paperSourcePending_ = false;
  bool blockInserted_ = false;
  long long pageCounter_ = 0;
  bool prologDone_ = false;
};

void PostScriptRewriter::run() {
  LogInfo("Initialized begin and end markers.");
  PsLineReader reader(streams_.input);
  std::string line;
  while (!streams_.output->failed() && reader.next(line)) {
    if (linesToDiscard_ > 0) {
      --linesToDiscard_;
      continue;
    }
    copyLine(streams_.inputCopy, line);
    // Binary data is passed as it stands; no rule reads it.
    if (line.find('\0') != std::string::npos) {
      streams_.output->writeJob(line, true);
    } else if (rewrite(line)) {
      streams_.output->writeJob(line, false);
    }
  }
}

bool PostScriptRewriter::rewrite(std::string& line) {
  markerMode(line);
  if (foldSkip_ && !containsText(line, "statusdict /duplexer get exec")) return false;
  if (posterCollate_ && containsText(line, "/Collate")) {
    line = "<< /Collate true >> setpagedevice\n";
  }
  if (!jobPatchFile(line)) return false;
  capturePageSize(line);
  pageSizeAfterPaperSource(line);
  cover(line);
  prolog(line);
  foldStart(line);
  return !beginsWith(line, kUEL) && !beginsWith(line, "@PJL ");
}

void PostScriptRewriter::markerMode(const std::string& line) {
  if (markerMode_ || !containsText(line, "sfcl{")) return;
  markerMode_ = true;
  beginMarker_ = "sfcl{\n";
  endMarker_ = "}efcl\n";
  LogInfo("Found sfcl{ marker. Resetting begin and end markers.");
}

// The application's JobPatchFile feature: its line and the two after it.
bool PostScriptRewriter::jobPatchFile(const std::string& line) {
  if (jobPatchDone_ || !containsText(line, "JobPatchFile")) return true;
  linesToDiscard_ = 2;
  jobPatchDone_ = true;
  foldSkip_ = false;
  return false;
}

void PostScriptRewriter::capturePageSize(const std::string& line) {
  if (captureDone_) return;
  if (containsText(line, "PageRegion") || containsText(line, "CustomPageSize") ||
      containsText(line, "*PageSize")) {
    pageSizeBlock_ = beginMarker_;
    capturing_ = true;
  } else if (!capturing_) {
    return;
  }
  addToBlock(line);
  if (capturing_ && containsText(line, "EndFeature")) {
    addToBlock(endMarker_);
    captureDone_ = true;
    capturing_ = false;
  }
}

void PostScriptRewriter::addToBlock(const std::string& text) {
  if (pageSizeBlock_->size() + text.size() > kMaxPageSizeBlockBytes) {
    LogInfo("Page size feature too long, not repeated.");
    pageSizeBlock_.reset();
    capturing_ = false;
    return;
  }
  *pageSizeBlock_ += text;
}

void PostScriptRewriter::pageSizeAfterPaperSource(std::string& line) {
  if (containsText(line, "InputSlot")) paperSourcePending_ = true;
  if (!paperSourcePending_ || !containsText(line, markerMode_ ? "}efcl" : "cleartomark")) return;
  paperSourcePending_ = false;
  if (!pageSizeBlock_) return;
  if (!blockInserted_) {
    pageSizeBlock_->insert(0, line);
    blockInserted_ = true;
  }
  line = *pageSizeBlock_;
  captureDone_ = true;
  capturing_ = false;
}

// The cover is the sheet before the last: its page gets the cover's media.
void PostScriptRewriter::cover(std::string& line) {
  if (!beginsWith(line, "%%Page:")) return;
  ++pageCounter_;
  if (!coverMedia_ || pageCounter_ != static_cast<long long>(job_.pages) - 1) return;
  std::string selection = coverMediaSelection(job_.options, line);
  if (!selection.empty()) line = selection;
}

void PostScriptRewriter::prolog(std::string& line) {
  if (prologDone_ || !beginsWith(line, "%%BeginProlog")) return;
  prologDone_ = true;
  line =
      "%%BeginProlog\n%%BeginFeature: *JobPatchFile 1\n%%Quenby Macintosh PPD File 1\n"
      "%%EndFeature\n";
}

// The booklet-fold feature: only its duplex command is kept.
void PostScriptRewriter::foldStart(std::string& line) {
  if (!job_.booklet) return;
  foldSkip_ = containsText(line, "QNBookletFold");
  if (foldSkip_) line += '\n';
}

}  // namespace

void rewritePostScript(const RewriteStreams& streams, const RewriteJob& job) {
  PostScriptRewriter rewriter(streams, job);
  rewriter.run();
}

}  // namespace psfinisher
