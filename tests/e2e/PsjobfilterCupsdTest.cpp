// psjobfilter run by a private cupsd for a queue of the colour-series PPD:
// the scheduler puts CUPS's pstops in front of it, hands it the job options
// and PPD, and writes its output to the queue's file device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/NetNamespace.h"
#include "support/PrivateCupsd.h"

namespace {

using testsupport::PrivateCupsd;

const std::string kUel = "\x1b%-12345X";

std::string fixture(const std::string& relative) {
  return std::string(PSJOBFILTER_TESTDATA) + "/" + relative;
}

class PsjobfilterUnderCupsd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
    // The filter is the test driver, its installation paths in the
    // scheduler's folder (and libcups's own leak not counted against it
    // in the sanitizer build).
    cupsd_.addFile("bin/psjobfilter_testdriver", testsupport::readFile(PSJOBFILTER_TESTDRIVER));
    cupsd_.addFile("lsan.supp", testsupport::readFile(LSAN_SUPPRESSIONS), 0644);
    cupsd_.addFile("bin/filter/psjobfilter",
                   "#!/bin/sh\nLSAN_OPTIONS=suppressions=" + cupsd_.path("lsan.supp") +
                       "\nexport LSAN_OPTIONS\nexec " + cupsd_.path("bin/psjobfilter_testdriver") +
                       " --system-version-plist " + cupsd_.path("SystemVersion.plist") +
                       " --model-dir-format " + cupsd_.path("model/%@") + " -- \"$0\" \"$@\"\n");
  }

  void installCustomisationFile() {
    mkdir(cupsd_.path("model").c_str(), 0755);
    mkdir(cupsd_.path("model/M7").c_str(), 0755);
    mkdir(cupsd_.path("model/M7/Plist").c_str(), 0755);
    cupsd_.addFile("model/M7/Plist/FilterCustomize.plist",
                   testsupport::readFile(fixture("model/M7/Plist/FilterCustomize.plist")), 0644);
  }

  void startWithQueue() {
    std::string why;
    ASSERT_TRUE(cupsd_.start(why)) << why;
    ASSERT_TRUE(cupsd_.addFileQueue("m7", fixture("M7.ppd"), why)) << why;
  }

  // Prints the job and answers what reached the device.
  std::string print(const std::string& file, const std::string& options = "") {
    int job = cupsd_.submit("m7", file, options);
    EXPECT_GT(job, 0);
    if (job <= 0) return std::string();
    EXPECT_TRUE(cupsd_.idle("m7", 60)) << cupsd_.jobLog();
    std::string log = cupsd_.jobLog();
    std::string tag = "[Job " + std::to_string(job) + "] ";
    EXPECT_NE(log.find(tag + "Job completed."), std::string::npos) << log;
    EXPECT_NE(log.find("/bin/filter/psjobfilter) exited with no errors."), std::string::npos)
        << log;
    return cupsd_.output("m7");
  }

  static void expectPrintable(const std::string& out, int pages) {
    std::string ps = testsupport::stripPjl(out);
    std::string why;
    EXPECT_TRUE(testsupport::rendersInGhostscript(ps, &why)) << why;
    EXPECT_EQ(testsupport::gsPageCount(ps), pages);
    // The held page setup is gone (the job has no "cg_md begin" line), the
    // pstops feature code stays, and the final Ctrl-D is dropped.
    EXPECT_EQ(ps.find("%%BeginPageSetup"), std::string::npos);
    EXPECT_NE(ps.find("%%BeginFeature: *PageSize A4\n"), std::string::npos);
    // The PCL orientation request, guarded so that a printer without the
    // procedure set skips it.
    EXPECT_NE(ps.find("%%BeginSetup\n/VDOptions /ProcSet resourcestatus {pop pop "
                      "<</PclOrientation 0>> /VDOptions /ProcSet findresource /setVDoptions get "
                      "exec} if\n"),
              std::string::npos);
    EXPECT_EQ(ps.size() < 6 ? ps : ps.substr(ps.size() - 6), "%%EOF\n");
  }

  bool spoolFilesLeft() {
    return system(
               ("test -z \"$(ls -A '" + cupsd_.path("tmp") + "' | grep pstoMacRud2)\"").c_str()) !=
           0;
  }

  testsupport::TempDir dir_;
  PrivateCupsd cupsd_{dir_};
};

TEST_F(PsjobfilterUnderCupsd, PrintsAPostScriptJobWithoutPjl) {
  ASSERT_NO_FATAL_FAILURE(startWithQueue());
  std::string out = print(fixture("src/three-pages.ps"));
  EXPECT_EQ(out.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  expectPrintable(out, 3);
}

TEST_F(PsjobfilterUnderCupsd, WrapsTheJobInPjlWithTheModelsCustomisationFile) {
  installCustomisationFile();
  ASSERT_NO_FATAL_FAILURE(startWithQueue());
  std::string out = print(fixture("src/three-pages.ps"));
  EXPECT_EQ(out.rfind(kUel + "@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0\n", 0),
            0u);
  std::string end = kUel + "@PJL EOJ\n" + kUel + "\n";
  ASSERT_GT(out.size(), end.size());
  EXPECT_EQ(out.substr(out.size() - end.size()), end);
  expectPrintable(out, 3);
}

TEST_F(PsjobfilterUnderCupsd, JobOptionsBecomeTheHeaderAndReplaceTheDuplexFeature) {
  installCustomisationFile();
  ASSERT_NO_FATAL_FAILURE(startWithQueue());
  std::string out = print(fixture("src/three-pages.ps"),
                          "Duplex=DuplexNoTumble VDDuplex=Double Binding=Short SendEMail=True "
                          "EMailAddress=ops@example.com VDCollate=True "
                          "com.apple.print.PrintSettings.PMCopies..n.=2");
  EXPECT_EQ(out.rfind(kUel + "@PJL JOB\n@PJL SET MAILNOTICE = ON\n"
                             "@PJL SET MAILADDRESS = \"ops@example.com\"\n@PJL SET QTY = 2\n"
                             "@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS-Adobe-3.0\n",
                      0),
            0u);
  // pstops's block for the PPD's Duplex choice keeps its comments; the
  // items' code stands in for its lines.
  EXPECT_NE(out.find("%%BeginFeature: *Duplex DuplexNoTumble\n<</Duplex true>>setpagedevice\n"
                     "<</Tumble true>>setpagedevice\n%%EndFeature\n"),
            std::string::npos);
  expectPrintable(out, 3);
}

// A poster of a document whose creator psjobfilter does not know is
// spooled and copied as it is.
TEST_F(PsjobfilterUnderCupsd, SpooledJobPrintsWholeAndLeavesNoSpoolFile) {
  ASSERT_NO_FATAL_FAILURE(startWithQueue());
  std::string plain = print(fixture("src/three-pages.ps"));
  std::string spooled = print(fixture("src/three-pages.ps"), "Combination=2x2");
  expectPrintable(spooled, 3);
  EXPECT_EQ(spooled, plain);
  EXPECT_FALSE(spoolFilesLeft());
}

// Three pages make a booklet of one sheet, through both spool files: the
// outside carries the blank back and the first page, the inside the
// second and third.
TEST_F(PsjobfilterUnderCupsd, BookletGoesThroughBothSpoolFilesAndLeavesNone) {
  ASSERT_NO_FATAL_FAILURE(startWithQueue());
  std::string out = print(fixture("src/three-pages.ps"), "VDDuplex=BookletL Binding=Short");
  expectPrintable(out, 2);
  std::vector<testsupport::GsPage> sides = testsupport::gsPages(testsupport::stripPjl(out));
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_NE(sides[0].text.find("First page"), std::string::npos) << sides[0].text;
  EXPECT_EQ(sides[0].text.find("Second page"), std::string::npos) << sides[0].text;
  EXPECT_NE(sides[1].text.find("Second page"), std::string::npos) << sides[1].text;
  EXPECT_NE(sides[1].text.find("Third page"), std::string::npos) << sides[1].text;
  EXPECT_NE(out.find("%%Page: (0,1) 1\n"), std::string::npos);
  EXPECT_FALSE(spoolFilesLeft());
}

// The scheduler's pstops lays the job out 1-up; psjobfilter puts the cover
// in front and places four pages a sheet itself.
TEST_F(PsjobfilterUnderCupsd, CoverAndFourUpJobIsLaidOutAgain) {
  installCustomisationFile();
  ASSERT_NO_FATAL_FAILURE(startWithQueue());
  std::string out = print(fixture("src/seven-pages.ps"),
                          "com.apple.print.PrintSettings.PMLayoutRows..n.=2 "
                          "com.apple.print.PrintSettings.PMLayoutColumns..n.=2 "
                          "FrontCoverPage=True FrontCoverOption=BlankPrinter FrontCoverTray=Tray2");
  EXPECT_EQ(out.rfind(kUel + "@PJL JOB\n", 0), 0u);
  std::string ps = testsupport::stripPjl(out);
  std::string why;
  EXPECT_TRUE(testsupport::rendersInGhostscript(ps, &why)) << why;
  EXPECT_EQ(testsupport::gsPageCount(ps), 3);
  // The cover is blank; pages 1 to 4 on the second sheet, 5 to 7 on the
  // third.
  std::vector<int> sheetOf(8, 0);
  for (const testsupport::GsTextSpan& span : testsupport::gsTextSpans(ps)) {
    for (int page = 1; page <= 7; ++page) {
      if (span.text == "Page" + std::to_string(page)) sheetOf[page] = span.page;
    }
  }
  EXPECT_EQ(sheetOf, (std::vector<int>{0, 2, 2, 2, 2, 3, 3, 3}));
  EXPECT_NE(ps.find("/MediaPosition 0>>setpagedevice\n}if\n<</MediaType (plain)>>setpagedevice\n"),
            std::string::npos);
}

}  // namespace
