// Whole jobs with the model's job-ticket tables (testdata/model/M7): the PJL
// job around the PostScript, the header lines in serial order, feature
// blocks replaced by the items' code, spooled jobs, and job options that
// try to add PJL commands. Ghostscript renders every output.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "psjobfilter/FilterTestSupport.h"
#include "support/Text.h"

namespace {

using psjobtest::FilterJob;
using psjobtest::JobSetup;
using psjobtest::optionsArgument;
using psjobtest::pjlHeaderLines;
using psjobtest::readFixture;
using psjobtest::withoutPageSetupLines;
using psjobtest::withPclOrientation;

using Pairs = std::vector<std::pair<std::string, std::string>>;

const std::string kUel = "\x1b%-12345X";
const std::string kEnter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";

// Options for every PJL item of the fixture tables.
const Pairs kEveryItem = {
    {"JobNameType", "Custom"},
    {"SendEMail", "True"},
    {"EMailAddress", "ops@example.com"},
    {"com.apple.print.JobInfo.PMJobName", "Re\xcc\x81sume\xcc\x81"},
    {"xq.veldora.printers.loginName", "616C696365"},
    {"OutputMethod", "SecurePrint"},
    {"SecureMode", "Pin"},
    {"SecurePIN", "31323334"},
    {"VDAuthentication", "True"},
    {"VDAuthPassword", "736563726574"},
    {"VDSection", "Sales"},
    {"VDCollate", "True"},
    {"com.apple.print.PrintSettings.PMCopies..n.", "3"},
    {"Chapter", "True"},
    {"PageNumberCount", "2"},
    {"PageNumber_1", "1"},
    {"PageNumber_2", "4-5"},
    {"JimonTextSet", "True"},
    {"JimonText", "434F4E464944454E5449414C"},
};

const char kEveryItemHeader[] =
    "@PJL SET JOBNAMETYPE = CUSTOM\n"
    "@PJL SET MAILNOTICE = ON\n@PJL SET MAILADDRESS = \"ops@example.com\"\n"
    "@PJL SET JOBNAME = \"R\xc3\xa9sum\xc3\xa9\"\n"
    "@PJL SET USERNAME = \"alice\"\n"
    "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PRIVATE\n@PJL SET HOLDKEY = \"1234\"\n"
    "@PJL SET USERAUTH = ON\n@PJL SET AUTHUSER = \"alice\"\n"
    "@PJL SET AUTHPASSWORD = \"736563726574\"\n"
    "@PJL SET QTY = 3\n"
    "@PJL SET CHAPTERPAGES = \"1,4-5\"\n"
    "@PJL SET WATERMARKTEXT = \"CONFIDENTIAL\"\n";

// Where the output holds a universal exit sequence.
std::vector<size_t> uelOffsets(const std::string& out) {
  std::vector<size_t> at;
  for (size_t pos = out.find(kUel); pos != std::string::npos; pos = out.find(kUel, pos + 1)) {
    at.push_back(pos);
  }
  return at;
}

// The document's own universal exit sequences after its prolog: inside a
// line, cut by the 4096-byte line end, in a line with a NUL byte, and with
// lineStarts at the start of lines too, after an "@PJL EOJ" as a second
// job would begin. All in comments, so the PostScript stays what it was.
std::string withDocumentUels(const std::string& job, bool lineStarts) {
  const std::string pjl = kUel + "@PJL SET HOLD = OFF\n";
  std::string lines =
      "% x " + pjl + "%" + std::string(4091, 'c') + pjl + std::string("% \0 ", 4) + pjl;
  if (lineStarts) lines += kUel + "% start\n% @PJL EOJ\n" + kUel + "\n" + kUel + "%" + pjl;
  const size_t at = job.find("%%EndProlog\n") + 12;
  return job.substr(0, at) + lines + job.substr(at);
}

std::string run(const std::string& input, const JobSetup& setup) {
  FilterJob job;
  psjobtest::JobRun r = job.run(input, setup);
  EXPECT_EQ(r.status, 0);
  std::string why;
  EXPECT_TRUE(psjobtest::renders(r.out, &why)) << why;
  EXPECT_TRUE(job.tempFiles().empty());
  return r.out;
}

TEST(PjlJob, HeaderLinesFollowTheJobLineInSerialOrder) {
  std::string input = readFixture("creators/pstops.ps");
  std::string body = withPclOrientation(withoutPageSetupLines(input));
  std::string out = run(input, JobSetup().tables().opts(optionsArgument(kEveryItem)));
  EXPECT_EQ(out, kUel + "@PJL JOB\n" + kEveryItemHeader + kEnter + body + kUel + "@PJL EOJ\n" +
                     kUel + "\n");
  // Below 10.5.0 the job ends with ECHO EOJ, and the page setup stays.
  out = run(input, JobSetup().version("10.4.11").tables().opts(optionsArgument(kEveryItem)));
  EXPECT_EQ(out, kUel + "@PJL JOB\n" + kEveryItemHeader + kEnter + withPclOrientation(input) +
                     kUel + "@PJL EOJ\n@PJL ECHO EOJ\n");
}

TEST(PjlJob, HeaderGoesInFrontOfTheJobsOwnEnterLanguage) {
  std::string input = kUel + "@PJL JOB NAME = \"report\"\n@PJL SET RESOLUTION = 600\n" + kEnter +
                      "%!PS\nshowpage\n" + kUel + "@PJL EOJ\n" + kUel + "\n";
  std::string out = run(input, JobSetup().tables().opts("SendEMail=False"));
  EXPECT_EQ(out, kUel + "@PJL JOB\n@PJL SET RESOLUTION = 600\n@PJL SET MAILNOTICE = OFF\n" +
                     kEnter + "%!PS\nshowpage\n" + kUel + "@PJL EOJ\n" + kUel + "\n");
}

TEST(PjlJob, DuplexFeatureBlockIsReplacedAndItsCommentsKept) {
  std::string input = readFixture("pstops/three-pages-1up.ps");
  const std::string pstopsBlock =
      "%%BeginFeature: *Duplex DuplexNoTumble\n<</Duplex true /Tumble false>>setpagedevice\n"
      "%%EndFeature\n";
  ASSERT_NE(input.find(pstopsBlock), std::string::npos);
  struct {
    const char* options;
    std::string block;
  } cases[] = {
      {"VDDuplex=Double Binding=Short",
       "%%BeginFeature: *Duplex DuplexNoTumble\n<</Duplex true>>setpagedevice\n"
       "<</Tumble true>>setpagedevice\n%%EndFeature\n"},
      {"VDDuplex=Single Binding=Long",
       "%%BeginFeature: *Duplex DuplexNoTumble\n<</Duplex false>>setpagedevice\n"
       "<</Tumble false>>setpagedevice\n%%EndFeature\n"},
      // The last item of the keyword decides: without a matching entry for
      // it the block's own lines follow the first item's code.
      {"VDDuplex=Double Binding=Sideways",
       "%%BeginFeature: *Duplex DuplexNoTumble\n<</Duplex true>>setpagedevice\n"
       "<</Duplex true /Tumble false>>setpagedevice\n%%EndFeature\n"},
      // The first item of the keyword lacks its option: the block stays.
      {"Binding=Long", pstopsBlock},
      {"VDDuplex=Triple", pstopsBlock},
  };
  for (const auto& c : cases) {
    std::string out = run(input, JobSetup().tables().opts(c.options));
    std::string expected = input;
    expected.replace(expected.find(pstopsBlock), pstopsBlock.size(), c.block);
    expected = withPclOrientation(withoutPageSetupLines(expected));
    expected = kUel + "@PJL JOB\n" + kEnter + expected.substr(0, expected.size() - 1) + kUel +
               "@PJL EOJ\n" + kUel + "\n";
    EXPECT_EQ(out, expected) << c.options;
  }
}

TEST(PjlJob, SpooledJobCarriesTheHeaderAndTheRotation) {
  std::string input = readFixture("creators/pstops.ps");
  std::string out = run(input, JobSetup().tables().opts("VDDuplex=BookletL Rotate180=True "
                                                        "SendEMail=False"));
  EXPECT_EQ(out.rfind(kUel + "@PJL JOB\n@PJL SET MAILNOTICE = OFF\n" + kEnter, 0), 0u);
  // The page setup of a pstops page is held back (no "cg_md begin"), so
  // its rotation is not written either; a cgpdftops page's is.
  EXPECT_EQ(out.find("180 rotate"), std::string::npos);
  std::string cg = run(readFixture("creators/cgpdftops.ps"),
                       JobSetup().tables().opts("VDDuplex=BookletL Rotate180=True"));
  const std::string rotated =
      "%%BeginPageSetup\ncg_md begin\n"
      "currentpagedevice /PageSize get aload pop translate 180 rotate\n";
  size_t first = cg.find(rotated);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(cg.find(rotated, first + 1), std::string::npos);
}

// Values of every kind (plain, hexadecimal, raw bytes, re-hex,
// continuation parts, page lists, the job name) holding CR, LF, quotes,
// ESC and a whole UEL: the header keeps one command per line.
TEST(PjlJob, OptionValuesCannotAddPjlCommands) {
  const std::string hostile[] = {
      "x\n@PJL SET HOLD = OFF",   "x\r@PJL EOJ",  "x\"\n@PJL ENTER LANGUAGE = PCL",
      kUel + "@PJL EOJ\n" + kUel, "\"\"\r\n\x1b",
  };
  auto hex = testsupport::hexText;
  for (const std::string& v : hostile) {
    Pairs options = {
        {"JobNameType", "Custom"},
        {"SendEMail", "True"},
        {"EMailAddress#01", v},
        {"EMailAddress#02", v},
        {"com.apple.print.JobInfo.PMJobName", v},
        {"xq.veldora.printers.loginName", hex(v)},
        {"OutputMethod", "SecurePrint"},
        {"SecureMode", "Pin"},
        {"SecurePIN", hex(v)},
        {"VDAuthentication", "True"},
        {"VDAuthPassword", hex(v)},
        {"Chapter", "True"},
        {"PageNumberCount", "2"},
        {"PageNumber_1", v},
        {"PageNumber_2", v},
        {"JimonTextSet", "True"},
        {"JimonText", hex(v)},
    };
    std::string out = run("%!PS\nshowpage\n", JobSetup().tables().opts(optionsArgument(options)));
    std::vector<std::string> lines = pjlHeaderLines(out);
    EXPECT_EQ(lines.size(), 13u) << hex(v);
    for (const std::string& line : lines) {
      EXPECT_EQ(line.rfind("@PJL SET ", 0), 0u) << hex(line);
      EXPECT_EQ(line.find_first_of("\r\x1b"), std::string::npos) << hex(line);
    }
    // One PJL job: its JOB line, the header, ENTER LANGUAGE, EOJ.
    EXPECT_EQ(out.rfind(kUel + "@PJL JOB\n", 0), 0u);
    size_t enter = out.find(kEnter);
    ASSERT_NE(enter, std::string::npos);
    EXPECT_EQ(out.find(kUel, 1), out.size() - kUel.size() * 2 - 10) << hex(v);
  }
}

TEST(PjlJob, DocumentCannotEndOrStartAPjlJob) {
  const std::string input = withDocumentUels(readFixture("creators/pstops.ps"), true);
  const std::string cover = "FrontCoverPage=True FrontCoverOption=BlankPrinter";
  for (const JobSetup& setup : {JobSetup().tables(), JobSetup().tables().opts(cover),
                                JobSetup().tables().version("10.4.11")}) {
    std::string out = run(input, setup);
    const size_t end = out.size();
    // Ours only: the job's start and the two of its end.
    std::vector<size_t> ours = {0, end - 28, end - 10};
    if (!setup.systemVersion.empty()) ours = {0, end - kUel.size() - 23};
    EXPECT_EQ(uelOffsets(out), ours) << setup.options << setup.systemVersion;
    EXPECT_EQ(out.find("@PJL JOB\n", kUel.size() + 1), std::string::npos) << setup.options;
  }
  // Without the tables the job gets no PJL, and keeps none of its own.
  EXPECT_TRUE(uelOffsets(run(input, JobSetup())).empty());
  EXPECT_TRUE(uelOffsets(run(input, JobSetup().opts(cover))).empty());
}

TEST(PjlJob, BinarySectionLosesItsUelsToo) {
  const std::string data = "ab" + kUel + "cd\x1b%-12" + std::string(4090, 'e') + "345X";
  const std::string input = "%!PS\n%%BeginBinary: " + std::to_string(data.size()) + "\n" + data +
                            "\n%%EndBinary\nshowpage\n";
  FilterJob job;
  psjobtest::JobRun r = job.run(input, JobSetup().tables());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(uelOffsets(r.out), (std::vector<size_t>{0, r.out.size() - 28, r.out.size() - 10}));
  EXPECT_NE(r.out.find("abcd\x1b%-12" + std::string(4090, 'e') + "345X"), std::string::npos);
}

TEST(PjlJob, JobWithItsOwnPjlKeepsOnlyItsOwnUels) {
  const std::string body = withDocumentUels(readFixture("creators/pstops.ps"), false);
  const std::string input =
      kUel + "@PJL JOB NAME = \"report\"\n" + kEnter + body + kUel + "@PJL EOJ\n" + kUel + "\n";
  std::string out = run(input, JobSetup().tables().opts("SendEMail=False"));
  const size_t end = out.size();
  EXPECT_EQ(uelOffsets(out), (std::vector<size_t>{0, end - 28, end - 10}));
  EXPECT_EQ(out.rfind(kUel + "@PJL JOB\n@PJL SET MAILNOTICE = OFF\n" + kEnter, 0), 0u);
}

}  // namespace
