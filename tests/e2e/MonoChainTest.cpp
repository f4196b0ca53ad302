// The mono chain end to end: renderer -> pdftops -> psfinisher, with the
// page-info file between renderer and psfinisher, and the printer data read
// by Ghostscript with a prelude that records per page what the printer is
// told (manual-duplex mode, media selection, collation).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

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

  std::string info() const { return dir_.file("pageinfo"); }

  testsupport::TempDir dir_;
};

// What the printer is told on each page, in page order: the recorded lines
// that came before the page ended, joined by "; ".
std::vector<std::string> recordedPages(const std::string& printerData) {
  const std::string prelude = readFile(RECORD_PRINTER_PS);
  testsupport::GsRun gs =
      testsupport::ghostscript(prelude + testsupport::stripPjl(printerData), {"-sDEVICE=nullpage"});
  EXPECT_EQ(gs.exitCode, 0) << gs.err;
  std::vector<std::string> pages;
  std::string pending;
  std::istringstream lines(gs.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("page ", 0) == 0) {
      EXPECT_EQ(line, "page " + std::to_string(pages.size() + 1));
      pages.push_back(pending);
      pending.clear();
    } else {
      pending += (pending.empty() ? "" : "; ") + line;
    }
  }
  EXPECT_EQ(pending, "") << "recorded after the last page";
  return pages;
}

void expectRenders(const std::string& printerData) {
  std::string why;
  EXPECT_TRUE(testsupport::rendersInGhostscript(testsupport::stripPjl(printerData), &why)) << why;
}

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

}  // namespace
