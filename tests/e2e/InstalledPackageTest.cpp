// The package as it is installed, run by the real CUPS: `cmake --install`
// into a folder of the test's own, a private cupsd with the installed
// filters, and the two sample queues made from the installed PPDs. The
// printer data each job leaves is read back: the PJL job header line by
// line, the pages through Ghostscript. A command job on the mono queue
// configures it from the simulated USB printer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "SampleQueues.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/Text.h"
#include "veldora/InstallPaths.h"

namespace {

using e2e::pjlHeader;

const std::string kUel = "\x1b%-12345X";

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using testsupport::lines;

// ---------------------------------------------------------------------------
// The installed layout (no scheduler, no root).

class InstalledLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(tree_.install(E2E_CMAKE, E2E_BUILD_DIR, &why)) << why;
  }

  bool installed(const std::string& path, mode_t* mode = nullptr) const {
    struct stat st;
    if (lstat(tree_.staged(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (mode) *mode = st.st_mode & 07777;
    return true;
  }

  testsupport::TempDir dir_;
  testsupport::InstalledTree tree_{dir_.file("install")};
  e2e::InstallPaths paths_ = e2e::installPaths();
};

TEST_F(InstalledLayout, FiltersGoToTheCupsFilterFolderAndProgramsToTheBinFolder) {
  for (const char* filter :
       {"psjobfilter", "pjlwrapfilter", "psfinisher", "devcmdfilter", "monopdffilter"}) {
    mode_t mode = 0;
    EXPECT_TRUE(installed(paths_.filterDir + "/" + filter, &mode)) << filter;
    // cupsd runs only filters that nobody but their owner can change.
    EXPECT_EQ(mode, 0755u) << filter;
  }
  for (const char* program : {"renderer", "optprobe"}) {
    EXPECT_TRUE(installed(paths_.binDir + "/" + program)) << program;
    EXPECT_FALSE(installed(paths_.filterDir + "/" + program)) << program;
  }
}

TEST_F(InstalledLayout, DataGoesToTheModelFolderTheRendererBundleAndThePpdFolder) {
  EXPECT_TRUE(installed(paths_.modelFolder("M7") + "/Plist/FilterCustomize.plist"));
  EXPECT_TRUE(installed(paths_.modelFolder("M7") + "/Plist/PaneModel.plist"));
  for (const char* lang : {"en", "he"})
    EXPECT_TRUE(installed(paths_.rendererResources + "/" + lang + ".lproj/Localizable.strings"))
        << lang;
  for (const char* ppd :
       {"veldora-tarvix-m7.ppd", "veldora-tarvix-t9.ppd", "veldora-tarvix-t9-finishing.ppd"})
    EXPECT_TRUE(installed(paths_.ppdDir + "/" + ppd)) << ppd;
}

TEST_F(InstalledLayout, TheMonoPaneBundlesGoToThePanesFolder) {
  const std::string panes = veldora::paths::kPanesDir;
  for (const char* name : {"Tolvern", "Security"}) {
    std::string bundle = panes + "/" + name + ".plugin";
    EXPECT_TRUE(installed(bundle + "/" + name + ".so")) << name;
    EXPECT_TRUE(installed(bundle + "/Info.plist")) << name;
    EXPECT_TRUE(installed(bundle + "/Resources/en.lproj/Localizable.strings")) << name;
    EXPECT_TRUE(installed(bundle + "/Resources/T9/" + name + "PDE.plist")) << name;
  }
}

TEST_F(InstalledLayout, SamplePpdsPassCupstestppdWithTheInstalledFilters) {
  const std::string tail = "/filter";
  const std::string& filters = paths_.filterDir;
  if (filters.size() <= tail.size() ||
      filters.compare(filters.size() - tail.size(), tail.size(), tail) != 0)
    GTEST_SKIP() << "cupstestppd looks for filters in SERVERBIN/filter, not in " << filters;
  for (const char* ppd :
       {"veldora-tarvix-m7.ppd", "veldora-tarvix-t9.ppd", "veldora-tarvix-t9-finishing.ppd"}) {
    testsupport::ProcessSpec spec;
    // -R: the filters named by *cupsFilter2 are looked for in the staging
    // folder; the warnings (OptBin1 is a prefix of OptBin10) are the
    // keywords devcmdfilter reports.
    spec.argv = {"/usr/bin/cupstestppd",
                 "-R",
                 tree_.destDir(),
                 "-W",
                 "none",
                 tree_.staged(paths_.ppdDir + "/" + ppd)};
    spec.env = {{"PATH", "/usr/bin:/bin"},
                {"LANG", "C"},
                {"CUPS_SERVERBIN", filters.substr(0, filters.size() - tail.size())}};
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, ": PASS")) << r.out;
  }
}

// ---------------------------------------------------------------------------
// The sample queues under cupsd.

class SampleQueuesUnderCupsd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run cupsd in namespaces of its own";
    if (access("/usr/sbin/cupsd", X_OK) != 0) GTEST_SKIP() << "cupsd is not installed";
    std::string why;
    ASSERT_TRUE(queues_.start(&why)) << why;
  }

  // Prints the sample job and answers the printer data; every filter of
  // the job must have ended without error.
  std::string print(const std::string& queue, const std::vector<std::string>& lpArgs) {
    std::string why;
    int job = queues_.print(queue, lpArgs, e2e::sampleJob(), &why);
    EXPECT_GT(job, 0) << why;
    if (job <= 0) return std::string();
    std::string log = queues_.cupsd().jobLog();
    std::string filter = queue == "m7" ? "psjobfilter" : "pjlwrapfilter";
    EXPECT_TRUE(has(log, "/bin/filter/" + filter + ") exited with no errors.")) << log;
    EXPECT_FALSE(has(log, "stopped with status")) << log;
    return queues_.printerData(queue, job);
  }

  // The sheets as Ghostscript prints them: on each one, the names of the
  // sample pages it shows.
  static std::vector<std::vector<std::string>> sheets(const std::string& data) {
    std::string ps = testsupport::stripPjl(data);
    std::string why;
    EXPECT_TRUE(testsupport::rendersInGhostscript(ps, &why)) << why;
    std::vector<std::vector<std::string>> out;
    for (const testsupport::GsPage& page : testsupport::gsPages(ps)) {
      std::vector<std::string> names;
      for (const char* name : {"Page-one", "Page-two", "Page-three", "Page-four"})
        if (has(page.text, name)) names.push_back(name);
      out.push_back(names);
    }
    return out;
  }

  testsupport::TempDir dir_;
  e2e::SampleQueues queues_{dir_};
};

// Colour jobs: the options of each case, the PJL job header psjobfilter
// builds from the installed job-ticket tables, and the sheets.
struct ColourCase {
  const char* name;
  std::vector<std::string> lpArgs;
  std::vector<std::string> header;  // after "@PJL JOB"
  std::vector<std::vector<std::string>> sheets;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<ColourCase> colourCases() {
  const std::vector<std::vector<std::string>> oneUp = {
      {"Page-one"}, {"Page-two"}, {"Page-three"}, {"Page-four"}};
  return {
      {"JobTicket",
       {"-o", "com.apple.print.JobInfo.PMJobName=Quarterly", "-o", "OutputMethod=Secure", "-o",
        "SecureName=" + testsupport::hexText("pat"), "-o",
        "SecureKey=" + testsupport::hexText("2468"), "-o", "SendEMail=True", "-o",
        "EmailAddress=" + testsupport::hexText("ops@example.com"), "-o", "VDCollate=True", "-o",
        "com.apple.print.PrintSettings.PMCopies..n.=2"},
       {"@PJL SET JOBNAME = \"Quarterly\"", "@PJL SET HOLD = ON", "@PJL SET HOLDTYPE = PRIVATE",
        "@PJL SET JOBOWNER = \"pat\"", "@PJL SET HOLDKEY = \"2468\"", "@PJL SET MAILNOTICE = ON",
        "@PJL SET MAILADDRESS = \"ops@example.com\"", "@PJL SET QTY = 2"},
       oneUp},
      // pstops puts two pages on a sheet; psjobfilter passes its sheets.
      {"NupByPstops",
       {"-o", "number-up=2", "-o", "VDCollate=False", "-o", "Offset=True"},
       {"@PJL SET QTY = 1", "@PJL SET OFFSET = ON"},
       {{"Page-one", "Page-two"}, {"Page-three", "Page-four"}}},
      // psjobfilter's own N-up: the printed front cover alone, then the
      // body two pages a sheet.
      {"NupWithPrintedFrontCover",
       {"-o", "FrontCoverPage=True", "-o", "FrontCoverOption=PrintedSingle", "-o",
        "com.apple.print.PrintSettings.PMLayoutRows..n.=1", "-o",
        "com.apple.print.PrintSettings.PMLayoutColumns..n.=2", "-o",
        "com.apple.print.PrintSettings.PMTotalBeginPages..n.=4", "-o", "VDCollate=False"},
       {"@PJL SET QTY = 1"},
       {{"Page-one"}, {"Page-two", "Page-three"}, {"Page-four"}}},
      // A booklet of one sheet: its outside carries the last and the first
      // page, its inside the second and the third.
      {"Booklet",
       {"-o", "VDDuplex=BookletL", "-o", "Binding=Short", "-o", "VDCollate=False"},
       {"@PJL SET QTY = 1"},
       {{"Page-one", "Page-four"}, {"Page-two", "Page-three"}}},
  };
}

class ColourJobs : public SampleQueuesUnderCupsd,
                   public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourJobs, PrintWithTheirHeaderAndPageLayout) {
  const ColourCase& c = GetParam();
  std::string data = print("m7", c.lpArgs);
  std::vector<std::string> header = {"@PJL JOB"};
  header.insert(header.end(), c.header.begin(), c.header.end());
  EXPECT_EQ(pjlHeader(data), header);
  std::string end = kUel + "@PJL EOJ\n" + kUel + "\n";
  ASSERT_GT(data.size(), end.size());
  EXPECT_EQ(data.substr(data.size() - end.size()), end);
  std::vector<std::vector<std::string>> got = sheets(data);
  for (auto& names : got) std::sort(names.begin(), names.end());
  std::vector<std::vector<std::string>> want = c.sheets;
  for (auto& names : want) std::sort(names.begin(), names.end());
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourJobs, ::testing::ValuesIn(colourCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SampleQueuesUnderCupsd, ColourDuplexSettingsReplaceTheDuplexFeature) {
  std::string data =
      print("m7", {"-o", "Duplex=DuplexTumble", "-o", "VDDuplex=Double", "-o", "Binding=Short"});
  EXPECT_TRUE(has(data,
                  "%%BeginFeature: *Duplex DuplexTumble\n<</Duplex true>>setpagedevice\n"
                  "<</Tumble true>>setpagedevice\n%%EndFeature\n"))
      << data.substr(0, 2000);
  // The job settings are JCL options: pstops writes no feature block for
  // them.
  EXPECT_FALSE(has(data, "*VDDuplex"));
}

// Printed on two pages of the laid-out sheet: the ink reaches into both
// halves.
TEST_F(SampleQueuesUnderCupsd, NupSheetsCarryInkOnBothHalves) {
  std::string ps = testsupport::stripPjl(print("m7", {"-o", "number-up=2"}));
  std::vector<testsupport::GsPage> pages = testsupport::gsPages(ps);
  ASSERT_EQ(pages.size(), 2u);
  for (const testsupport::GsPage& p : pages) {
    EXPECT_LT(p.y0, 842 / 2 - 100) << p.y0;
    EXPECT_GT(p.y1, 842 / 2 + 100) << p.y1;
  }
}

struct MonoCase {
  const char* name;
  std::vector<std::string> lpArgs;
  std::vector<std::string> header;  // after the first "@PJL"
  std::string bodyPart;             // a text the PostScript must hold
};

void PrintTo(const MonoCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<std::string> kImageDefaults = {
    "@PJL SET QCOLORCORRECTION = AUTO", "@PJL SET QIMAGEBRIGHTNESS = 0",
    "@PJL SET QIMAGECONTRAST = 0", "@PJL SET ECONOMODE = OFF"};

std::vector<std::string> withImageDefaults(std::vector<std::string> lines) {
  lines.insert(lines.end(), kImageDefaults.begin(), kImageDefaults.end());
  return lines;
}

std::vector<MonoCase> monoCases() {
  return {
      {"AccountingAndSecurePrint",
       {"-o", "com.apple.print.JobInfo.PMJobName=Payroll", "-o",
        "com.apple.print.JobInfo.PMJobOwner=pat", "-o", "VDTolvern=True", "-o",
        "xq.veldora.printers.T9.userName=" + testsupport::hexText("Pat Jones"), "-o",
        "xq.veldora.printers.T9.sectionName=" + testsupport::hexText("Finance"), "-o",
        "VDPrintMode=Secure", "-o",
        "xq.veldora.printers.T9.secureKey=" + testsupport::hexText("2468")},
       withImageDefaults(
           {"@PJL SET STRINGCODESET = UTF8", "@PJL JOB NAME = \"Payroll\"",
            "@PJL SET USERNAME = \"pat\"", "@PJL SET QJOBCREDUSERNAME = \"Pat Jones\"",
            "@PJL SET VDPUSERNAME = \"Pat Jones\"", "@PJL SET QJOBCREDDEPTID = \"Finance\"",
            "@PJL SET VDPSECTIONNAME = \"Finance\"", "@PJL SET HOLD = ON",
            "@PJL SET HOLDTYPE = PRIVATE", "@PJL SET HOLDKEY = \"2468\"",
            "@PJL SET QDUPLICATEHELDJOBS = SAVE"}),
       "%RBINumCopies: 1\n"},
      // A held job of three copies asks the printer to collate them.
      {"HoldWithCopies",
       {"-o", "VDPrintMode=Hold", "-o", "com.apple.print.PrintSettings.PMCopies..n.=3", "-o",
        "VDEconoMode=True", "-o", "VDBrightness=2"},
       {"@PJL SET STRINGCODESET = UTF8", "@PJL SET HOLD = ON", "@PJL SET HOLDTYPE = PUBLIC",
        "@PJL SET QDUPLICATEHELDJOBS = SAVE", "@PJL SET QCOLORCORRECTION = AUTO",
        "@PJL SET QIMAGEBRIGHTNESS = 2", "@PJL SET QIMAGECONTRAST = 0", "@PJL SET ECONOMODE = ON",
        "@PJL SET DENSITY = 1"},
       "%!\n%Set collate copies = copy:\n<< /CollatedCopies 3 >> setuserparams\n%EndUserSetup\n"
       "%RBINumCopies: 1\n"},
  };
}

class MonoJobs : public SampleQueuesUnderCupsd, public ::testing::WithParamInterface<MonoCase> {};

TEST_P(MonoJobs, PrintWithTheWrappersHeader) {
  const MonoCase& c = GetParam();
  std::string data = print("t9", c.lpArgs);
  std::vector<std::string> header = {"@PJL"};
  header.insert(header.end(), c.header.begin(), c.header.end());
  EXPECT_EQ(pjlHeader(data), header);
  EXPECT_TRUE(has(data, c.bodyPart)) << data.substr(0, 1500);
  ASSERT_GT(data.size(), kUel.size());
  EXPECT_EQ(data.substr(data.size() - kUel.size()), kUel);
  std::vector<std::vector<std::string>> want = {
      {"Page-one"}, {"Page-two"}, {"Page-three"}, {"Page-four"}};
  EXPECT_EQ(sheets(data), want);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonoJobs, ::testing::ValuesIn(monoCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// A job name that tries to add a PJL command. CUPS itself refuses a title
// with a control character (the job runs as "Untitled") and passes a line
// feed inside an option value on as a blank; the filters drop what is left
// of control characters and turn double quotes into single ones. Either
// way the name stays inside its one PJL line.
TEST_F(SampleQueuesUnderCupsd, JobNameWithLineFeedAndPjlStaysOnePjlLine) {
  const std::string name = "Quarterly \"Q3\"\n@PJL SET QTY = 99";
  const std::vector<std::string> lpArgs = {"-t", name, "-o",
                                           "com.apple.print.JobInfo.PMJobName='" + name + "'"};
  struct Queue {
    const char* queue;
    const char* nameCommand;
  };
  for (const Queue& q : {Queue{"m7", "@PJL SET JOBNAME = \"Quarterly 'Q3'"},
                         Queue{"t9", "@PJL JOB NAME = \"Quarterly 'Q3'"}}) {
    std::string data = print(q.queue, lpArgs);
    std::vector<std::string> header = pjlHeader(data);
    ASSERT_FALSE(header.empty()) << q.queue << "\n" << data.substr(0, 1000);
    int carrying = 0;
    for (const std::string& line : lines(data)) {
      EXPECT_NE(line.rfind("@PJL SET QTY = 99", 0), 0u) << q.queue;
      if (!has(line, "QTY = 99")) continue;
      ++carrying;
      EXPECT_EQ(line.rfind(q.nameCommand, 0), 0u) << line;
      EXPECT_EQ(line.back(), '"') << line;
    }
    EXPECT_EQ(carrying, 1) << q.queue << "\n" << data.substr(0, 1000);
  }
}

TEST_F(SampleQueuesUnderCupsd, AutoConfigureSetsTheMonoQueuesDefaultsFromThePrinter) {
  std::string before = queues_.cupsd().queuePpd("t9");
  for (const char* line : {"*DefaultOptTray2: False", "*DefaultOptDuplex: False",
                           "*DefaultOptStapler: False", "*DefaultOptFlash: False"})
    EXPECT_TRUE(has(before, line)) << line;
  std::string why;
  ASSERT_TRUE(queues_.runCommands({"AutoConfigure", "ReportLevels"}, &why)) << why;
  std::string log = queues_.cupsd().jobLog();
  EXPECT_TRUE(has(log, "/bin/filter/devcmdfilter) exited with no errors.")) << log;
  std::string sim = queues_.simulatorLog();
  EXPECT_FALSE(has(sim, "mismatch")) << sim;

  // The simulated T9 has trays 2 to 5, both feeders, bins 1 to 4, every
  // finisher, the duplexer and the flash memory.
  std::string ppd = queues_.cupsd().queuePpd("t9");
  for (const char* line :
       {"*DefaultOptTray2: True", "*DefaultOptTray5: True", "*DefaultOptEnvFeeder: True",
        "*DefaultOptMultipurposeFeeder: True", "*DefaultOptManualEnvelope: False",
        "*DefaultOptBin1: True", "*DefaultOptBin4: True", "*DefaultOptBin5: False",
        "*DefaultOptStapler: True", "*DefaultOptHolePunch: True", "*DefaultOptDuplex: True",
        "*DefaultOptFlash: True"})
    EXPECT_TRUE(has(ppd, line)) << line << "\n" << log;

  std::string attributes = queues_.cupsd().printerAttributes("t9");
  EXPECT_TRUE(has(attributes, "marker-levels (1setOf integer) = 75,40,90,80,70")) << attributes;
  EXPECT_TRUE(has(attributes, "marker-types (1setOf keyword) = toner,opc,fuser,wasteToner,other"))
      << attributes;

  // The queue goes on printing with its new defaults.
  EXPECT_FALSE(pjlHeader(print("t9", {})).empty());
}

#if defined(E2E_PANEHOST)
// The T9 queue for the print dialog: PaneSuite on the queue's PPD as the
// scheduler keeps it.
class FinishingQueueUnderCupsd : public SampleQueuesUnderCupsd {
 protected:
  void SetUp() override {
    SampleQueuesUnderCupsd::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::string why;
    ASSERT_TRUE(queues_.addFinishingQueue(&why)) << why;
  }

  // panehost's report of the script on the queue's PPD as it is now.
  std::string panehost(const std::string& script) {
    const std::string ppd = dir_.file("t9fin-" + std::to_string(++runs_) + ".ppd");
    testsupport::writeFile(ppd, queues_.cupsd().queuePpd("t9fin"));
    testsupport::ProcessSpec spec;
    spec.argv = {E2E_PANEHOST, "--ppd",  ppd,  "--printer",
                 "t9fin",      "--lang", "en", E2E_PANESUITE_BUNDLE};
    spec.env = {{"PATH", "/usr/bin:/bin"},
                {"PANEHOST_TEST_LOGIN", "alice"},
                {"PANEHOST_TEST_HOME", dir_.path()},
                {"PANEHOST_TEST_PATH_startlog", dir_.file("no-startlog")}};
    spec.stdinData = script;
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return r.out;
  }

 private:
  int runs_ = 0;
};

// Each finisher's pop-up as "outlet enabled=0|1".
std::vector<std::string> finisherStates(const std::string& report) {
  std::vector<std::string> states;
  for (const std::string& line : lines(report)) {
    std::istringstream words(line);
    std::string control, outlet, enabled;
    words >> control >> outlet >> enabled;
    if (control == "CONTROL") states.push_back(outlet + " " + enabled);
  }
  return states;
}

TEST_F(FinishingQueueUnderCupsd, AutoConfigureEnablesTheFinishersThePrinterHas) {
  const std::string script =
      "get 2 ibpOffsetPage\nget 2 ibpStaple\nget 2 ibpHolePunch\nget 2 ibpFold\n";
  EXPECT_EQ(finisherStates(panehost(script)),
            (std::vector<std::string>{"ibpOffsetPage enabled=0", "ibpStaple enabled=0",
                                      "ibpHolePunch enabled=0", "ibpFold enabled=0"}));
  std::string why;
  ASSERT_TRUE(queues_.runCommands({"AutoConfigure"}, &why, "t9fin")) << why;
  std::string ppd = queues_.cupsd().queuePpd("t9fin");
  for (const char* line : {"*DefaultOptStapler: True", "*DefaultOptFold: True",
                           "*DefaultOptHolePunch: True", "*DefaultOptOffset: True"})
    EXPECT_TRUE(has(ppd, line)) << line;
  // The simulated T9 has every finisher: all four usable, and the saddle
  // stitch that needs the folder is offered.
  std::string report = panehost(script + "summary 2\n");
  EXPECT_EQ(finisherStates(report),
            (std::vector<std::string>{"ibpOffsetPage enabled=1", "ibpStaple enabled=1",
                                      "ibpHolePunch enabled=1", "ibpFold enabled=1"}));
  EXPECT_TRUE(has(report, "items=Off|Top Left|Top Right|Two on the Left|Saddle Stitch\n"))
      << report;
  EXPECT_TRUE(has(report, "SUMMARY Staple=Off\n")) << report;
}

// Which sheets carry ink ("x") and which stay blank ("-").
std::string inked(const std::string& printerData) {
  std::string sheets;
  for (const testsupport::GsPage& p : testsupport::gsPages(testsupport::stripPjl(printerData)))
    sheets += p.x1 > p.x0 && p.y1 > p.y0 ? "x" : "-";
  return sheets;
}

TEST_F(FinishingQueueUnderCupsd, ABookletPrintsThroughTheMonoChain) {
  const std::string report = panehost(
      "set 5 ibAdvancedLayout 1\n"
      "set 5 ibBookletIncludeCover 1\n"
      "set 5 ibBookletPrnInFrontCover 1\n"
      "set 5 ibBookletPrnInBackCover 1\n"
      "set 5 ibBookletPrnOutBackCover 1\n"
      "set 5 ibBookletCoverPaperType =Card\n"
      "set 5 ibBookletCoverPaperSource =Tray2\n"
      "save 5\n"
      "set 6 ibmPrintAndHold =JRRepeat\n"
      "save 6\n"
      "print\noptions\n");
  const std::string tag = "OPTIONS ";
  ASSERT_TRUE(has(report, tag)) << report;
  const size_t at = report.find(tag) + tag.size();
  const std::string options = report.substr(at, report.find('\n', at) - at);
  // The print system sends a PostScript job through pstops to psfinisher;
  // a PDF job goes through monopdffilter.
  const std::string pdf = dir_.file("four-pages.pdf");
  testsupport::ProcessSpec convert;
  convert.argv = {"/usr/bin/gs",
                  "-q",
                  "-dSAFER",
                  "-dBATCH",
                  "-dNOPAUSE",
                  "-sDEVICE=pdfwrite",
                  "-sOutputFile=" + pdf,
                  e2e::sampleJob()};
  convert.env = {{"PATH", "/usr/bin:/bin"}};
  ASSERT_EQ(testsupport::runProcess(convert).exitCode, 0);
  std::string why;
  int job = queues_.print("t9fin", {"-o", options}, pdf, &why);
  ASSERT_GT(job, 0) << why;
  std::string log = queues_.cupsd().jobLog();
  // monopdffilter runs renderer, pdftops and psfinisher itself.
  EXPECT_TRUE(has(log, "/bin/filter/monopdffilter) exited with no errors.")) << log;
  EXPECT_FALSE(has(log, "stopped with status")) << log;
  const std::string data = queues_.printerData("t9fin", job);
  std::vector<std::string> header = pjlHeader(data);
  for (const char* line :
       {"@PJL SET HOLD = ON", "@PJL SET HOLDTYPE = PUBLIC", "@PJL SET QDUPLICATEHELDJOBS = SAVE"})
    EXPECT_NE(std::find(header.begin(), header.end(), line), header.end()) << line;
  // Four pages, all four covers printed: one sheet, pages 2, 3, 4, 1; the
  // cover's media stands on the page before the last.
  EXPECT_EQ(inked(data), "xxxx");
  std::string ps = testsupport::stripPjl(data);
  size_t cover = ps.find(
      "/DeferredMediaSelection true /ManualFeed false /MediaPosition 1 "
      "/MediaType (Card Stock)");
  ASSERT_NE(cover, std::string::npos) << options;
  EXPECT_LT(ps.find("%%Page: 3 3"), cover);
  EXPECT_GT(ps.find("%%Page: 4 4"), cover);
  std::string ghostscript;
  EXPECT_TRUE(testsupport::rendersInGhostscript(ps, &ghostscript)) << ghostscript;
}

#endif

}  // namespace
