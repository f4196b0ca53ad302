// The manual-duplex pre-pass: where the mode commands stand, the placement
// fix of N-up instruction and blank pages, and the intermediate file.
#include <gtest/gtest.h>

#include <cstdio>

#include "ManualBookletOrder.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace psfinisher {
namespace {

// Runs manualBookletOrder on small jobs held in memory and compares the intermediate file byte for
// byte. job() chains the texts of page() between a header and "%%EOF"; the expected texts start
// from the same helpers, with the mode commands put in by withBefore() and fixedPage() standing
// for sheets whose placement is replaced. The commands and the placement are spelled out again
// here, so changing them in the pass means changing them here too.
const std::string kModeOne =
    "statusdict dup /setmanualduplexmode known {begin 1 setmanualduplexmode end}{pop}ifelse\n";
const std::string kModeTwo =
    "statusdict dup /setmanualduplexmode known {begin 2 setmanualduplexmode end}{pop}ifelse\n";
const std::string kPlacement = "-24 0 translate\n1.5 1.5 scale\n";
// On a fixed sheet "setup" stays because it comes before the "translate" line. That line starts
// the dropping, which takes the "scale" line with it.
const std::string kSetup = "%%BeginPageSetup\nsetup\n10 20 translate\n0.5 0.5 scale\n";

std::string page(int n) {
  return "%%Page: " + std::to_string(n) + " " + std::to_string(n) + "\n" + kSetup +
         "%%EndPageSetup\nbody\nshowpage\n";
}

// The page with its setup's placement replaced.
std::string fixedPage(int n) {
  return "%%Page: " + std::to_string(n) + " " + std::to_string(n) + "\n" +
         "%%BeginPageSetup\nsetup\n" + kPlacement + "%%EndPageSetup\nbody\nshowpage\n";
}

std::string job(int count) {
  std::string text = "%!PS-Adobe-3.0\n";
  for (int i = 1; i <= count; ++i) text += page(i);
  return text + "%%EOF\n";
}

struct PassResult {
  int status;
  std::string output;
  bool exists;
};

PassResult runPass(const std::string& input, int instructionPage, int blankPage, int pages,
                   int numberUp) {
  // Lives until the function returns, so the file is still there when it is read back.
  testsupport::TempDir dir;
  const std::string path = dir.file("qen_manualPS7");
  FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  PassResult r;
  r.status = manualBookletOrder(in, path, instructionPage, blankPage, pages, numberUp);
  fclose(in);
  r.exists = testsupport::fileExists(path);
  r.output = r.exists ? testsupport::readFile(path) : "";
  return r;
}

// Inserts the text before the given page's "%%Page:" line of job(count).
std::string withBefore(std::string text, int pageNumber, const std::string& insert) {
  // The space after the number keeps page 1 from matching "%%Page: 10". The page must exist in the
  // text: otherwise insert() is given npos and throws.
  const size_t at = text.find("%%Page: " + std::to_string(pageNumber) + " ");
  // A second insertion before the same page lands behind the first, so nested calls list the
  // commands in the order in which they are written.
  return text.insert(at, insert);
}

struct ModeCase {
  const char* name;
  int count, instructionPage, blankPage, pages, numberUp;
  std::string expected;
};

// Half of six is three, so the second mode command stands before sheet 4. The first one is left to
// the table entry, which adds it before sheet 3.
std::string nUpJob() {
  return "%!PS-Adobe-3.0\n" + page(1) + page(2) + fixedPage(3) + kModeTwo + page(4) + page(5) +
         fixedPage(6) + "%%EOF\n";
}

// The second command is due once pages / 2 pages have gone by, rounded down: 10 gives five and
// puts it before page 6, 7 gives three and puts it before page 4, and 0 puts it before page 1,
// right behind the first command.
const ModeCase kModeCases[] = {
    {"TenPages", 10, 1, 0, 10, 1, withBefore(withBefore(job(10), 6, kModeTwo), 1, kModeOne)},
    {"NoPageCountPutsBothBeforeTheFirstPage", 3, 1, 0, 0, 1,
     withBefore(job(3), 1, kModeOne + kModeTwo)},
    {"OddPageCountRoundsTheHalfDown", 7, 1, 0, 7, 1,
     withBefore(withBefore(job(7), 4, kModeTwo), 1, kModeOne)},
    {"InstructionPageInTheMiddle", 8, 5, 8, 8, 1,
     withBefore(withBefore(job(8), 5, kModeOne), 5, kModeTwo)},
    // Two up: instruction sheet 3 and blank sheet 6 get the fixed placement.
    {"TwoUpFixesInstructionAndBlankSheets", 6, 3, 6, 6, 2, withBefore(nUpJob(), 3, kModeOne)},
};

class ModeCommands : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeCommands, StandBeforeTheirPages) {
  const ModeCase& c = GetParam();
  PassResult r = runPass(job(c.count), c.instructionPage, c.blankPage, c.pages, c.numberUp);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, ModeCommands, ::testing::ValuesIn(kModeCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A blank page of 0 matches no sheet, as counting starts at 1.
TEST(ManualBookletOrder, TwoUpFirstSheetIsFixedAndTheSecondCopied) {
  PassResult r = runPass(job(2), 1, 0, 2, 2);
  EXPECT_EQ(r.output,
            "%!PS-Adobe-3.0\n" + kModeOne + fixedPage(1) + kModeTwo + page(2) + "%%EOF\n");
}

// On sheet 1 "showpage" ends the dropping and is written, but no placement is. On sheet 2 the page
// line of sheet 3 is written without ending it, so "still gone" is lost and the placement lands in
// sheet 3's setup. The last "translate" comes after that setup and stays.
TEST(ManualBookletOrder, DroppingEndsAtShowpageAndSurvivesAPageLine) {
  const std::string input =
      "%%Page: 1 1\n%%BeginPageSetup\n1 1 translate\ngone\nshowpage\n"
      "%%Page: 2 2\n%%BeginPageSetup\n2 2 translate\n%%Page: 3 3\nstill gone\n%%EndPageSetup\n"
      "3 3 translate\n";
  // Sheets 1 and 2 armed (instruction and blank page of a 2-up job).
  PassResult r = runPass(input, 1, 2, 0, 2);
  EXPECT_EQ(r.output, kModeOne + kModeTwo +
                          "%%Page: 1 1\n%%BeginPageSetup\nshowpage\n"
                          "%%Page: 2 2\n%%BeginPageSetup\n%%Page: 3 3\n" +
                          kPlacement + "%%EndPageSetup\n3 3 translate\n");
}

// A 2-up instruction sheet as pstops lays it out: the sheet's setup, then
// each page's placement and its own setup, which its body relies on.
TEST(ManualBookletOrder, OnlyTheSheetSetupOfAFixedSheetIsReplaced) {
  // The first "%%EndPageSetup" ends the replacement, so the later "300 20 translate" and the
  // second page's setup must come out unchanged.
  const std::string pages =
      "pdfStartPage\n%%EndPageSetup\nfirst\nshowpage\n"
      "300 20 translate\n0.5 0.5 scale\npdfStartPage\n%%EndPageSetup\nsecond\nshowpage\n";
  PassResult r = runPass("%%Page: 1 1\n" + kSetup + "%%EndPageSetup\n" + pages, 1, 0, 0, 2);
  EXPECT_EQ(r.output, kModeOne + kModeTwo + "%%Page: 1 1\n%%BeginPageSetup\nsetup\n" + kPlacement +
                          "%%EndPageSetup\n" + pages);
}

// With no "translate" in the setup nothing is dropped and no placement is added; the end of the
// setup stops the search before the body's "translate" is reached.
TEST(ManualBookletOrder, TranslateInTheBodyOfAFixedSheetIsKept) {
  const std::string input =
      "%%Page: 1 1\n%%BeginPageSetup\npdfStartPage\n%%EndPageSetup\n"
      "5 5 translate\nbody\nshowpage\n";
  PassResult r = runPass(input, 1, 0, 0, 2);
  EXPECT_EQ(r.output, kModeOne + kModeTwo + input);
}

TEST(ManualBookletOrder, NumberUpOneLeavesEveryLineInPlace) {
  PassResult r = runPass(job(2), 1, 2, 2, 1);
  EXPECT_EQ(r.output, withBefore(withBefore(job(2), 2, kModeTwo), 1, kModeOne));
}

TEST(ManualBookletOrder, CopiesLastLineWithoutEndAndNulLinesWhole) {
  // The length of 22 counts the NUL. The line begins like a page line but is not counted as one,
  // so both commands wait for the real page 1.
  const std::string nulLine("%%Page: \0 1 translate\n", 22);
  PassResult r = runPass(nulLine + "%%Page: 1 1\nlast", 1, 0, 0, 2);
  EXPECT_EQ(r.output, nulLine + kModeOne + kModeTwo + "%%Page: 1 1\nlast");
}

TEST(ManualBookletOrder, PageLineAfterA1024ByteCutCounts) {
  // Fills one piece exactly, so that the next piece begins with "%%Page:" although no line end
  // came before it.
  const std::string longLine(1024, 'x');
  PassResult r = runPass(longLine + "%%Page: 1 1\n", 1, 0, 0, 1);
  EXPECT_EQ(r.output, longLine + kModeOne + kModeTwo + "%%Page: 1 1\n");
}

TEST(ManualBookletOrder, FileThatCannotBeCreatedFails) {
  testsupport::TempDir dir;
  const std::string input = job(1);
  FILE* in = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  ::testing::internal::CaptureStderr();
  // The folder "missing" does not exist, so creating the output fails. The input stays open and is
  // closed by the test.
  EXPECT_EQ(manualBookletOrder(in, dir.file("missing/qen_manualPS7"), 1, 0, 0, 1), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR: Unable to create necessary file.\n");
  fclose(in);
}

}  // namespace
}  // namespace psfinisher
