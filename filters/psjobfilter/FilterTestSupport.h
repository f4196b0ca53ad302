// Running psjobfilter in tests: in this process through its entry, or as a
// child process through the test driver, with the installation's paths, the
// PPD and $TMPDIR inside the test's own folder.
#pragma once
#include <cups/cups.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/PsStream.h"
#include "common/PsWriter.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace psjobtest {

// A fixture file of testdata/.
std::string fixture(const std::string& relative);
std::string readFixture(const std::string& relative);

struct JobSetup {
  std::string options;         // the CUPS options argument
  std::string systemVersion;   // empty: no system-version file (10.5.0 rules)
  bool customizeFile = false;  // the model folder holds a customisation file
  bool withPpd = true;
  bool shippedData = false;  // the installed sample PPD and tables (data/), not testdata's

  JobSetup& opts(const std::string& o) {
    options = o;
    return *this;
  }
  JobSetup& version(const std::string& v) {
    systemVersion = v;
    return *this;
  }
  JobSetup& tables() {
    customizeFile = true;
    return *this;
  }
  JobSetup& noPpd() {
    withPpd = false;
    return *this;
  }
  JobSetup& shipped() {
    shippedData = customizeFile = true;
    return *this;
  }
};

// The sample PPD of a colour queue and the model folders that the package
// installs.
std::string shippedPpd();
std::string shippedModelFormat();

struct JobRun {
  int status = -1;
  std::string out;
  std::string err;
};

class FilterJob {
 public:
  FilterJob();

  // The job as the sixth argument, through iFilterMain in this process.
  JobRun run(const std::string& input, const JobSetup& setup);
  // The same through the test driver as a child process; the job comes on
  // standard input when asFile is false.
  JobRun runProcess(const std::string& input, const JobSetup& setup, bool asFile = true);
  // The driver's command line for setup (up to and with the options).
  std::vector<std::string> driverArgs(const JobSetup& setup);

  // Files left in the job's $TMPDIR.
  std::vector<std::string> tempFiles() const;
  std::string tmpDir() const { return dir_.file("tmp"); }
  const testsupport::TempDir& dir() const { return dir_; }

 private:
  void prepare(const std::string& input, const JobSetup& setup);
  std::string versionPath() const { return dir_.file("SystemVersion.plist"); }
  std::string modelFormat(const JobSetup& setup) const;

  testsupport::TempDir dir_;
};

// True when Ghostscript renders the PostScript inside the printer data.
bool renders(const std::string& printerData, std::string* why);

// The job with every line that holds "%%BeginPageSetup" taken out.
std::string withoutPageSetupLines(const std::string& job);

// The PCL orientation request the filter writes after the first
// "%%BeginSetup" line, and the job with it in place.
std::string pclOrientationLine(int flag);
std::string withPclOrientation(const std::string& job, int flag = 0);

// Job options with their values exactly as given (any bytes but NUL), as
// the writers and accessors see them after cupsParseOptions.
class Options {
 public:
  Options(std::initializer_list<std::pair<std::string, std::string>> pairs);
  ~Options();
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  void add(const std::string& name, const std::string& value);
  int n() const { return n_; }
  cups_option_t* opts() const { return opts_; }

 private:
  int n_ = 0;
  cups_option_t* opts_ = nullptr;
};

// The CUPS options argument that cupsParseOptions reads back as exactly
// these values (each quoted, quotes and backslashes escaped).
std::string optionsArgument(const std::vector<std::pair<std::string, std::string>>& pairs);

// What the writers send to the job's output (gpStdout) while it lives.
class CapturedOutput {
 public:
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  PsWriter* stream() { return writer_.get(); }
  // Everything written so far; clears it.
  std::string take();

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<PsWriter> writer_;
  size_t read_ = 0;
};

// Bytes in a file of the test's own, read as the post-passes read a spool
// file.
class SpoolInput {
 public:
  explicit SpoolInput(const std::string& bytes);
  PsStream* stream() { return stream_.get(); }

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<PsStream> stream_;
};

// The lines of PJL printer data between the first UEL "@PJL JOB" line and
// its "@PJL ENTER LANGUAGE" line.
std::vector<std::string> pjlHeaderLines(const std::string& printerData);

// The filter's output for a job (in this process, 10.5.0 rules unless a
// version is given); the run must exit 0, leave no temporary file and
// render in Ghostscript (test failures otherwise).
std::string renderedOutput(const std::string& job, const std::string& options,
                           const std::string& version = "");

// Fixture jobs of every creator the filter recognises and of others
// (pstops, ps2write and pdftops output, the hand-written source).
const std::vector<std::string>& jobsOfEveryCreator();

// The texts Ghostscript finds on each sheet of printer data, in the order
// it finds them, joined by blanks.
std::vector<std::string> sheetTexts(const std::string& printerData);

// The sheet-level lines of an output after its setup: trays ("tray" and
// the position), media types, duplex settings, page comments and page
// ejects.
std::vector<std::string> sheetEvents(const std::string& out);

}  // namespace psjobtest
