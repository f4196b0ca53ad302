// The mono chain end to end: renderer -> pdftops -> psfinisher (CUPS's
// pstops in between for number-up jobs), with the page-info file between
// renderer and psfinisher, and the printer data read by Ghostscript with a
// prelude that records per page what the printer is told (manual-duplex
// mode, media selection, collation) and what each page shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ChainOutput.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using e2e::expectRenders;
using e2e::PrintedSheets;
using e2e::printedSheets;
using e2e::recordedPages;
using testsupport::readFile;

class MonoChainTest : public ::testing::Test {
 protected:
  testsupport::ProcessResult run(std::vector<std::string> argv) {
    testsupport::ProcessSpec spec;
    spec.argv = std::move(argv);
    // renderer_under_test traces only with RENDERER_TEST_STARTLOG set.
    spec.env = testsupport::filterEnv(dir_.path());
    spec.timeoutSeconds = 60;
    return testsupport::runProcess(spec);
  }

  // The source PDF through renderer and pdftops: the PostScript job.
  std::string imposedJob(int pages, const std::vector<std::string>& rendererOptions) {
    EXPECT_EQ(run({MAKE_TEST_PDF_PATH, dir_.file("in.pdf"), std::to_string(pages)}).exitCode, 0);
    std::vector<std::string> argv = {RENDERER_PATH, "input=" + dir_.file("in.pdf"),
                                     "output=" + dir_.file("out.pdf"), "tmpfile=" + info()};
    argv.insert(argv.end(), rendererOptions.begin(), rendererOptions.end());
    testsupport::ProcessResult r = run(argv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = run({"/usr/bin/pdftops", dir_.file("out.pdf"), dir_.file("job.ps")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return dir_.file("job.ps");
  }

  std::string finish(const std::string& job, const std::string& options) {
    testsupport::ProcessResult r = run({PSFINISHER_PATH, "7", "alice", "t", "1",
                                        options + " QNBookletPageCountFilename=" + info(), job});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  // CUPS's pstops lays numberUp pages on each sheet, as the print system
  // does for a PostScript queue.
  std::string laidOut(const std::string& job, int numberUp) {
    testsupport::ProcessResult r = run({"/usr/lib/cups/filter/pstops", "7", "alice", "t", "1",
                                        "number-up=" + std::to_string(numberUp), job});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    testsupport::writeFile(dir_.file("nup.ps"), r.out);
    return dir_.file("nup.ps");
  }

  // Files in the job's temporary folder besides the ones the test made.
  std::set<std::string> leftovers() const {
    const std::set<std::string> made = {"in.pdf", "out.pdf", "job.ps", "nup.ps", "pageinfo"};
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (!made.count(name)) left.insert(name);
    }
    return left;
  }

  std::string info() const { return dir_.file("pageinfo"); }

  testsupport::TempDir dir_;
};

TEST_F(MonoChainTest, BookletCoverMediaStandsOnThePageBeforeTheLast) {
  // Six pages with all four covers printed: eight booklet pages.
  const std::string job = imposedJob(6, {"booklet=true", "cover=yyyy"});
  EXPECT_EQ(readFile(info()), "PAGE_COUNT=8");
  const std::string out = finish(job,
                                 "QNBookletFold=True QNBookletCoverPage=True "
                                 "QNBookletCoverSource=Tray2 QNBookletCoverType=Card");
  std::vector<std::string> expected(8);
  expected[6] = "device MediaType=Card Stock MediaPosition=1 ManualFeed=false";
  EXPECT_EQ(recordedPages(out), expected);
  expectRenders(out);
}

TEST_F(MonoChainTest, BookletWithoutCoverSelectsNoMedia) {
  const std::string job = imposedJob(5, {"booklet=true"});
  EXPECT_EQ(readFile(info()), "PAGE_COUNT=8");
  const std::string out = finish(job,
                                 "QNBookletFold=True QNBookletCoverPage=False "
                                 "QNBookletCoverSource=Tray2 QNBookletCoverType=Card");
  EXPECT_EQ(recordedPages(out), std::vector<std::string>(8));
  expectRenders(out);
}

// A five-page manual-duplex job. The page-info file names the instruction
// page; the second half starts after half of PAGE_COUNT. psfinisher counts
// sheets, so with number-up 2 those page numbers become sheet numbers.
struct ManualDuplexCase {
  const char* name;
  std::vector<std::string> rendererOptions;
  int numberUp;  // above 1: pstops lays the pages out and psfinisher is told
  const char* pageInfo;
  const char* sheets;  // as printedSheets shows them
  int modeOneSheet;    // the instruction page's sheet
  int modeTwoSheet;    // the first sheet of the second half
};

const ManualDuplexCase kManualDuplexCases[] = {
    {"TrayUpBinUp",
     {"trayfacing=Tray_FaceUp", "binfacing=Bin_FaceUp"},
     1,
     "MDUPLX_BLANK_PAGE=8\r\nMDUPLX_INSTR_PAGE=4\r\nPAGE_COUNT=8",
     "1 3 5 I 2 4 - -",
     4,
     5},
    {"TrayUpBinDown",
     {"trayfacing=Tray_FaceUp", "binfacing=Bin_FaceDown"},
     1,
     "MDUPLX_BLANK_PAGE=8\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=8",
     "I 1 3 5 - 4 2 -",
     1,
     5},
    {"TrayDownBinUp",
     {"trayfacing=Tray_FaceDown", "binfacing=Bin_FaceUp"},
     1,
     "MDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=4\r\nPAGE_COUNT=8",
     "5 3 1 I - 2 4 -",
     4,
     5},
    {"TrayDownBinDown",
     {},
     1,
     "MDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=8",
     "I 2 4 - - 1 3 5",
     1,
     5},
    // Instruction page 5 of 12 is the first page of sheet 3.
    {"TwoUpTrayUpBinUp",
     {"number-up=2", "trayfacing=Tray_FaceUp", "binfacing=Bin_FaceUp"},
     2,
     "MDUPLX_BLANK_PAGE=11\r\nMDUPLX_INSTR_PAGE=5\r\nPAGE_COUNT=12",
     "1+2 5 I 3+4 - -",
     3,
     4},
    // Booklet pages in booklet order, two a side.
    {"BookletTrayDownBinDown",
     {"booklet=true"},
     2,
     "MDUPLX_BLANK_PAGE=7\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=12",
     "I 3 1 - 4+5 2",
     1,
     4},
};

void PrintTo(const ManualDuplexCase& c, std::ostream* os) {
  *os << c.name;
}

class ManualDuplexChain : public MonoChainTest,
                          public ::testing::WithParamInterface<ManualDuplexCase> {};

TEST_P(ManualDuplexChain, ModeCommandsStandBeforeTheSheetsThePageInfoNames) {
  const ManualDuplexCase& c = GetParam();
  std::vector<std::string> options = {"manualduplex=true"};
  options.insert(options.end(), c.rendererOptions.begin(), c.rendererOptions.end());
  std::string job = imposedJob(5, options);
  EXPECT_EQ(readFile(info()), c.pageInfo);
  std::string finisherOptions = "manualduplex=true";
  if (c.numberUp > 1) {
    job = laidOut(job, c.numberUp);
    finisherOptions += " number-up=" + std::to_string(c.numberUp);
  }
  const std::string out = finish(job, finisherOptions);
  EXPECT_EQ(leftovers(), std::set<std::string>());

  const PrintedSheets sheets = printedSheets(out);
  EXPECT_EQ(sheets.shown, c.sheets);
  std::vector<std::string> expected(sheets.told.size());
  ASSERT_GE(expected.size(), static_cast<size_t>(c.modeTwoSheet));
  expected[c.modeOneSheet - 1] = "mode 1";
  expected[c.modeTwoSheet - 1] = "mode 2";
  EXPECT_EQ(sheets.told, expected);
  expectRenders(out);
}

INSTANTIATE_TEST_SUITE_P(Facings, ManualDuplexChain, ::testing::ValuesIn(kManualDuplexCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
