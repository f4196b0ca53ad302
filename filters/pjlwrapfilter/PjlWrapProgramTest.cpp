// pjlwrapfilter as the print system runs it: the PJL header in front of a
// pstops job for each option set, the collate request, the border inset,
// the trailing Ctrl-D, a job with its own PJL, hostile option values, and
// the exit status and messages. Ghostscript reads every output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/HexText.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

const std::string kUEL = "\x1b%-12345X";
const std::string kEnter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
// The lines that end the header when no brightness, contrast or economy option is given. With
// VDEconoMode on, the last one changes to ON and a DENSITY line follows it.
const std::string kImageDefaults =
    "@PJL SET QCOLORCORRECTION = AUTO\n"
    "@PJL SET QIMAGEBRIGHTNESS = 0\n"
    "@PJL SET QIMAGECONTRAST = 0\n"
    "@PJL SET ECONOMODE = OFF\n";
const std::string kCodeSet = "@PJL SET STRINGCODESET = UTF8\n";
const std::string kUsage = "ERROR: pjlwrapfilter job-id user title copies options [file]\n";

std::string fixture(const std::string& relative) {
  return std::string(PJLWRAPFILTER_TESTDATA) + "/" + relative;
}

std::string readFixture(const std::string& relative) {
  return testsupport::readFile(fixture(relative));
}

// One job option as cupsParseOptions reads it back, whatever its bytes.
std::string option(const std::string& name, const std::string& value) {
  // The leading blank separates this option from the one before, so callers can simply join the
  // results into one options string.
  std::string text = " " + name + "=";
  for (char c : value) {
    if (!std::isalnum(static_cast<unsigned char>(c))) text += '\\';
    text += c;
  }
  return text;
}

// Builds the value of the options that carry their text in hex, such as userName, sectionName and
// the hold key: "alice" is passed as 616C696365.
std::string hex(const std::string& bytes) {
  return VDCStringEncode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A pstops job without the Ctrl-D that pstops puts after "%%EOF".
std::string withoutCtrlD(const std::string& job) {
  // The last 7 bytes are the six of the "%%EOF" line and the Ctrl-D. Checking them first makes a
  // fixture with another ending show up here and not as a puzzling difference in the output.
  EXPECT_EQ(job.substr(job.size() - 7), "%%EOF\n\x04");
  return job.substr(0, job.size() - 1);
}

// The whole expected output for a job that brings no PJL of its own. For such a job the filter
// writes both exit sequences itself, so the body given here must already be without its Ctrl-D.
std::string wrapped(const std::string& header, const std::string& body) {
  return kUEL + "@PJL\n" + header + kEnter + body + kUEL;
}

// The lines between the opening UEL and the ENTER LANGUAGE line.
std::vector<std::string> headerLines(const std::string& out) {
  std::vector<std::string> lines;
  // The nine bytes of the exit sequence and the five of "@PJL" with its line end are skipped, so
  // the lines begin at offset 14.
  size_t start = (kUEL + "@PJL\n").size();
  size_t end = out.find(kEnter);
  // rfind with position 0 matches at the very start only. An output of another form gives one
  // marker line, which fails the caller's count and prefix checks instead of passing as an empty
  // header.
  if (out.rfind(kUEL + "@PJL\n", 0) != 0 || end == std::string::npos) return {"(no header)"};
  while (start < end) {
    // A line end is always found, because the ENTER LANGUAGE text that lies further on ends with
    // one. Each piece keeps its line end.
    size_t lf = out.find('\n', start);
    lines.push_back(out.substr(start, lf + 1 - start));
    start = lf + 1;
  }
  return lines;
}

// Where the output holds a universal exit sequence.
std::vector<size_t> uelOffsets(const std::string& out) {
  std::vector<size_t> at;
  for (size_t pos = out.find(kUEL); pos != std::string::npos; pos = out.find(kUEL, pos + 1)) {
    at.push_back(pos);
  }
  return at;
}

std::string without(std::string text, const std::string& part) {
  // Each search starts again from the beginning, so a part that forms only when the bytes around a
  // removed one join up is taken out too. The part must not be empty, or the loop would never end.
  for (size_t pos; (pos = text.find(part)) != std::string::npos;) text.erase(pos, part.size());
  return text;
}

// A document's own universal exit sequences: at the start of a line, inside
// one, cut by the 1024-byte line end, in a line with a NUL byte; in
// comments, so the PostScript stays what it was.
std::string withDocumentUels(const std::string& job) {
  // The PJL text behind each sequence stays in the document when the sequence is removed. What the
  // tests check is that no exit sequence is left in front of it to make it a command.
  const std::string pjl = kUEL + "@PJL SET HOLD = OFF\n";
  const std::string lines =
      "%" + pjl + "% x " + pjl + "%" + std::string(1019, 'c') + pjl + std::string("% \0 ", 4) + pjl;
  // 12 is the length of the "%%EndProlog" line with its line end, so the text goes in right behind
  // it. The job has to hold that line: without it find's npos plus 12 would wrap round to 11.
  const size_t at = job.find("%%EndProlog\n") + 12;
  return job.substr(0, at) + lines + job.substr(at);
}

// Ghostscript gets the PostScript without its PJL, so this says nothing about the PJL lines; the
// tests compare those as bytes.
bool renders(const std::string& out, std::string* why) {
  return testsupport::rendersInGhostscript(testsupport::stripPjl(out), why);
}

// Runs the built filter as a process of its own, so arguments, environment, exit status and both
// output streams are the real ones. GoogleTest makes a new object for each test, and with it a new
// temporary directory.
class PjlWrapProgram : public ::testing::Test {
 protected:
  // The job as the sixth argument; the PPD named by "PPD" unless ppd is
  // "(unset)".
  testsupport::ProcessResult run(const std::string& options, const std::string& job,
                                 const std::string& ppd = fixture("T9.ppd")) {
    // Each call overwrites the same job.ps, which works because the runs of a test follow one
    // another.
    testsupport::writeFile(dir_.file("job.ps"), job);
    // With the file the filter counts seven arguments, its own name included, and opens the file;
    // the standard input given here stays empty.
    return runArgs({"42", "tester", "Two pages", "1", options, dir_.file("job.ps")}, "", ppd);
  }

  testsupport::ProcessResult runArgs(const std::vector<std::string>& args,
                                     const std::string& stdinData,
                                     const std::string& ppd = fixture("T9.ppd")) {
    testsupport::ProcessSpec spec;
    spec.argv = {PJLWRAPFILTER_PATH};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = testsupport::filterEnv(dir_.path());
    // For "(unset)" the variable is not added, so the filter's getenv returns null. That is
    // another case than a path to a file that does not exist.
    if (ppd != "(unset)") spec.env["PPD"] = ppd;
    spec.stdinData = stdinData;
    return testsupport::runProcess(spec);
  }

  testsupport::TempDir dir_;
};

// The "everything" case shows the order of the header: code set, job name and owner, accounting,
// hold, then image settings. Several cases fix what counts as a match: "true " with a blank is not
// true, PrinterS is no known mode though it begins with Print, and Secure without a usable key
// writes no hold lines at all. The key 3039 is hex text for the two characters 09, so its leading
// zero has to survive.
TEST_F(PjlWrapProgram, WritesTheExactHeaderForEachOptionSet) {
  struct Case {
    const char* what;
    std::string options;
    std::string header;
  } cases[] = {
      {"no options", "", kCodeSet + kImageDefaults},
      {"job name and owner",
       option("com.apple.print.JobInfo.PMJobName", "Quarterly report") +
           option("com.apple.print.JobInfo.PMJobOwner", "alice"),
       kCodeSet + "@PJL JOB NAME = \"Quarterly report\"\n@PJL SET USERNAME = \"alice\"\n" +
           kImageDefaults},
      {"accounting on",
       " VDTolvern=True xq.veldora.printers.T9.userName=4AC3BC7267656E"
       " xq.veldora.printers.T9.sectionName=53616C6573",
       kCodeSet +
           "@PJL SET QJOBCREDUSERNAME = \"J\xC3\xBCrgen\"\n"
           "@PJL SET VDPUSERNAME = \"J\xC3\xBCrgen\"\n"
           "@PJL SET QJOBCREDDEPTID = \"Sales\"\n"
           "@PJL SET VDPSECTIONNAME = \"Sales\"\n" +
           kImageDefaults},
      {"accounting on in capitals, user only",
       " VDTolvern=TRUE xq.veldora.printers.T9.userName=616C696365"
       " xq.veldora.printers.T9.sectionName=",
       kCodeSet +
           "@PJL SET QJOBCREDUSERNAME = \"alice\"\n"
           "@PJL SET VDPUSERNAME = \"alice\"\n" +
           kImageDefaults},
      {"accounting off",
       " VDTolvern=False xq.veldora.printers.T9.userName=616C696365"
       " xq.veldora.printers.T9.sectionName=53616C6573",
       kCodeSet + kImageDefaults},
      {"accounting with a trailing blank",
       option("VDTolvern", "true ") + " xq.veldora.printers.T9.userName=616C696365",
       kCodeSet + kImageDefaults},
      {"secure with a key", " VDPrintMode=Secure xq.veldora.printers.T9.SecureKey=31323334",
       kCodeSet +
           "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PRIVATE\n@PJL SET HOLDKEY = \"1234\"\n"
           "@PJL SET QDUPLICATEHELDJOBS = SAVE\n" +
           kImageDefaults},
      {"secure as the pane stores it", " VDPrintMode=secure xq.veldora.printers.T9.secureKey=3039",
       kCodeSet +
           "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PRIVATE\n@PJL SET HOLDKEY = \"09\"\n"
           "@PJL SET QDUPLICATEHELDJOBS = SAVE\n" +
           kImageDefaults},
      {"secure without a key", " VDPrintMode=Secure", kCodeSet + kImageDefaults},
      {"secure with an empty key",
       " VDPrintMode=Secure xq.veldora.printers.T9.SecureKey=", kCodeSet + kImageDefaults},
      {"store", " VDPrintMode=Store",
       kCodeSet +
           "@PJL SET HOLD = STORE\n@PJL SET HOLDTYPE = PUBLIC\n"
           "@PJL SET QDUPLICATEHELDJOBS = SAVE\n" +
           kImageDefaults},
      {"hold", " VDPrintMode=Hold",
       kCodeSet +
           "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PUBLIC\n@PJL SET QDUPLICATEHELDJOBS = SAVE\n" +
           kImageDefaults},
      {"hold in capitals", " VDPrintMode=HOLD",
       kCodeSet +
           "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PUBLIC\n@PJL SET QDUPLICATEHELDJOBS = SAVE\n" +
           kImageDefaults},
      {"proof", " VDPrintMode=Proof",
       kCodeSet +
           "@PJL SET HOLD = PROOF\n@PJL SET HOLDTYPE = PUBLIC\n"
           "@PJL SET QDUPLICATEHELDJOBS = SAVE\n" +
           kImageDefaults},
      {"print", " VDPrintMode=Print", kCodeSet + kImageDefaults},
      {"another mode", " VDPrintMode=PrinterS", kCodeSet + kImageDefaults},
      {"brightness and contrast", " VDBrightness=2 VDContrast=-1",
       kCodeSet + "@PJL SET QCOLORCORRECTION = AUTO\n@PJL SET QIMAGEBRIGHTNESS = 2\n"
                  "@PJL SET QIMAGECONTRAST = -1\n@PJL SET ECONOMODE = OFF\n"},
      {"economode", " VDEconoMode=True",
       kCodeSet + "@PJL SET QCOLORCORRECTION = AUTO\n@PJL SET QIMAGEBRIGHTNESS = 0\n"
                  "@PJL SET QIMAGECONTRAST = 0\n@PJL SET ECONOMODE = ON\n@PJL SET DENSITY = 1\n"},
      {"economode off", " VDEconoMode=False", kCodeSet + kImageDefaults},
      {"everything",
       option("com.apple.print.JobInfo.PMJobName", "Report") +
           option("com.apple.print.JobInfo.PMJobOwner", "bob") +
           " VDTolvern=true xq.veldora.printers.T9.userName=626F62"
           " xq.veldora.printers.T9.sectionName=4F7073 VDPrintMode=Proof"
           " VDBrightness=-3 VDContrast=4 VDEconoMode=true",
       kCodeSet + "@PJL JOB NAME = \"Report\"\n@PJL SET USERNAME = \"bob\"\n"
                  "@PJL SET QJOBCREDUSERNAME = \"bob\"\n@PJL SET VDPUSERNAME = \"bob\"\n"
                  "@PJL SET QJOBCREDDEPTID = \"Ops\"\n@PJL SET VDPSECTIONNAME = \"Ops\"\n"
                  "@PJL SET HOLD = PROOF\n@PJL SET HOLDTYPE = PUBLIC\n"
                  "@PJL SET QDUPLICATEHELDJOBS = SAVE\n"
                  "@PJL SET QCOLORCORRECTION = AUTO\n@PJL SET QIMAGEBRIGHTNESS = -3\n"
                  "@PJL SET QIMAGECONTRAST = 4\n@PJL SET ECONOMODE = ON\n@PJL SET DENSITY = 1\n"},
  };
  const std::string job = readFixture("pstops/two-pages-1up.ps");
  for (const Case& c : cases) {
    testsupport::ProcessResult r = run(c.options, job);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    // Compares the whole output byte for byte, so an extra line, a changed order or a Ctrl-D left
    // at the end fails as well as a wrong value.
    EXPECT_EQ(r.out, wrapped(c.header, withoutCtrlD(job))) << c.what;
    std::string why;
    EXPECT_TRUE(renders(r.out, &why)) << c.what << ": " << why;
  }
}

// The request needs three things together: a mode is given, it is not Print in any case, and the
// copies option is above 1. The last three cases each lack one of them. The job is the same
// throughout and holds its count line even where no request may appear.
TEST_F(PjlWrapProgram, AsksForCollatedCopiesBeforeTheCopyCountOfAHeldJob) {
  const std::string request =
      "%!\n%Set collate copies = copy:\n<< /CollatedCopies 3 >> setuserparams\n%EndUserSetup\n";
  struct Case {
    std::string options;
    bool asks;
  } cases[] = {
      {" VDPrintMode=Hold com.apple.print.PrintSettings.PMCopies..n.=3", true},
      {" VDPrintMode=Secure com.apple.print.PrintSettings.PMCopies..n.=3", true},
      {" VDPrintMode=Store com.apple.print.PrintSettings.PMCopies..n.=3", true},
      {" VDPrintMode=Print com.apple.print.PrintSettings.PMCopies..n.=3", false},
      {" VDPrintMode=PRINT com.apple.print.PrintSettings.PMCopies..n.=3", false},
      {" VDPrintMode=Hold com.apple.print.PrintSettings.PMCopies..n.=1", false},
      {" VDPrintMode=Hold", false},
      {" com.apple.print.PrintSettings.PMCopies..n.=3", false},
  };
  const std::string job = readFixture("pstops/two-pages-2up-border-3copies.ps");
  const std::string countLine = "%RBINumCopies: 3\n";
  for (const Case& c : cases) {
    testsupport::ProcessResult r = run(c.options, job);
    EXPECT_EQ(r.exitCode, 0) << c.options;
    // With the wrapper and header taken off, the cases can share one expected body although their
    // hold lines differ.
    std::string body = testsupport::stripPjl(r.out);
    std::string expected = withoutCtrlD(job);
    // The request has to stand right before the count line. A fixture without that line would make
    // find return npos and insert throw, so the case cannot pass by accident.
    if (c.asks) expected.insert(expected.find(countLine), request);
    EXPECT_EQ(body, expected) << c.options;
    std::string why;
    EXPECT_TRUE(renders(r.out, &why)) << c.options << ": " << why;
  }
}

TEST_F(PjlWrapProgram, MovesThePageBordersInwardWhenTheBorderIsOn) {
  const std::string job = readFixture("pstops/two-pages-2up-border-3copies.ps");
  // With d = 1.475 the first two numbers grow by d and the last two shrink by 2d, so the frame
  // moves in evenly on each side: 3.3 + 1.475 gives 4.77 as printed, 588.4 - 2.95 gives 585.45 and
  // 835.4 - 2.95 gives 832.45. The rewritten line ends in CR LF, unlike the original.
  const std::string border = "3.3 3.3 588.4 835.4 ESPrs\n";
  // x scale 0.678 from the page's translate-and-scale line: d = 1 / 0.678.
  const std::string inset = "4.77 4.77 585.45 832.45 ESPrs\r\n";
  std::string moved = withoutCtrlD(job);
  // The loop ends because the replacement does not contain the text searched for.
  for (size_t at; (at = moved.find(border)) != std::string::npos;) {
    moved.replace(at, border.size(), inset);
  }
  // Guards the test itself: if the fixture held no such border line, both expected bodies would be
  // equal and the cases could not tell on from off.
  ASSERT_NE(moved, withoutCtrlD(job));
  struct Case {
    const char* options;
    bool inward;
  } cases[] = {
      {" com.apple.print.PrintSettings.PMBorder..b.=true", true},
      {" com.apple.print.PrintSettings.PMBorder..b.=TRUE", true},
      {" com.apple.print.PrintSettings.PMBorder..b.=false", false},
      {"", false},
  };
  for (const Case& c : cases) {
    testsupport::ProcessResult r = run(c.options, job);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(testsupport::stripPjl(r.out), c.inward ? moved : withoutCtrlD(job)) << c.options;
    std::string why;
    EXPECT_TRUE(renders(r.out, &why)) << c.options << ": " << why;
  }
}

// The end-of-file state begins with a line of exactly six bytes and then lasts to the end of the
// job, so the Ctrl-D after "%%Trailer" goes too. "%%EOF" with a blank does not start it, and a
// Ctrl-D followed by a line end is a line of two bytes, which stays.
TEST_F(PjlWrapProgram, DropsALoneCtrlDOnlyAfterTheEndOfFileLine) {
  const std::string page = "%!PS\n/Helvetica findfont 20 scalefont setfont 72 72 moveto (x) show\n";
  struct Case {
    std::string body;
    std::string written;
  } cases[] = {
      {page + "showpage\n%%EOF\n\x04", page + "showpage\n%%EOF\n"},
      {page + "showpage\n%%EOF\n%%Trailer\n\x04", page + "showpage\n%%EOF\n%%Trailer\n"},
      {page + "showpage\n%%EOF\n\x04\n", page + "showpage\n%%EOF\n\x04\n"},
      {page + "showpage\n%%EOF \n\x04", page + "showpage\n%%EOF \n\x04"},
      {page + "\x04\nshowpage\n", page + "\x04\nshowpage\n"},
  };
  for (const Case& c : cases) {
    testsupport::ProcessResult r = run("", c.body);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, wrapped(kCodeSet + kImageDefaults, c.written)) << c.body;
  }
  testsupport::ProcessResult r = run("", cases[0].body);
  std::string why;
  EXPECT_TRUE(renders(r.out, &why)) << why;
}

// Image data holds the marks' pairs by chance ("%%", "%R", "@P"), also
// next to the texts the rules act on: the collate request, the UEL taken
// out and the Ctrl-D after "%%EOF" all still happen.
TEST_F(PjlWrapProgram, ChancePairsInImageDataHideNoTextBesideThem) {
  // The near misses differ in how late they fail: "%%q" right after the pair, but "%%EOx", "@PJx"
  // and "%RBx" on the last byte the filter's mark check compares. The leading percent sign makes
  // each line a PostScript comment, so the data does not disturb rendering.
  const std::string chance = "% J/Lo%%q@Px%Ry%%EOx@PJx%RBx\n";
  const std::string page = "%!PS\n/Helvetica findfont 20 scalefont setfont 72 72 moveto (x) show\n";
  // Grows to 10345 copies of the 29-byte line, 300005 bytes, so the texts that matter lie deep in
  // the job and are found only after long runs have been copied.
  std::string data;
  while (data.size() < 300000) data += chance;
  // The count line and the exit sequence have chance pairs before and after them. The sequence
  // stands inside a PostScript string, where its removal shows as "(ab)".
  const std::string job = page + data + "%RBINumCopies: 3\n" + chance + "(a\x1b%-12345Xb) pop\n" +
                          data + "showpage\n%%EOF\n\x04";
  const std::string request =
      "%!\n%Set collate copies = copy:\n<< /CollatedCopies 3 >> setuserparams\n%EndUserSetup\n";
  testsupport::ProcessResult r =
      run(" VDPrintMode=Hold com.apple.print.PrintSettings.PMCopies..n.=3", job);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(testsupport::stripPjl(r.out), page + data + request + "%RBINumCopies: 3\n" + chance +
                                              "(ab) pop\n" + data + "showpage\n%%EOF\n");
  std::string why;
  EXPECT_TRUE(renders(r.out, &why)) << why;
}

// Covers the way through copyJobPjl: the job's RESOLUTION line passes first and the header follows
// it, so the header's settings come after the job's own. On this way the filter adds no closing
// exit sequence; the last one in the output is the job's.
TEST_F(PjlWrapProgram, PutsTheHeaderRightBeforeTheJobsOwnEnterLanguage) {
  const std::string job = readFixture("pjl/two-pages-in-pjl.ps");
  const std::string options = option("com.apple.print.JobInfo.PMJobName", "Report");
  testsupport::ProcessResult r = run(options, job);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  // The job's first line becomes the filter's own; its JOB NAME commands
  // give way to the header's; it closes its PJL job itself.
  EXPECT_EQ(r.out, kUEL + "@PJL\n@PJL SET RESOLUTION = 600\n" + kCodeSet +
                       "@PJL JOB NAME = \"Report\"\n" + kImageDefaults + kEnter +
                       readFixture("src/two-pages.ps") + kUEL + "@PJL EOJ\n" + kUEL);
  std::string why;
  EXPECT_TRUE(renders(r.out, &why)) << why;
}

// The second input begins with an exit sequence but has no "@PJL" behind it, so the filter must
// still take it for plain PostScript and write its own header, and not look for PJL lines of the
// job.
TEST_F(PjlWrapProgram, DocumentCannotEndOrStartAPjlJob) {
  const std::string job = withDocumentUels(withoutCtrlD(readFixture("pstops/two-pages-1up.ps")));
  // The sequence also begins the document's first line.
  for (const std::string& input : {job, kUEL + job}) {
    testsupport::ProcessResult r = run(" VDPrintMode=Hold", input);
    EXPECT_EQ(r.exitCode, 0);
    // Two offsets are allowed, the very first byte and the last nine, both written by the filter.
    EXPECT_EQ(uelOffsets(r.out), (std::vector<size_t>{0, r.out.size() - kUEL.size()}));
    // The rest of the document must be untouched, including the PJL text that stood behind the
    // removed sequences.
    EXPECT_EQ(r.out.substr(r.out.find(kEnter) + kEnter.size()),
              without(without(job, kUEL), kUEL) + kUEL);
    std::string why;
    EXPECT_TRUE(renders(r.out, &why)) << why;
  }
}

TEST_F(PjlWrapProgram, JobWithItsOwnPjlKeepsOnlyTheUelThatEndsItsPostScript) {
  const std::string ps = readFixture("src/two-pages.ps");
  // The job's first line holds both the exit sequence and a JOB NAME command; the filter drops
  // that line whole and writes its own opening. The sequences put into the document stand inside
  // lines, so none of them can pass for the one that ends the PostScript, which begins a line.
  const std::string job =
      kUEL + "@PJL JOB NAME = \"x\"\n" + kEnter + withDocumentUels(ps) + kUEL + "@PJL EOJ\n" + kUEL;
  testsupport::ProcessResult r = run(" VDPrintMode=Hold", job);
  EXPECT_EQ(r.exitCode, 0);
  const std::string end = kUEL + "@PJL EOJ\n" + kUEL;
  // Must stop the test when it fails, because the subtractions below would wrap round for a
  // shorter output.
  ASSERT_GE(r.out.size(), end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
  // Left are the filter's opening, the sequence that ends the PostScript and the one after the EOJ
  // command.
  EXPECT_EQ(uelOffsets(r.out),
            (std::vector<size_t>{0, r.out.size() - end.size(), r.out.size() - kUEL.size()}));
  std::string why;
  EXPECT_TRUE(renders(r.out, &why)) << why;
}

// Uses the installed printer description in place of the small test one. Duplex is passed along
// with the filter's own options and adds no PJL line to the expected header.
TEST_F(PjlWrapProgram, RunsWithTheShippedSamplePpd) {
  const std::string ppd = std::string(VELDORA_DATA_DIR) + "/ppd/veldora-tarvix-t9.ppd";
  const std::string job = readFixture("pstops/two-pages-1up.ps");
  testsupport::ProcessResult r =
      run(" VDPrintMode=Hold VDBrightness=2 VDContrast=-1 VDEconoMode=True Duplex=DuplexNoTumble "
          "VDTolvern=True xq.veldora.printers.T9.userName=616C696365",
          job, ppd);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            wrapped(kCodeSet + "@PJL SET QJOBCREDUSERNAME = \"alice\"\n"
                               "@PJL SET VDPUSERNAME = \"alice\"\n"
                               "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PUBLIC\n"
                               "@PJL SET QDUPLICATEHELDJOBS = SAVE\n"
                               "@PJL SET QCOLORCORRECTION = AUTO\n@PJL SET QIMAGEBRIGHTNESS = 2\n"
                               "@PJL SET QIMAGECONTRAST = -1\n@PJL SET ECONOMODE = ON\n"
                               "@PJL SET DENSITY = 1\n",
                    withoutCtrlD(job)));
}

// The header is written only on reaching an ENTER LANGUAGE line, so here even the Hold option
// leaves no trace. The JOB NAME commands are dropped all the same, and the sequence at the end is
// the job's own, as the filter adds none on this way.
TEST_F(PjlWrapProgram, CopiesAJobPjlWithoutEnterLanguageAndWritesNoHeader) {
  const std::string job =
      kUEL + "@PJL JOB NAME = \"x\"\n@PJL INFO STATUS\n@PJL JOB NAME = \"y\"\n" + kUEL + "\n";
  testsupport::ProcessResult r = run(" VDPrintMode=Hold", job);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, kUEL + "@PJL\n@PJL INFO STATUS\n" + kUEL + "\n");
}

TEST_F(PjlWrapProgram, PassesLongLinesAndNulBytesWhole) {
  // The long line has 5003 bytes, more than four pieces of 1023, so a piece must not gain a line
  // end or lose bytes at its border. The NUL bytes check that lengths are used and not C string
  // ends, and the CR LF that line ends pass unchanged.
  const std::string body = "%!PS\n% " + std::string(5000, 'L') + "\n% nul " +
                           std::string("\0\0", 2) + " inside\r\nshowpage\n";
  testsupport::ProcessResult r = run("", body);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, wrapped(kCodeSet + kImageDefaults, body));
  std::string why;
  EXPECT_TRUE(renders(r.out, &why)) << why;
}

// Values arrive in two ways, as escaped text and as hex. In the hex ones the control bytes appear
// only after decoding, so cleaning the options string beforehand would not catch them.
TEST_F(PjlWrapProgram, HostileValuesCannotAddPjlLines) {
  const std::vector<std::string> hostile = {
      "a\r\n@PJL SET HOLD = OFF", "b\"\n@PJL SET HOLDTYPE = PUBLIC\n\"",
      "c\x1b%-12345X@PJL EOJ\r",  "\n\n\n",
      "\"\"\x1b\x1b\r\r",
  };
  const char* const rawOptions[] = {"com.apple.print.JobInfo.PMJobName",
                                    "com.apple.print.JobInfo.PMJobOwner", "VDBrightness",
                                    "VDContrast"};
  const char* const hexOptions[] = {"xq.veldora.printers.T9.userName",
                                    "xq.veldora.printers.T9.sectionName",
                                    "xq.veldora.printers.T9.SecureKey"};
  const std::string job = readFixture("pstops/two-pages-1up.ps");
  for (const std::string& value : hostile) {
    std::string options = " VDTolvern=true VDPrintMode=Secure";
    for (const char* name : rawOptions) options += option(name, value);
    for (const char* name : hexOptions) options += option(name, hex(value));
    testsupport::ProcessResult r = run(options, job);
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> lines = headerLines(r.out);
    // 15 is one code set line, two for name and owner, four for accounting, four for the secure
    // hold and four image settings. A line end that got through would raise the count. The value
    // of three line ends cleans to nothing and still has to give the same 15 lines.
    EXPECT_EQ(lines.size(), 15u) << value;
    for (const std::string& line : lines) {
      EXPECT_EQ(line.rfind("@PJL ", 0), 0u) << line;
      // LF is not looked for because headerLines splits at it; an extra one shows in the count or
      // as a line without the PJL prefix.
      EXPECT_EQ(line.find_first_of("\r\x1b"), std::string::npos) << line;
      // Two quotes are the pair around a value, so a quote inside it must have been turned into an
      // apostrophe.
      size_t quotes = std::count(line.begin(), line.end(), '"');
      EXPECT_TRUE(quotes == 0 || quotes == 2) << line;
    }
    // The search starts at 1 to pass over the opening sequence; the next one found must be the
    // closing one.
    EXPECT_EQ(r.out.find(kUEL, 1), r.out.size() - kUEL.size()) << value;
    std::string why;
    EXPECT_TRUE(renders(r.out, &why)) << why;
  }
}

TEST_F(PjlWrapProgram, HoldKeyAppearsInNoMessage) {
  const std::string key = "31343135";  // "1415"
  const std::string options = " VDPrintMode=Secure xq.veldora.printers.T9.SecureKey=" + key;
  // The runs cover a good job, an empty one, an absent PPD, a job from standard input and an
  // absent job file, so messages from different steps are searched.
  std::vector<testsupport::ProcessResult> runs = {
      run(options, readFixture("pstops/two-pages-1up.ps")),
      run(options, ""),
      run(options, "%!PS\n", dir_.file("absent.ppd")),
      runArgs({"1", "u", "t", "1", options}, "%!PS\nshowpage\n"),
      runArgs({"1", "u", "t", "1", options, dir_.file("absent.ps")}, ""),
  };
  for (const testsupport::ProcessResult& r : runs) {
    // The key is looked for as it was passed and, below, as decoded, since a message could carry
    // either form.
    EXPECT_EQ(r.err.find(key), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("1415"), std::string::npos) << r.err;
  }
  // Shows that the key was really read and used; otherwise its absence from the messages would
  // prove nothing.
  EXPECT_NE(runs[0].out.find("@PJL SET HOLDKEY = \"1415\"\n"), std::string::npos);
}

// The count of six includes the program's name, so the list here has five entries and no file.
TEST_F(PjlWrapProgram, ReadsTheJobFromStandardInputWithSixArguments) {
  const std::string job = readFixture("pstops/two-pages-1up.ps");
  testsupport::ProcessResult r = runArgs({"1", "u", "t", "1", " VDEconoMode=true"}, job);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            wrapped(kCodeSet + "@PJL SET QCOLORCORRECTION = AUTO\n@PJL SET QIMAGEBRIGHTNESS = 0\n"
                               "@PJL SET QIMAGECONTRAST = 0\n@PJL SET ECONOMODE = ON\n"
                               "@PJL SET DENSITY = 1\n",
                    withoutCtrlD(job)));
}

// The lists make counts of 1, 5 and 8 with the program's name, on both sides of the accepted 6 and
// 7. The count is checked before any output, so nothing may be written.
TEST_F(PjlWrapProgram, WrongArgumentCountExitsOneWithTheUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"1", "u", "t", "1"},
        std::vector<std::string>{"1", "u", "t", "1", "", "f", "extra"}}) {
    testsupport::ProcessResult r = runArgs(args, "%!PS\n");
    EXPECT_EQ(r.exitCode, 1) << args.size();
    EXPECT_EQ(r.err, kUsage);
    EXPECT_EQ(r.out, "");
  }
}

// A directory can be opened for reading, so its case depends on the filter's own check after open,
// which sets the error that the message names.
TEST_F(PjlWrapProgram, UnreadableJobFileExitsOne) {
  struct Case {
    std::string path;
    std::string err;
  } cases[] = {
      {dir_.file("absent.ps"), "ERROR: unable to open print file.: No such file or directory\n"},
      {dir_.path(), "ERROR: unable to open print file.: Is a directory\n"},
  };
  for (const Case& c : cases) {
    testsupport::ProcessResult r = runArgs({"1", "u", "t", "1", "", c.path}, "");
    EXPECT_EQ(r.exitCode, 1) << c.path;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

// The PPD is opened before the first byte of output, so a failure leaves the output empty and not
// with a half-written PJL job. The status stays 0 and the message is the only sign.
TEST_F(PjlWrapProgram, MissingOrBrokenPpdWritesNothingAndExitsZero) {
  testsupport::writeFile(dir_.file("broken.ppd"), "not a PPD\n");
  for (const std::string& ppd : {dir_.file("absent.ppd"), dir_.file("broken.ppd")}) {
    testsupport::ProcessResult r = run("", "%!PS\nshowpage\n", ppd);
    EXPECT_EQ(r.exitCode, 0) << ppd;
    EXPECT_EQ(r.err, "ERROR: ppeOpenFile(" + ppd + ")\n");
    EXPECT_EQ(r.out, "");
  }
  testsupport::ProcessResult r = run("", "%!PS\nshowpage\n", "(unset)");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "ERROR: ppeOpenFile((null))\n");
  EXPECT_EQ(r.out, "");
}

// The filter reads the first line before it writes its opening sequence, so an empty job sends the
// printer nothing. The file and standard input must behave alike.
TEST_F(PjlWrapProgram, EmptyJobWritesNothingAndExitsZero) {
  testsupport::ProcessResult r = run(" VDPrintMode=Hold", "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "ERROR: Empty print file!\n");
  EXPECT_EQ(r.out, "");
  r = runArgs({"1", "u", "t", "1", ""}, "");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "ERROR: Empty print file!\n");
}

TEST_F(PjlWrapProgram, FailedWriteOfTheOutputExitsOne) {
  testsupport::writeFile(dir_.file("job.ps"), readFixture("pstops/two-pages-1up.ps"));
  testsupport::ProcessSpec spec;
  // Writes to /dev/full fail with "no space left", and the shell is there to redirect the output
  // to it. The quoted empty options argument must stay, or the filter would count six arguments
  // and take the file's path for the options. The single quotes need paths without a quote of
  // their own.
  spec.argv = {"/bin/sh", "-c",
               std::string("exec '") + PJLWRAPFILTER_PATH + "' 1 u t 1 '' '" + dir_.file("job.ps") +
                   "' >/dev/full"};
  spec.env = testsupport::filterEnv(dir_.path(), {{"PPD", fixture("T9.ppd")}});
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "ERROR: unable to write print data.\n");
}

}  // namespace
