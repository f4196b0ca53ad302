// PaneSuite's choices through the mono chain: panehost drives the bundle on
// the sample T9 queue for the print dialog, and its option string is what
// the print system hands the filters. renderer gets the arguments the
// component that starts it derives from those options (the mapping
// monopdffilter uses), pdftops turns its PDF into PostScript, and psfinisher
// gets the options with the page-info file named. Then the same through
// CUPS's pstops with the queue's PPD, and through monopdffilter itself, the
// PPD's filter for PDF jobs. The printer data is read by Ghostscript.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChainOutput.h"
#include "PanehostOptions.h"
#include "RendererOptions.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using testsupport::readFile;

const std::string kFinishingPPD =
    std::string(VELDORA_DATA_PPD) + "/veldora-tarvix-t9-finishing.ppd";

// A booklet with all four covers printed on card from tray 2, then the
// layout of the matrix row; a confidential job under the login name, job
// accounting on, pixel boost for fonts. (The booklet's controls can be
// worked only while the booklet shows.)
std::string script(int layoutRow) {
  return "set 5 ibAdvancedLayout 1\n"
         "set 5 ibBookletIncludeCover 1\n"
         "set 5 ibBookletPrnOutFrontCover 1\n"
         "set 5 ibBookletPrnInFrontCover 1\n"
         "set 5 ibBookletPrnInBackCover 1\n"
         "set 5 ibBookletPrnOutBackCover 1\n"
         "set 5 ibBookletCoverPaperType =Card\n"
         "set 5 ibBookletCoverPaperSource =Tray2\n"
         "set 5 ibAdvancedLayout " +
         std::to_string(layoutRow) +
         "\n"
         "save 5\n"
         "set 6 ibmPrintAndHold =JRConf\n"
         "set 6 ibtPin 4711\n"
         "save 6\n"
         "set 7 _ibEnableTolverningCheckBox 1\n"
         "set 7 _ibAccountCodeTextBox 1234\n"
         "set 7 _ibDepartmentCodeTextBox SALES\n"
         "set 3 _ibpPixelBoost =Fonts\n"
         "save 3\n";
}

std::string bookletScript() {
  return script(1);
}

class PaneSuiteChain : public ::testing::Test {
 protected:
  testsupport::ProcessResult run(std::vector<std::string> argv,
                                 std::map<std::string, std::string> env = {}) {
    testsupport::ProcessSpec spec;
    spec.argv = std::move(argv);
    spec.env = testsupport::filterEnv(dir_.path(), std::move(env));
    spec.timeoutSeconds = 120;
    return testsupport::runProcess(spec);
  }

  std::string options(const std::string& text) {
    return e2e::panehostOptions(PANEHOST, PANESUITE_BUNDLE, kFinishingPPD, dir_.path(), text);
  }

  // A PDF of numbered pages ("PAGE n").
  std::string sourcePdf(int pages) {
    EXPECT_EQ(run({MAKE_TEST_PDF_PATH, dir_.file("in.pdf"), std::to_string(pages)}).exitCode, 0);
    return dir_.file("in.pdf");
  }

  // renderer as its starter runs it for the job's options (nothing to do
  // for a normal layout), then pdftops: the PostScript job.
  std::string imposedJob(const std::string& jobOptions) {
    std::string pdf = sourcePdf(6);
    std::vector<std::string> imposition = monopdffilter::rendererOptions(jobOptions);
    if (!imposition.empty()) {
      std::vector<std::string> argv = {RENDERER_PATH, "input=" + pdf,
                                       "output=" + dir_.file("out.pdf"), "tmpfile=" + info()};
      argv.insert(argv.end(), imposition.begin(), imposition.end());
      testsupport::ProcessResult r = run(argv);
      EXPECT_EQ(r.exitCode, 0) << r.err;
      pdf = dir_.file("out.pdf");
    }
    testsupport::ProcessResult r = run({"/usr/bin/pdftops", pdf, dir_.file("job.ps")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return dir_.file("job.ps");
  }

  // CUPS's pstops with the queue's PPD: the PPD's option code in the job.
  std::string laidOut(const std::string& job, const std::string& jobOptions) {
    testsupport::ProcessResult r =
        run({"/usr/lib/cups/filter/pstops", "7", "alice", "t", "1", jobOptions, job},
            {{"PPD", kFinishingPPD}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    testsupport::writeFile(dir_.file("laid-out.ps"), r.out);
    return dir_.file("laid-out.ps");
  }

  std::string finish(const std::string& job, const std::string& jobOptions) {
    testsupport::ProcessResult r = run({PSFINISHER_PATH, "7", "alice", "t", "1",
                                        jobOptions + " QNBookletPageCountFilename=" + info(), job});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  std::string info() const { return dir_.file("pageinfo"); }

  testsupport::TempDir dir_;
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The PJL lines of the header that a test looks for, in their order.
std::vector<std::string> headerLines(const std::string& printerData) {
  std::vector<std::string> lines;
  std::istringstream in(printerData);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@PJL ENTER LANGUAGE", 0) == 0) break;
    for (const char* wanted : {"@PJL SET QSMALLFONTENHANCER", "@PJL SET HOLD",
                               "@PJL SET QDUPLICATEHELDJOBS", "@PJL SET QJOBCRED"}) {
      if (line.rfind(wanted, 0) == 0) lines.push_back(line);
    }
  }
  return lines;
}

const std::vector<std::string> kHeader = {
    "@PJL SET QSMALLFONTENHANCER = ON",      "@PJL SET HOLD = ON",
    "@PJL SET HOLDTYPE = PRIVATE",           "@PJL SET HOLDKEY = \"4711\"",
    "@PJL SET QDUPLICATEHELDJOBS = SAVE",    "@PJL SET QJOBCREDUSERNAME = \"alice\"",
    "@PJL SET QJOBCREDACCOUNTID = \"1234\"", "@PJL SET QJOBCREDDEPTID = \"SALES\""};

// Each source page exactly once among the sheets.
std::multiset<std::string> pagesShown(const std::string& shown) {
  std::multiset<std::string> pages;
  std::istringstream in(shown);
  for (std::string sheet; in >> sheet;) {
    if (sheet != "-") pages.insert(sheet);
  }
  return pages;
}

const std::multiset<std::string> kSixPages = {"1", "2", "3", "4", "5", "6"};

TEST_F(PaneSuiteChain, ABookletWithPrintedCoversOnCardFromTray2) {
  const std::string opts = options(bookletScript());
  ASSERT_TRUE(has(opts, "QNBookletFold=True")) << opts;
  EXPECT_EQ(monopdffilter::rendererOptions(opts),
            (std::vector<std::string>{"booklet=true", "cover=yyyy"}));
  const std::string job = imposedJob(opts);
  EXPECT_EQ(readFile(info()), "PAGE_COUNT=8");
  const std::string out = finish(job, opts);
  EXPECT_EQ(headerLines(out), kHeader) << opts;
  std::vector<std::string> expected(8);
  expected[6] = "device MediaType=Card Stock MediaPosition=1 ManualFeed=false";
  EXPECT_EQ(e2e::recordedPages(out), expected);
  e2e::expectRenders(out);
}

TEST_F(PaneSuiteChain, ANormalLayoutLaidOutByPstopsPrintsEveryPage) {
  const std::string opts = options(script(0));
  ASSERT_TRUE(has(opts, "QNBookletFold=False")) << opts;
  // "False" is no booklet: renderer is not started, and psfinisher takes
  // the job for a normal one.
  EXPECT_EQ(monopdffilter::rendererOptions(opts), std::vector<std::string>());
  const std::string out = finish(laidOut(imposedJob(opts), opts), opts);
  EXPECT_FALSE(testsupport::fileExists(info()));
  EXPECT_EQ(headerLines(out), kHeader);
  e2e::PrintedSheets sheets = e2e::printedSheets(out);
  EXPECT_EQ(sheets.shown, "1 2 3 4 5 6");
  for (const std::string& told : sheets.told) EXPECT_FALSE(has(told, "Card")) << told;
  e2e::expectRenders(out);
}

TEST_F(PaneSuiteChain, ABookletLaidOutByPstopsKeepsItsBody) {
  const std::string opts = options(bookletScript());
  const std::string laid = laidOut(imposedJob(opts), opts);
  // The PPD's booklet code is in the job, ending with the duplexer line.
  ASSERT_TRUE(has(readFile(laid), "%%BeginFeature: *QNBookletFold True"));
  const std::string out = finish(laid, opts);
  // psfinisher cut the booklet code down to the duplexer line, and went on.
  EXPECT_TRUE(has(out, "statusdict /duplexer known {statusdict /duplexer get exec} if\n"));
  EXPECT_FALSE(has(out, "<</Duplex true /Tumble true>>setpagedevice"));
  e2e::PrintedSheets sheets = e2e::printedSheets(out);
  ASSERT_EQ(sheets.told.size(), 8u) << sheets.shown;
  EXPECT_EQ(pagesShown(sheets.shown), kSixPages) << sheets.shown;
  EXPECT_TRUE(has(sheets.told[6], "device MediaType=Card Stock MediaPosition=1 ManualFeed=false"))
      << sheets.told[6];
  e2e::expectRenders(out);
}

// The PPD's filter for PDF jobs: renderer, CUPS's pdftops, psfinisher, as
// the print system runs it (the filters beside it in CUPS_SERVERBIN).
class MonoPdfFilterChain : public PaneSuiteChain {
 protected:
  std::string filtered(const std::string& jobOptions) {
    std::filesystem::create_directories(dir_.file("serverbin/filter"));
    for (const auto& link : {std::make_pair("pdftops", "/usr/lib/cups/filter/pdftops"),
                             std::make_pair("pstops", "/usr/lib/cups/filter/pstops"),
                             std::make_pair("psfinisher", PSFINISHER_PATH)}) {
      std::filesystem::create_symlink(link.second, dir_.file("serverbin/filter/") + link.first);
    }
    std::filesystem::create_directories(dir_.file("tmp"));
    testsupport::ProcessResult r =
        run({MONOPDFFILTER_PATH, "7", "alice", "t", "1", jobOptions, sourcePdf(6)},
            {{"PPD", kFinishingPPD},
             {"CUPS_SERVERBIN", dir_.file("serverbin")},
             {"TMPDIR", dir_.file("tmp")},
             {"MONOPDFFILTER_TEST_RENDERER", RENDERER_PATH}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Its private folder is gone with what it held.
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir_.file("tmp"))) {
      const std::string name = e.path().filename().string();
      if (name.rfind("monopdffilter-", 0) == 0) left.insert(name);
    }
    EXPECT_EQ(left, std::set<std::string>());
    return r.out;
  }
};

// Which pages carry ink ("x") and which stay blank ("-"): Ghostscript's
// PostScript writer, which CUPS's pdftops runs, keeps no text to read back.
std::string inked(const std::string& printerData) {
  std::string pages;
  for (const testsupport::GsPage& p : testsupport::gsPages(testsupport::stripPjl(printerData))) {
    pages += p.x1 > p.x0 && p.y1 > p.y0 ? "x" : "-";
  }
  return pages;
}

TEST_F(MonoPdfFilterChain, ABookletGetsItsCoverMediaFromTheRunsPageInfo) {
  const std::string opts = options(bookletScript());
  const std::string out = filtered(opts);
  EXPECT_EQ(headerLines(out), kHeader);
  // Sheet by sheet: 4, blank, blank, 3, 2, 5, 6, 1.
  EXPECT_EQ(inked(out), "x--xxxxx");
  std::vector<std::string> told = e2e::recordedPages(out);
  ASSERT_EQ(told.size(), 8u);
  for (size_t i = 0; i < told.size(); ++i) {
    EXPECT_EQ(has(told[i], "device MediaType=Card Stock MediaPosition=1 ManualFeed=false"), i == 6)
        << i << ": " << told[i];
  }
  e2e::expectRenders(out);
}

TEST_F(MonoPdfFilterChain, ANormalJobIsNotImposed) {
  const std::string out = filtered(options(script(0)));
  EXPECT_EQ(inked(out), "xxxxxx");
  for (const std::string& told : e2e::recordedPages(out)) EXPECT_FALSE(has(told, "Card")) << told;
  e2e::expectRenders(out);
}

}  // namespace
