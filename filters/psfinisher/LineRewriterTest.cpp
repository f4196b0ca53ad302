// The PostScript line rewriter: one golden case per rule, the line reading
// it depends on (1024-byte cut, CR and LF, NUL bytes), the universal exit
// sequences the output takes out, and the input copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "LineRewriter.h"

namespace psfinisher {
namespace {

// Feeds small PostScript texts through rewritePostScript in memory and compares what comes out
// byte for byte. A table pairs a job setup and an input with the expected output; rewrite() runs
// one such pair with its own option store and streams, and returns the output, its copy and the
// input copy. The golden test checks the first two against the table, and the separate tests after
// it look at the input copy and at a page-size feature that never closes. Inputs and expected
// texts share the same constants and page helpers, so changing one of those moves both sides of a
// comparison.
const std::string kUEL = "\x1b%-12345X";
// Expected in place of the first "%%BeginProlog" line, whose own line end goes with it. After
// "%%BeginProlog\r\n" the CR has already ended the line, so the LF stays behind as an empty line:
// that is the extra "\n" after this text in the golden case.
const std::string kPatchProlog =
    "%%BeginProlog\n%%BeginFeature: *JobPatchFile 1\n%%Quenby Macintosh PPD File 1\n"
    "%%EndFeature\n";
// Holds the feature alone, without the lines that open and close its block, so that the cases can
// set it between "[{" and "} stopped cleartomark" or between "sfcl{" and "}efcl".
const std::string kPageSize =
    "%%BeginFeature: *PageSize A4\n<</PageSize[595 842]>>setpagedevice\n%%EndFeature\n";
const std::string kInputSlot =
    "%%BeginFeature: *InputSlot Tray2\n<</MediaPosition 1>>setpagedevice\n%%EndFeature\n";

// A stream collected in memory.
class MemoryStream {
 public:
  // The stream is given the addresses of data_ and size_ and writes to them later. Both are
  // declared before file_ so that their initialisers have run by then; with file_ first they would
  // overwrite what the stream had stored.
  MemoryStream() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryStream() {
    // Closing comes before freeing: fclose still writes to the buffer and may move it. The buffer
    // belongs to the caller of open_memstream, so fclose does not release it.
    if (file_) fclose(file_);
    free(data_);
  }
  FILE* file() const { return file_; }
  std::string text() {
    // data_ and size_ are only sure to be current after a flush. The string is built from the size
    // and not up to a terminator, so NUL bytes in the output are kept.
    fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  FILE* file_;
};

struct RewriteResult {
  std::string output;
  std::string inputCopy;
  std::string outputCopy;
};

// The defaults describe a job without options that is no booklet and has no page count. The table
// fills the members by position, so their order matters: {kCover, true, false, 6} is a six-page
// booklet without manual duplex.
struct JobSetup {
  const char* options = "";
  bool booklet = false;
  bool manualDuplex = false;
  int pages = 0;
};

RewriteResult rewrite(const std::string& input, const JobSetup& setup = {}) {
  argumentStore store;
  store.initWithOptionString(setup.options);
  // fmemopen may refuse a size of zero, so an empty input is read from /dev/null, which is at its
  // end from the start.
  FILE* in = input.empty() ? fopen("/dev/null", "rb")
                           : fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  MemoryStream out, inCopy, outCopy;
  // Declared after the memory streams it is given, so it is destroyed before them.
  PrinterOutput output(out.file(), outCopy.file());
  rewritePostScript({in, &output, inCopy.file()},
                    {store, setup.booklet, setup.manualDuplex, setup.pages, 1});
  // The texts are collected only after finish(), so anything it still writes is part of the
  // result.
  output.finish();
  fclose(in);
  return {out.text(), inCopy.text(), outCopy.text()};
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// characters allowed in an identifier.
struct GoldenCase {
  const char* name;
  JobSetup setup;
  std::string input;
  std::string output;
};

std::string pageLine(int page) {
  return "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\n";
}

std::string pages(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += pageLine(i) + "x\n";
  return text;
}

// The pages with the cover's media selection after the given page's line.
std::string coverAfterPage(int page, int count, const std::string& attributes) {
  // Everything up to and including the page's own line. This is a prefix of pages(count) as long
  // as page is not above count, so cutting its length off pages(count) leaves the rest. For page 5
  // of 6 the block follows "%%Page: 5 5", and the rest is "x", "%%Page: 6 6" and "x".
  const std::string before = pages(page - 1) + pageLine(page);
  return before + "[{\n<< /DeferredMediaSelection true " + attributes +
         " >> setpagedevice\n} stopped cleartomark\n" + pages(count).substr(before.size());
}

// In the expected block Tray2 turns into "/ManualFeed false /MediaPosition 1" and Card into
// "/MediaType (Card Stock)".
const char kCover[] = "QNBookletCoverPage=True QNBookletCoverSource=Tray2 QNBookletCoverType=Card";
// Both options are needed: with the collate value false, another case expects the "/Collate false"
// line unchanged.
const char kPoster[] = "QNPosterEnablePS=True com.apple.print.PrintSettings.PMCopyCollate..b.=TRUE";
// In a booklet the line itself is written, then an empty line, and what follows is left out up to
// the line with "statusdict /duplexer get exec". The same words without "exec" do not end the
// skipping.
const std::string kFold = "<< /QNBookletFold true >> pop\n";

// Several inputs depend on exact byte counts. A line piece holds 1024 bytes, so 1020 letters leave
// room for four more: kUEL is cut after its "1", and "JobPatchFile" becomes "JobP" and "atchFile".
// Texts with a NUL byte state their length, since a plain literal would end at the NUL: "a", the
// NUL, the 19 bytes of "@PJL SET HOLD = OFF" and the line feed make 22.
const GoldenCase kGoldenCases[] = {
    {"PjlAndUelLinesAreRemoved",
     {},
     "%!PS\n@PJL SET RESOLUTION = 600\n" + kUEL + "@PJL JOB\n" + kUEL + "\nshow @PJL x\n@PJLX\n",
     "%!PS\nshow @PJL x\n@PJLX\n"},
    {"UelInsideALineIsRemoved",
     {},
     "0 0 moveto " + kUEL + "@PJL SET HOLD = OFF\nshowpage " + kUEL + "\n",
     "0 0 moveto @PJL SET HOLD = OFF\nshowpage \n"},
    {"UelAcrossTheCutIsRemoved",
     {},
     std::string(1020, 'a') + kUEL + "@PJL SET HOLD = OFF\n",
     std::string(1020, 'a') + "@PJL SET HOLD = OFF\n"},
    {"UelInANulLineIsRemoved",
     {},
     std::string("a\0", 2) + kUEL + "@PJL SET HOLD = OFF\n",
     std::string("a\0@PJL SET HOLD = OFF\n", 22)},
    {"UelBroughtTogetherByADroppedLineIsRemoved",
     {},
     // The line cut after "ESC%-1", the PJL line dropped, "2345X" would
     // complete it.
     std::string(1020, 'a') + "\x1b%-1@PJL SET HOLD = OFF\n2345X b\n",
     std::string(1020, 'a') + " b\n"},
    {"FirstJobPatchFileAndTwoLinesAfterItAreRemoved",
     {},
     "a\n%%BeginFeature: *JobPatchFile 1\n@PJL gone\nstill gone\nb\n"
     "%%BeginFeature: *JobPatchFile 2\nc\n",
     "a\nb\n%%BeginFeature: *JobPatchFile 2\nc\n"},
    {"FirstPrologIsReplacedByOurJobPatchFile",
     {},
     "%!PS\n%%BeginProlog\r\n/a 1 def\n%%BeginProlog\n",
     "%!PS\n" + kPatchProlog + "\n/a 1 def\n%%BeginProlog\n"},
    {"PageSizeIsRepeatedAfterThePaperSource",
     {},
     "[{\n" + kPageSize + "} stopped cleartomark\n[{\n" + kInputSlot + "} stopped cleartomark\n" +
         "[{\n%%BeginFeature: *InputSlot Tray3\n%%EndFeature\n} stopped cleartomark % 2\n",
     "[{\n" + kPageSize + "} stopped cleartomark\n[{\n" + kInputSlot + "} stopped cleartomark\n" +
         "[{\n" + kPageSize + "} stopped cleartomark\n" +
         // From the second paper source on, its closing line is the first one's.
         "[{\n%%BeginFeature: *InputSlot Tray3\n%%EndFeature\n} stopped cleartomark\n[{\n" +
         kPageSize + "} stopped cleartomark\n"},
    {"MarkerModeWrapsTheRepeatedPageSize",
     {},
     "sfcl{\n" + kPageSize + "}efcl\nsfcl{\n" + kInputSlot + "} stopped cleartomark\n}efcl\n",
     "sfcl{\n" + kPageSize + "}efcl\nsfcl{\n" + kInputSlot + "} stopped cleartomark\n}efcl\n" +
         "sfcl{\n" + kPageSize + "}efcl\n"},
    {"PaperSourceBeforeAnyPageSizeIsUnchanged",
     {},
     "[{\n" + kInputSlot + "} stopped cleartomark\n[{\n" + kPageSize + "} stopped cleartomark\n",
     "[{\n" + kInputSlot + "} stopped cleartomark\n[{\n" + kPageSize + "} stopped cleartomark\n"},
    {"PageRegionCountsAsPageSizeAndAPaperSourceEndsAnOpenCapture",
     {},
     "%%BeginFeature: *PageRegion A5\n<<>>setpagedevice\n%%BeginFeature: *InputSlot Tray2\n"
     "} stopped cleartomark\n%%EndFeature\n",
     "%%BeginFeature: *PageRegion A5\n<<>>setpagedevice\n%%BeginFeature: *InputSlot Tray2\n"
     "} stopped cleartomark\n[{\n%%BeginFeature: *PageRegion A5\n<<>>setpagedevice\n"
     "%%BeginFeature: *InputSlot Tray2\n} stopped cleartomark\n%%EndFeature\n"},
    {"CollatedPosterForcesCollation",
     {kPoster},
     "<< /Collate false >> setpagedevice % job\n",
     "<< /Collate true >> setpagedevice\n"},
    {"PosterWithoutCollationKeepsTheLine",
     {"QNPosterEnablePS=True com.apple.print.PrintSettings.PMCopyCollate..b.=false"},
     "<< /Collate false >> setpagedevice\n",
     "<< /Collate false >> setpagedevice\n"},
    {"CoverMediaStandsOnThePageBeforeTheLast",
     {kCover, true, false, 6},
     pages(6),
     coverAfterPage(5, 6, "/ManualFeed false /MediaPosition 1 /MediaType (Card Stock)")},
    {"ManualFeedCoverWithoutType",
     {"QNBookletCoverPage QNBookletCoverSource=ManualPaper", true, false, 6},
     pages(6),
     coverAfterPage(5, 6, "/ManualFeed true ")},
    {"PrinterTrayCoverWithType",
     {"QNBookletCoverPage QNBookletCoverSource=PrinterS QNBookletCoverType=Custom3", true, false,
      3},
     pages(3),
     coverAfterPage(2, 3, "/MediaType (Custom Type 3)")},
    {"CoverWithoutSourceOrTypeIsUnchanged",
     {"QNBookletCoverPage", true, false, 6},
     pages(6),
     pages(6)},
    {"ManualDuplexBookletGetsNoCoverMedia", {kCover, true, true, 6}, pages(6), pages(6)},
    {"CoverPageFalseGetsNoCoverMedia",
     {"QNBookletCoverPage=False QNBookletCoverSource=Tray2", true, false, 6},
     pages(6),
     pages(6)},
    {"OneSheetBookletGetsNoCoverMedia", {kCover, true, false, 1}, pages(1), pages(1)},
    {"FoldFeatureIsCutToTheDuplexCommand",
     {"", true},
     "a\n" + kFold + "b\nstatusdict /duplexer get\nstatusdict /duplexer get exec\nc\n",
     "a\n" + kFold + "\nstatusdict /duplexer get exec\nc\n"},
    {"FoldWithoutDuplexCommandDropsTheRest",
     {"", true},
     "a\n" + kFold + "b\nc\n",
     "a\n" + kFold + "\n"},
    {"FoldLineOutsideABookletIsUnchanged", {}, "a\n" + kFold + "b\n", "a\n" + kFold + "b\n"},
    {"NulLineIsWrittenWhileTheFoldSkips",
     {"", true},
     "a\n" + kFold + std::string("b\0c\nd\n", 6),
     "a\n" + kFold + "\n" + std::string("b\0c\n", 4)},
    {"NulLinesPassUntouchedAndChangeNoState",
     {kCover, true, false, 2},
     std::string("@PJL \0\n%%Page: \0\n", 17) + pages(2),
     std::string("@PJL \0\n%%Page: \0\n", 17) +
         coverAfterPage(1, 2, "/ManualFeed false /MediaPosition 1 /MediaType (Card Stock)")},
    {"NulLineDoesNotSwitchMarkerMode",
     {},
     std::string("sfcl{\0\n", 7) + "[{\n" + kPageSize + "} stopped cleartomark\n[{\n" + kInputSlot +
         "} stopped cleartomark\n",
     std::string("sfcl{\0\n", 7) + "[{\n" + kPageSize + "} stopped cleartomark\n[{\n" + kInputSlot +
         "} stopped cleartomark\n[{\n" + kPageSize + "} stopped cleartomark\n"},
    {"CarriageReturnLinesAreRewrittenEachOnItsOwn",
     {},
     "%!PS\r@PJL JOB\r\n%%BeginProlog\r/a 1 def\r",
     "%!PS\r\n" + kPatchProlog + "/a 1 def\r"},
    {"LastLineWithoutLineEndIsRewritten", {}, "%!PS\n%%BeginProlog", "%!PS\n" + kPatchProlog},
    {"LongLineIsCutAt1024Bytes",
     {},
     std::string(1024, 'a') + "@PJL SET X\n" + std::string(1020, 'b') + "JobPatchFile\nc\nd\n",
     // The cut piece begins with "@PJL "; the name split by a cut is not found.
     std::string(1024, 'a') + std::string(1020, 'b') + "JobPatchFile\nc\nd\n"},
    {"EmptyInputWritesNothing", {}, "", ""},
};

class RewriterGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RewriterGolden, WritesTheExpectedLines) {
  const GoldenCase& c = GetParam();
  RewriteResult r = rewrite(c.input, c.setup);
  EXPECT_EQ(r.output, c.output);
  // The copy is held to the same expected text, so it must show the rewritten lines and not the
  // ones that were read.
  EXPECT_EQ(r.outputCopy, c.output);
}

// Without the name function the cases would be listed by their index instead of by the rule they
// cover.
INSTANTIATE_TEST_SUITE_P(Rules, RewriterGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& param) { return std::string(param.param.name); });

// "@PJL x" is dropped from the output but was read as a line, so it is in the copy. The two "skip"
// lines after the patch feature are missing from both. "%%BeginProlog" is copied as it arrived,
// while the output holds its replacement.
TEST(LineRewriter, InputCopyLacksOnlyTheLinesDiscardedUnread) {
  const std::string input =
      "a\n@PJL x\n%%BeginFeature: *JobPatchFile 1\nskip 1\nskip 2\n%%BeginProlog\n";
  RewriteResult r = rewrite(input);
  EXPECT_EQ(r.inputCopy, "a\n@PJL x\n%%BeginFeature: *JobPatchFile 1\n%%BeginProlog\n");
  EXPECT_EQ(r.output, "a\n" + kPatchProlog);
}

TEST(LineRewriter, PageSizeFeatureThatNeverEndsIsNotKept) {
  std::string input = "[{\n%%BeginFeature: *PageSize Huge\n";
  // Adds 2000 lines of 41 bytes, 82,000 bytes without an "%%EndFeature". The paper source that
  // follows would end a capture that is still open and have it repeated, as the PageRegion case in
  // the table shows, so an unchanged output proves that the capture was dropped.
  for (int i = 0; i < 2000; ++i) input += std::string(40, 'q') + "\n";
  const std::string slot = "[{\n" + kInputSlot + "} stopped cleartomark\n";
  RewriteResult r = rewrite(input + slot);
  // Past the cap the capture is given up: the paper source is not followed
  // by a block that would never close.
  EXPECT_EQ(r.output, input + slot);

  // A page-size feature after the abandoned one is captured as usual.
  r = rewrite(input + "[{\n" + kPageSize + "} stopped cleartomark\n" + slot);
  // This run has its own store and streams and owes nothing to the first. The repeated block holds
  // just the short page size; the long one is copied through once.
  EXPECT_EQ(r.output, input + "[{\n" + kPageSize + "} stopped cleartomark\n" + slot + "[{\n" +
                          kPageSize + "} stopped cleartomark\n");
}

}  // namespace
}  // namespace psfinisher
