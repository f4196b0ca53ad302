// Running psjobfilter in tests: in this process through its entry, or as a
// child process through the test driver, with the installation's paths, the
// PPD and $TMPDIR inside the test's own folder.
#pragma once
#include <string>
#include <vector>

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
};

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

}  // namespace psjobtest
