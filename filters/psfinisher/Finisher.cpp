// psfinisher's driver.
#include "Finisher.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "ArgumentStore.h"
#include "DebugLog.h"
#include "JobFacts.h"
#include "LineRewriter.h"
#include "MacRoman.h"
#include "ManualBookletOrder.h"
#include "PageInfo.h"
#include "PjlCreation.h"
#include "PpdValues.h"
#include "PrinterOutput.h"
#include "RemoveOnTerminate.h"
#include "TempFiles.h"
#include "Text.h"

namespace psfinisher {
namespace {

const char kVersion[] = "3.9";
// The hex escape ends before the percent sign, which is not a hex digit, so the string starts with
// the single ESC byte.
const char kUEL[] = "\x1b%-12345X";
const char kHoldKeyOption[] = "JRHOLDKEY";

// Shared by the argument trace and the option trace, so both mask the key under any spelling of
// upper and lower case.
bool isHoldKeyName(const std::string& name) {
  return equalsIgnoreCase(name, kHoldKeyOption);
}

// A plain word is returned as it is. An empty value, or one with blanks, quotes or backslashes, is
// put in double quotes: a "b" becomes "a \"b\"". A single quote calls for the quotes but is not
// escaped itself.
std::string quotedForTrace(const std::string& value) {
  if (!value.empty() && value.find_first_of(" \t\"'\\") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A folder opens like a file but cannot be read.
bool isFolder(FILE* file) {
  struct stat st;
  return fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode);
}

// Keeps references to the arguments and the environment, so both must outlive the object.
class FinisherRun {
 public:
  FinisherRun(const std::vector<std::string>& argv, const FinisherEnv& env)
      : argv_(argv), env_(env) {}
  int run();

 private:
  // Ask again each time instead of keeping the pointer: runManualDuplex replaces the stream with
  // the reordered file.
  FILE* input() const { return input_ ? input_.get() : stdin; }
  std::string tmpFile(const std::string& name) const { return folderFile(env_.tmpDir, name); }
  int cannotReadJob() const;
  int cannotWrite() const;
  bool openInput();
  void openCopies();
  void traceArguments() const;
  void applyPPD();
  void traceOptionsAndHeader() const;
  void settleFacts();
  void readPageCounts();
  bool runManualDuplex();
  void writeHeader(PrinterOutput& output) const;
  void writeTrailer(PrinterOutput& output) const;
  void finish();

  const std::vector<std::string>& argv_;
  const FinisherEnv& env_;
  FilePtr input_;  // null: standard input
  FilePtr inputCopy_;
  FilePtr outputCopy_;
  argumentStore store_;
  pjlCreation header_;
  JobFacts facts_;
};

// The order matters. The PPD value must be in the store before the header is built from it, and
// the facts must be settled before the page counts, which depend on them. The steps that can end
// the run early come before the first byte goes to the printer.
int FinisherRun::run() {
  // Counting the program name, six arguments mean the job comes on standard input and seven mean
  // it is in a file.
  if (argv_.size() != 6 && argv_.size() != 7) {
    fprintf(stderr, "ERROR: Version = %s \n\tpsfinisher job-id user title copies options [file]\n",
            kVersion);
    fprintf(stderr, "ERROR: Printer filter did not launch.\n");
    return 1;
  }
  // Has to come before the first trace call, which reads the debug list from this folder.
  setDebugFolder(env_.debugDir);
  LogInfo("Start of job");
  if (!openInput()) return cannotReadJob();
  fprintf(stderr, "tmp at %s \n", env_.tmpDir.c_str());
  openCopies();
  traceArguments();
  store_.initWithOptionString(argv_[5]);
  applyPPD();
  // An empty job name: the header takes the job's own name option.
  header_.initFromArgsStore(store_, jobTextToUtf8(argv_[2]), "");
  traceOptionsAndHeader();
  settleFacts();
  readPageCounts();
  // Zero means no copies line. The line must be inserted before writeHeader sends the header.
  if (int copies = bookletCopies(store_, facts_, argv_[4])) header_.insertNumCopies(copies);
  if (facts_.manualDuplex && !runManualDuplex()) return 1;
  PrinterOutput output(stdout, outputCopy_.get());
  writeHeader(output);
  rewritePostScript(
      {input(), &output, inputCopy_.get()},
      {store_, facts_.booklet, facts_.manualDuplex, facts_.pages, intValue(argv_[4])});
  // A job read only in part is not reported as printed; the PJL job is
  // still ended, so the printer is not left waiting for the rest.
  const bool readFailed = ferror(input()) != 0;
  writeTrailer(output);
  // A write error is reported ahead of a read error, and then finish() is skipped.
  if (!output.finish()) return cannotWrite();
  // This closes the input, after which input() would mean standard input; that is why the read
  // error was noted earlier.
  finish();
  return readFailed ? cannotReadJob() : 0;
}

int FinisherRun::cannotReadJob() const {
  fprintf(stderr, "ERROR: Cannot read the print job.\n");
  fflush(stderr);
  return 1;
}

// The job went out in part or not at all.
int FinisherRun::cannotWrite() const {
  fprintf(stderr, "ERROR: unable to write print data.\n");
  fflush(stderr);
  return 1;
}

bool FinisherRun::openInput() {
  if (argv_.size() == 6) return true;
  input_.reset(fopen(argv_[6].c_str(), "rb"));
  // Without this check a folder would pass as an open job and fail only at the first read, after
  // the header had gone out.
  if (input_ && isFolder(input_.get())) input_.reset();
  return input_ != nullptr;
}

// The copies are made only if qen_log is found in the temporary folder. A copy that cannot be
// created is reported and stays null, and the job prints all the same.
void FinisherRun::openCopies() {
  if (!isRegularFileNoFollow(tmpFile("qen_log"))) return;
  fprintf(stderr, "INFO: Logging enabled by the user.\n");
  inputCopy_ = createPrivateFile(tmpFile("qen_ps"));
  if (!inputCopy_) fprintf(stderr, "ERROR: Cannot write incoming print data to a log file.\n");
  outputCopy_ = createPrivateFile(tmpFile("qen_ps2"));
  if (!outputCopy_) fprintf(stderr, "ERROR: Cannot write outgoing print data to a log file.\n");
}

void FinisherRun::traceArguments() const {
  for (size_t i = 0; i < argv_.size(); ++i) {
    // Argument 5 is the option string, which may contain the hold key, so only its masked form is
    // traced.
    const std::string text = (i == 5) ? maskedOptionString(argv_[i]) : argv_[i];
    LogInfo("ARGV[%d] = %s\n", static_cast<int>(i), text.c_str());
  }
  fflush(stderr);
}

// Without a readable PPD, or with a driver that is not the generic one, the store stays unchanged
// and color is not used.
void FinisherRun::applyPPD() {
  PPDValues values;
  bool color = false;
  if (initPPDValues(values, env_.ppdPath) && isQenGenericDriver(color, values)) {
    store_.addOption("QNGeneric", color ? "Color" : "Mono");
  }
}

void FinisherRun::traceOptionsAndHeader() const {
  LogInfo("\n\nFilter version = %s\n", kVersion);
  for (const std::string& name : store_.keyEnumerator()) {
    std::string value = store_.getValue(name).value_or("");
    if (isHoldKeyName(name)) value = maskedText(value);
    LogInfo("%s\t%s", name.c_str(), value.c_str());
  }
  for (size_t i = 0; i < header_.count(); ++i) {
    // The header text is passed as an argument, not as the format, so a percent sign in it stays
    // plain text.
    LogInfo("%s", header_.maskedItemAtIndex(i).c_str());
  }
}

void FinisherRun::settleFacts() {
  facts_ = settleJobFacts(store_);
  if (facts_.holdMode) LogInfo("value of verPrint %s", facts_.holdMode->c_str());
  if (facts_.booklet) LogInfo("Job is Booklet");
}

void FinisherRun::readPageCounts() {
  // Other jobs keep the defaults of JobFacts: 0 pages, instruction page 1 and no blank page. The
  // same holds when the option naming the count file is missing.
  if (!facts_.booklet && !facts_.manualDuplex) return;
  auto path = store_.getValue("QNBookletPageCountFilename");
  if (!path) return;
  std::string bytes;
  // The merge must come before the counting. If the file cannot be read, the counts come from the
  // job options alone.
  if (readPageInfoFile(*path, bytes)) mergePageInfo(store_, bytes);
  computePageCounts(store_, facts_);
  LogInfo("number-up %d pages %d instruction page %d blank page %d", facts_.numberUp, facts_.pages,
          facts_.instructionPage, facts_.blankPage);
}

// Writes the job in its new order to an intermediate file and makes that file the input for the
// PostScript pass. On false nothing has been sent to the printer yet, and run() exits with 1.
bool FinisherRun::runManualDuplex() {
  // The job id becomes part of a file name, so it must be a plain number.
  if (!isAllDigits(argv_[1])) {
    fprintf(stderr, "ERROR: Fatal error in manual booklet!\n");
    return false;
  }
  const std::string intermediate = tmpFile("qen_manualPS" + argv_[1]);
  RemoveOnTerminate cancelled(intermediate);
  if (manualBookletOrder(input(), intermediate, facts_.instructionPage, facts_.blankPage,
                         facts_.pages, facts_.numberUp) != 0) {
    fprintf(stderr, "ERROR: Fatal error in manual booklet!\n");
    return false;
  }
  // The reordering can return 0 although reading the job broke off, so the stream is asked too.
  // This must happen before input_ is replaced, while input() is still the job's own stream.
  if (ferror(input())) {
    unlink(intermediate.c_str());
    cannotReadJob();
    return false;
  }
  input_ = openForReadNoFollow(intermediate);
  // Read through the open stream from here on, so no exit leaves the name
  // behind.
  unlink(intermediate.c_str());
  // A null input_ would make input() fall back to standard input, so the run has to stop here.
  if (!input_) {
    cannotReadJob();
    return false;
  }
  return true;
}

void FinisherRun::writeHeader(PrinterOutput& output) const {
  for (size_t i = 0; i < header_.count(); ++i) {
    output.writeOwn(header_.itemAtIndex(i), header_.maskedItemAtIndex(i));
  }
}

// Also sent after a read error, to end the PJL job. The first kUEL is wrapped in a string because
// two character arrays cannot be joined with +.
void FinisherRun::writeTrailer(PrinterOutput& output) const {
  output.writeOwn(std::string(kUEL) + kUEL + "@PJL RDYMSG DISPLAY = \"\"\n" + "@PJL EOJ\n" +
                  "@PJL QPORTROTATE\n" + kUEL);
}

void FinisherRun::finish() {
  inputCopy_.reset();
  outputCopy_.reset();
  input_.reset();
  LogInfo("End of job");
}

}  // namespace

// Built from what CUPS parsed, not from the raw text, so quoting and spacing may differ from the
// argument: JRHOLDKEY=1234 sides=one gives JRHOLDKEY=**** sides=one.
std::string maskedOptionString(const std::string& optionString) {
  cups_option_t* parsed = nullptr;
  int n = cupsParseOptions(optionString.c_str(), 0, &parsed);
  std::string text;
  for (int i = 0; i < n; ++i) {
    std::string value = parsed[i].value ? parsed[i].value : "";
    // Converted to UTF-8 before masking, so that the stars count characters of the decoded text.
    if (isHoldKeyName(parsed[i].name)) value = maskedText(jobTextToUtf8(value));
    if (!text.empty()) text += ' ';
    text += std::string(parsed[i].name) + "=" + quotedForTrace(value);
  }
  cupsFreeOptions(n, parsed);
  return text;
}

int psfinisherMain(const std::vector<std::string>& argv, const FinisherEnv& env) {
  // A closed output is a failed write (exit 1), not a silent end.
  signal(SIGPIPE, SIG_IGN);
  FinisherRun run(argv, env);
  return run.run();
}

}  // namespace psfinisher
