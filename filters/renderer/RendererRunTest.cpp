// Runs the built renderer as its caller does (key=value arguments) on
// generated PDFs and checks the output with poppler's tools and qpdf.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "PdfTools.h"
#include "TestPdf.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using testpdf::Corner;
using testpdf::cornerColor;
using testsupport::fileExists;
using testsupport::readFile;

class RendererRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testpdf::writePdf(input, testpdf::pages(5))); }

  // Runs renderer (the test build, whose trace marker is startlog in the
  // test's folder) as its caller does.
  testsupport::ProcessResult run(std::vector<std::string> args,
                                 const char* program = RENDERER_UNDER_TEST_PATH) {
    testsupport::ProcessSpec spec;
    spec.argv = {program};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = testsupport::filterEnv(logs.path(), {{"RENDERER_TEST_STARTLOG", marker}});
    return testsupport::runProcess(spec);
  }

  std::vector<int> shownPages(const std::string& path) {
    std::vector<int> shown;
    int pages = pdftools::pdfInfo(path).pages;
    for (int page = 1; page <= pages; ++page)
      shown.push_back(pdftools::shownPageNumber(path, page));
    return shown;
  }

  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    DIR* d = opendir(dir.path().c_str());
    while (struct dirent* e = d ? readdir(d) : nullptr) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    if (d) closedir(d);
    std::sort(names.begin(), names.end());
    return names;
  }

  bool corner(int page, Corner where, Corner expectedColor) {
    double fx = where == Corner::kBottomLeft || where == Corner::kTopLeft ? 0.04 : 0.96;
    double fy = where == Corner::kTopLeft || where == Corner::kTopRight ? 0.04 : 0.96;
    testpdf::Rgb color{-1, -1, -1};
    return pdftools::pixelAt(output, page, fx, fy, color) &&
           pdftools::near(color, cornerColor(expectedColor));
  }

  testsupport::TempDir dir;
  testsupport::TempDir logs;  // TMPDIR of the runs: the trace log goes here
  std::string marker = logs.file("startlog");
  std::string input = dir.file("in.pdf");
  std::string output = dir.file("out.pdf");
  std::string info = dir.file("pageinfo");
};

TEST_F(RendererRunTest, ImposesABookletAndLeavesThePageCount) {
  testsupport::ProcessResult r =
      run({"input=" + input, "output=" + output, "booklet=true", "tmpfile=" + info});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  pdftools::PdfInfo meta = pdftools::pdfInfo(output);
  EXPECT_EQ(meta.pages, 8);
  EXPECT_EQ(meta.width, 612);
  EXPECT_EQ(meta.height, 792);
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(output, &check)) << check;
  EXPECT_EQ(shownPages(output), (std::vector<int>{4, 5, 0, 3, 2, 0, 0, 1}));
  EXPECT_EQ(readFile(info), "PAGE_COUNT=8");
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf", "out.pdf", "pageinfo"}));
}

TEST_F(RendererRunTest, RightToLeftWithCoversAndBundles) {
  ASSERT_TRUE(testpdf::writePdf(input, testpdf::pages(6)));
  run({"input=" + input, "output=" + output, "booklet=true", "rtl=1", "cover=nnnn", "signature=2"});
  // Logical list 0 0 1 2 3 4 5 6 0 0 0 0, bundles of 8 and 4, right to left.
  EXPECT_EQ(shownPages(output), (std::vector<int>{3, 2, 1, 4, 5, 0, 0, 6, 0, 0, 0, 0}));
}

TEST_F(RendererRunTest, TurnsEveryPageForOrientationTwoSeventy) {
  run({"input=" + input, "output=" + output, "booklet=true", "landscape-orientation=270"});
  ASSERT_EQ(pdftools::pdfInfo(output).pages, 8);
  // Output page 1 is source page 4, upside down: its bottom-left corner
  // colour shows at the top right.
  EXPECT_EQ(pdftools::shownPageNumber(output, 1), 4);
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kBottomLeft));
  EXPECT_TRUE(corner(1, Corner::kBottomLeft, Corner::kTopRight));
  EXPECT_TRUE(corner(1, Corner::kBottomRight, Corner::kTopLeft));
}

TEST_F(RendererRunTest, UprightWithoutTheTurnRule) {
  run({"input=" + input, "output=" + output, "booklet=true", "landscape-orientation=90"});
  EXPECT_TRUE(corner(1, Corner::kBottomLeft, Corner::kBottomLeft));
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kTopRight));
}

TEST_F(RendererRunTest, PagesRotatedTwoSeventyAreTurned) {
  testpdf::DocSpec spec = testpdf::pages(2);
  spec.pages[0].rotate = 270;
  spec.pages[1].rotate = 270;
  ASSERT_TRUE(testpdf::writePdf(input, spec));
  run({"input=" + input, "output=" + output, "booklet=true"});
  // Output page 1 is source page 2, drawn without its /Rotate and turned.
  EXPECT_EQ(pdftools::shownPageNumber(output, 1), 2);
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kBottomLeft));
}

TEST_F(RendererRunTest, BoxOffTheOriginTurnsLikeABoxAtTheOrigin) {
  testpdf::DocSpec spec = testpdf::pages(4);
  spec.originX = 200;
  spec.originY = 300;
  ASSERT_TRUE(testpdf::writePdf(input, spec));
  run({"input=" + input, "output=" + output, "booklet=true", "landscape-orientation=270"});
  double w = 0, h = 0;
  ASSERT_TRUE(pdftools::pageSize(output, 1, w, h));
  EXPECT_EQ(w, 612);
  EXPECT_EQ(h, 792);
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kBottomLeft));
  EXPECT_TRUE(corner(1, Corner::kBottomLeft, Corner::kTopRight));
}

TEST_F(RendererRunTest, BrokenInputExitsZeroAndLeavesNoFiles) {
  ASSERT_TRUE(testpdf::writeBrokenPdf(input));
  for (const char* second : {"manualduplex=false", "manualduplex=true"}) {
    testsupport::ProcessResult r =
        run({"input=" + input, "output=" + output, "booklet=true", second});
    EXPECT_EQ(r.exitCode, 0) << second;
    EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf"})) << second;
  }
}

TEST_F(RendererRunTest, InputWithoutPagesGivesNoOutput) {
  ASSERT_TRUE(testpdf::writeZeroPagePdf(input));
  EXPECT_EQ(run({"input=" + input, "output=" + output, "booklet=true"}).exitCode, 0);
  EXPECT_FALSE(fileExists(output));
}

TEST_F(RendererRunTest, WatermarkAloneWritesAValidPdfWithoutPages) {
  EXPECT_EQ(run({"input=" + input, "output=" + output, "watermark=true"}).exitCode, 0);
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(output, &check)) << check;
  EXPECT_EQ(pdftools::qpdfPageCount(output), 0);
}

TEST_F(RendererRunTest, BookletWithManualDuplexRemovesItsIntermediate) {
  EXPECT_EQ(run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true",
                 "tmpfile=" + info})
                .exitCode,
            0);
  EXPECT_TRUE(pdftools::qpdfCheck(output));
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf", "out.pdf", "pageinfo"}));
}

TEST_F(RendererRunTest, OutputThatIsTheInputIsRefused) {
  std::string before = readFile(input);
  EXPECT_EQ(run({"input=" + input, "output=" + input, "booklet=true", "tmpfile=" + info}).exitCode,
            0);
  EXPECT_EQ(readFile(input), before);
  EXPECT_FALSE(fileExists(info));
}

TEST_F(RendererRunTest, TracesTheRunWhileTheMarkerExists) {
  testsupport::writeFile(marker, "");
  testsupport::ProcessResult r = run({"input=" + input, "output=" + output, "booklet=true"});
  std::string log = readFile(logs.file("renderer.log"));
  EXPECT_EQ(r.err, "renderer.log Logfile Path : " + logs.file("renderer.log") + "\n");
  EXPECT_NE(log.find("<+Main:Main+>"), std::string::npos) << log;
  EXPECT_NE(log.find("Src file =" + input + " Dest file =" + output + " Return code =True"),
            std::string::npos);
  EXPECT_NE(log.find("Page Count =8"), std::string::npos);
  EXPECT_NE(log.find("4, 5, 0, 3, 2, 0, 0, 1, "), std::string::npos);
  EXPECT_EQ(readFile(marker), "renderer.log=" + logs.file("renderer.log"));
}

TEST_F(RendererRunTest, InstalledProgramImposesABooklet) {
  struct stat st;
  if (lstat("/tmp/startlog", &st) == 0) {
    GTEST_SKIP() << "/tmp/startlog exists; the installed program would trace and register there";
  }
  EXPECT_EQ(run({"input=" + input, "output=" + output, "booklet=true"}, RENDERER_PATH).exitCode, 0);
  EXPECT_EQ(pdftools::pdfInfo(output).pages, 8);
}

TEST_F(RendererRunTest, NothingSwitchedOnWritesNothing) {
  EXPECT_EQ(run({"input=" + input, "output=" + output, "tmpfile=" + info}).exitCode, 0);
  EXPECT_FALSE(fileExists(output));
  EXPECT_FALSE(fileExists(info));
}

}  // namespace
