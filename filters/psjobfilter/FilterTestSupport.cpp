// Running psjobfilter in tests.
#include "psjobfilter/FilterTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterMain.h"
#include "support/Files.h"
#include "support/Ghostscript.h"

namespace psjobtest {

// Gives a test job a folder of its own and runs the filter on it, either by calling its entry in
// this process or by starting the test driver. Both ways write the job and the version file
// through prepare first and hand back a JobRun. Further helpers build options and spool input by
// hand and point gpStdout at a file, for tests that call the writers directly. The rest edit a
// job's text or cut printer data into header lines, sheet texts or sheet events that a test can
// compare.
std::string fixture(const std::string& relative) {
  return std::string(PSJOBFILTER_TESTDATA) + "/" + relative;
}

std::string readFixture(const std::string& relative) {
  return testsupport::readFile(fixture(relative));
}

FilterJob::FilterJob() {
  // The filter's temporary files get a folder apart from job.ps and out, so tempFiles lists only
  // what a run left behind.
  mkdir(tmpDir().c_str(), 0700);
}

std::string shippedPpd() {
  return std::string(VELDORA_DATA_DIR) + "/ppd/veldora-tarvix-m7.ppd";
}

std::string shippedModelFormat() {
  return std::string(VELDORA_DATA_DIR) + "/model/%@";
}

namespace {

std::string ppdFor(const JobSetup& setup) {
  return setup.shippedData ? shippedPpd() : fixture("M7.ppd");
}

}  // namespace

std::string FilterJob::modelFormat(const JobSetup& setup) const {
  if (setup.shippedData) return shippedModelFormat();
  // Without a customisation file the format still names a folder, but one that nothing here
  // creates.
  return setup.customizeFile ? fixture("model/%@") : dir_.file("nomodel/%@");
}

void FilterJob::prepare(const std::string& input, const JobSetup& setup) {
  testsupport::writeFile(dir_.file("job.ps"), input);
  // One FilterJob can run several times, so the version file of an earlier run has to go before a
  // setup that has no version.
  unlink(versionPath().c_str());
  if (!setup.systemVersion.empty()) {
    testsupport::writeFile(versionPath(),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                           "<dict><key>ProductVersion</key><string>" +
                               setup.systemVersion + "</string></dict></plist>\n");
  }
}

std::vector<std::string> FilterJob::driverArgs(const JobSetup& setup) {
  // What stands before the bare "--" is for the driver; the filter's own arguments follow,
  // starting with its name. The job file is left out because runProcess adds it only when the job
  // does not come on standard input.
  return {PSJOBFILTER_TESTDRIVER,
          "--system-version-plist",
          versionPath(),
          "--model-dir-format",
          modelFormat(setup),
          "--",
          "psjobfilter",
          "42",
          "tester",
          "Three pages",
          "1",
          setup.options};
}

JobRun FilterJob::run(const std::string& input, const JobSetup& setup) {
  prepare(input, setup);
  // $TMPDIR points into this job's folder for the run only: the test's
  // own temporary folders go on using the one the test started with.
  const char* oldTmp = getenv("TMPDIR");
  // The value is copied because setenv may overwrite the text that getenv pointed to; afterwards
  // oldTmp only tells whether the variable was set at all.
  std::string savedTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", tmpDir().c_str(), 1);
  // PPD is set or removed on each run, so the value of an earlier run cannot reach a job that is
  // meant to have none.
  if (setup.withPpd) {
    setenv("PPD", ppdFor(setup).c_str(), 1);
  } else {
    unsetenv("PPD");
  }
  std::string job = dir_.file("job.ps");
  std::vector<std::string> args = {"psjobfilter", "42",          "tester", "Three pages",
                                   "1",           setup.options, job};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must therefore stay unchanged until the
  // filter returns. The closing null is not part of the count passed on, as with the arguments of
  // main.
  for (auto& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);

  stFilterSeams seams;
  seams.systemVersionPlist = versionPath();
  seams.modelDirFormat = modelFormat(setup);
  seams.outputFd = open(dir_.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  JobRun r;
  r.status = iFilterMain(static_cast<int>(args.size()), argv.data(), seams);
  close(seams.outputFd);
  if (oldTmp) {
    setenv("TMPDIR", savedTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  // Only the status and the output are filled in here; err stays empty, since standard error of
  // this process is not captured.
  r.out = testsupport::readFile(dir_.file("out"));
  return r;
}

JobRun FilterJob::runProcess(const std::string& input, const JobSetup& setup, bool asFile) {
  prepare(input, setup);
  testsupport::ProcessSpec spec;
  spec.argv = driverArgs(setup);
  if (asFile) {
    spec.argv.push_back(dir_.file("job.ps"));
  } else {
    spec.stdinData = input;
  }
  spec.env = testsupport::filterEnv(tmpDir());
  if (setup.withPpd) spec.env["PPD"] = ppdFor(setup);
  testsupport::ProcessResult p = testsupport::runProcess(spec);
  JobRun r;
  r.status = p.exitCode;
  r.out = p.out;
  r.err = p.err;
  return r;
}

std::vector<std::string> FilterJob::tempFiles() const {
  std::vector<std::string> names;
  DIR* d = opendir(tmpDir().c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(d);
  return names;
}

bool renders(const std::string& printerData, std::string* why) {
  return testsupport::rendersInGhostscript(testsupport::stripPjl(printerData), why);
}

std::string withoutPageSetupLines(const std::string& job) {
  std::string out;
  size_t start = 0;
  while (start < job.size()) {
    size_t end = job.find('\n', start);
    // The newline belongs to its line, so the kept lines join up byte for byte; a last line
    // without one runs to the end of the job.
    end = (end == std::string::npos) ? job.size() : end + 1;
    std::string line = job.substr(start, end - start);
    if (line.find("%%BeginPageSetup") == std::string::npos) out += line;
    start = end;
  }
  return out;
}

std::string pclOrientationLine(int flag) {
  // When the resource exists, resourcestatus leaves two numbers below its true, which the two pops
  // remove. When it does not, the line does nothing.
  return "/VDOptions /ProcSet resourcestatus {pop pop <</PclOrientation " + std::to_string(flag) +
         ">> /VDOptions /ProcSet findresource /setVDoptions get exec} if\n";
}

std::string withPclOrientation(const std::string& job, int flag) {
  size_t setup = job.find("%%BeginSetup");
  // A job without the setup comment comes back unchanged.
  if (setup == std::string::npos) return job;
  size_t end = job.find('\n', setup);
  end = end == std::string::npos ? job.size() : end + 1;
  return job.substr(0, end) + pclOrientationLine(flag) + job.substr(end);
}

Options::Options(std::initializer_list<std::pair<std::string, std::string>> pairs) {
  // cupsAddOption returns the new count and may move the array, so n_ and opts_ have to be updated
  // together. A name given twice keeps its last value.
  for (const auto& p : pairs) n_ = cupsAddOption(p.first.c_str(), p.second.c_str(), n_, &opts_);
}

void Options::add(const std::string& name, const std::string& value) {
  n_ = cupsAddOption(name.c_str(), value.c_str(), n_, &opts_);
}

Options::~Options() {
  cupsFreeOptions(n_, opts_);
}

std::string optionsArgument(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string text;
  for (const auto& p : pairs) {
    if (!text.empty()) text += ' ';
    text += p.first + "='";
    for (char c : p.second) {
      // The value it's is written as 'it\'s'. A backslash is doubled, or it would be read as
      // escaping the character after it.
      if (c == '\'' || c == '\\') text += '\\';
      text += c;
    }
    text += '\'';
  }
  return text;
}

// dir_ is declared before writer_, so the folder exists when the file is opened and is removed
// only after the writer is gone.
CapturedOutput::CapturedOutput()
    : writer_(
          new PsWriter(open(dir_.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), true)) {
  gpStdout = writer_.get();
}

CapturedOutput::~CapturedOutput() {
  // This runs before the writer is freed, so gpStdout is not left pointing at it. A different
  // writer set in the meantime stays in place.
  if (gpStdout == writer_.get()) gpStdout = nullptr;
}

std::string CapturedOutput::take() {
  writer_->flush();
  std::string all = testsupport::readFile(dir_.file("out"));
  // The file keeps growing and read_ marks what was handed out: after "ab" was taken, writing "cd"
  // gives "cd". The min keeps substr from throwing if the file is shorter than that mark.
  std::string fresh = all.substr(std::min(read_, all.size()));
  read_ = all.size();
  return fresh;
}

SpoolInput::SpoolInput(const std::string& bytes) {
  testsupport::writeFile(dir_.file("spool"), bytes);
  stream_.reset(new PsStream(open(dir_.file("spool").c_str(), O_RDONLY | O_CLOEXEC), true));
}

std::vector<std::string> pjlHeaderLines(const std::string& printerData) {
  std::vector<std::string> lines;
  const std::string start = "\x1b%-12345X@PJL JOB\n";
  size_t at = printerData.find(start);
  if (at == std::string::npos) return lines;
  at += start.size();
  while (at < printerData.size()) {
    size_t end = printerData.find('\n', at);
    if (end == std::string::npos) end = printerData.size();
    std::string line = printerData.substr(at, end - at);
    // Without this line the header runs to the end of the data. The job line itself is not among
    // the lines returned.
    if (line.rfind("@PJL ENTER LANGUAGE", 0) == 0) break;
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

std::string renderedOutput(const std::string& job, const std::string& options,
                           const std::string& version) {
  FilterJob filter;
  JobRun r = filter.run(job, JobSetup().opts(options).version(version));
  // These checks record a failure but do not stop, so the caller gets the output in any case.
  EXPECT_EQ(r.status, 0) << options;
  std::string why;
  EXPECT_TRUE(renders(r.out, &why)) << options << "\n" << why;
  EXPECT_TRUE(filter.tempFiles().empty()) << options;
  return r.out;
}

const std::vector<std::string>& jobsOfEveryCreator() {
  static const std::vector<std::string> jobs = {
      "creators/cgpdftops.ps",     "creators/cgpdftops-nup.ps",   "creators/cgpdftops-quadrants.ps",
      "creators/pictwpstops.ps",   "creators/pictwpstops-nup.ps", "creators/hpgltops.ps",
      "creators/imagetops.ps",     "creators/pdftops.ps",         "creators/pstops.ps",
      "creators/texttops.ps",      "ps2write/seven-pages.ps",     "pdftops/seven-pages.ps",
      "pstops/three-pages-2up.ps", "src/three-pages.ps",
  };
  return jobs;
}

std::vector<std::string> sheetTexts(const std::string& printerData) {
  std::vector<std::string> sheets;
  for (const testsupport::GsTextSpan& s :
       testsupport::gsTextSpans(testsupport::stripPjl(printerData))) {
    // Pages count from 1. A first text on page 3 makes three entries with the first two empty,
    // while blank sheets after the last text add none, so the size of the list is not a sheet
    // count.
    if (static_cast<int>(sheets.size()) < s.page) sheets.resize(s.page);
    sheets[s.page - 1] += (sheets[s.page - 1].empty() ? "" : " ") + s.text;
  }
  return sheets;
}

std::vector<std::string> sheetEvents(const std::string& out) {
  std::vector<std::string> events;
  size_t setupEnd = out.find("%%EndSetup");
  // The lines before the end of the setup are dropped, so the trays and media the setup selects do
  // not show up as sheet events. Output without that comment is read whole.
  std::istringstream lines(setupEnd == std::string::npos ? out : out.substr(setupEnd));
  std::string line;
  while (std::getline(lines, line)) {
    size_t at = line.find("/MediaPosition ");
    if (line.rfind("%%Page:", 0) == 0 || line == "ESPshowpage" || line.find("<</Duplex") == 0 ||
        line.find("<</Tumble") == 0 || line.find("<</MediaType") == 0) {
      events.push_back(line);
    } else if (at != std::string::npos) {
      // The key with its blank is 15 characters long, so "<</MediaPosition 0>>setpagedevice"
      // becomes "tray 0>>setpagedevice".
      events.push_back("tray " + line.substr(at + 15));
    }
  }
  return events;
}

}  // namespace psjobtest
