// The PJL job header, byte for byte, for a table of option sets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "PjlCreation.h"

namespace psfinisher {
namespace {

// Checks the header lines that pjlCreation builds from option strings. headerFor fills a store and
// returns the finished header, headerText joins its lines, and expectedHeader puts the fixed lines
// around those a case expects. The table covers which lines appear and in what order; the tests
// after it cover cleaned values, masking, the inserted copies line and the job name argument.
// Several tests use fixed indexes: the first six lines, 0 to 5, are in every header, so lines that
// depend on options begin at index 6.
const std::string kUEL = "\x1b%-12345X";
const std::string kEnter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";

// Asks the system in the same way as the tested code, so the HOSTID line agrees on whichever
// machine the tests run.
std::string hostName() {
  char name[HOST_NAME_MAX + 1] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// Joins the lines with nothing between them, so a missing line feed, an extra line or a wrong
// order shows up in the comparison.
std::string headerText(const pjlCreation& header) {
  std::string text;
  for (const auto& line : header.objectEnumerator()) text += line;
  return text;
}

// The job name argument is left empty, which makes the header take the name from the PMJobName
// option, or leave it empty without one.
pjlCreation headerFor(const std::string& options, const std::string& user = "alice") {
  argumentStore store;
  store.initWithOptionString(options);
  pjlCreation header;
  header.initFromArgsStore(store, user, "");
  return header;
}

// USERID stays alice while userName may differ: JRUSERNAME changes only the USERNAME line, and the
// QJOBINFO line keeps the user that headerFor passes in.
std::string expectedHeader(const std::vector<std::string>& middle, const std::string& jobName = "",
                           const std::string& userName = "alice") {
  std::string text = kUEL + "@PJL JOB\n" + "@PJL COMMENT Quenby Macintosh driver\n" +
                     "@PJL SET STRINGCODESET = UTF8\n" +
                     "@PJL QJOBINFO USERID = \"alice\" HOSTID = \"" + hostName() + "\"\n" +
                     "@PJL SET JOBNAME = \"" + jobName + "\"\n" + "@PJL SET USERNAME = \"" +
                     userName + "\"\n";
  for (const auto& line : middle) text += line;
  return text + kEnter;
}

// One row of the table. The middle lines are those expected between the USERNAME line and the
// switch to PostScript; jobName and userName are the texts expected in the two name lines, not
// inputs.
struct HeaderCase {
  const char* what;
  const char* options;
  std::vector<std::string> middle;
  std::string jobName;
  std::string userName;
};

const std::string kOff = "@PJL SET QSMALLFONTENHANCER = OFF\n";
const std::string kOn = "@PJL SET QSMALLFONTENHANCER = ON\n";
const std::string kFull = "@PJL SET QSMALLFONTENHANCER = FULLPAGE\n";
const std::string kFull2 = "@PJL SET QSMALLFONTENHANCER = FULLPAGE2\n";
const std::string kDuplicate = "@PJL SET QDUPLICATEHELDJOBS = SAVE\n";
const std::string kHoldOn = "@PJL SET HOLD = ON\n";
const std::string kPrivate = "@PJL SET HOLDTYPE = PRIVATE\n";
const std::string kPublic = "@PJL SET HOLDTYPE = PUBLIC\n";

// Rows come in groups, one for each option, with values that match, values that match nothing and
// spellings in another case. The last row gives the options in the reverse of the header's order,
// which shows that the order of the lines comes from the code and not from the option string.
const HeaderCase kHeaderCases[] = {
    {"no options", "", {}, "", "alice"},
    {"job name option", "com.apple.print.JobInfo.PMJobName=Report", {}, "Report", "alice"},
    {"user name option", "JRUSERNAME=bob", {}, "", "bob"},
    {"logged-in user wins", "JRLoggedInUsr=TRUE JRUSERNAME=bob", {}, "", "alice"},
    {"not logged in", "JRLoggedInUsr=False JRUSERNAME=bob", {}, "", "bob"},
    {"blank pages printed", "QenBlankPage=True", {"@PJL SET QBLANKPAGES = PRINT\n"}, "", "alice"},
    {"blank pages left out",
     "QenBlankPage=false",
     {"@PJL SET QBLANKPAGES = DONOTPRINT\n"},
     "",
     "alice"},
    {"blank pages other value", "QenBlankPage=PrinterS", {}, "", "alice"},
    {"small font off", "QenPixelBoost=FALSE", {kOff}, "", "alice"},
    {"small font fonts", "QenPixelBoost=Fonts", {kOn}, "", "alice"},
    {"small font pixel boost fonts", "QenPixelBoost=QenPixelBoostFonts", {kOn}, "", "alice"},
    {"small font horizontally", "QenPixelBoost=Horizontally", {kFull}, "", "alice"},
    {"small font fonts and images", "QenPixelBoost=FontsAndImages", {kFull}, "", "alice"},
    {"small font vertically", "QenPixelBoost=Vertically", {kFull2}, "", "alice"},
    {"small font fonts and images 2", "QenPixelBoost=FontsAndImages2", {kFull2}, "", "alice"},
    {"small font printer setting", "QenPixelBoost=PrinterS", {}, "", "alice"},
    {"small font compared with case", "QenPixelBoost=fonts", {}, "", "alice"},
    {"double stomp first", "QenDoubleStomp=Vertically QenPixelBoost=Fonts", {kFull2}, "", "alice"},
    {"double stomp present blocks", "QenDoubleStomp=PrinterS QenPixelBoost=Fonts", {}, "", "alice"},
    {"one copy",
     "com.apple.print.PrintSettings.PMCopies..n.=1",
     {"@PJL SET COPIES = 1\n"},
     "",
     "alice"},
    {"copies 01", "com.apple.print.PrintSettings.PMCopies..n.=01", {}, "", "alice"},
    {"copies 2", "com.apple.print.PrintSettings.PMCopies..n.=2", {}, "", "alice"},
    {"hold private",
     "PrintTo=JRConf JRHOLDKEY=1234",
     {kHoldOn, kPrivate, "@PJL SET HOLDKEY = \"1234\"\n", kDuplicate},
     "",
     "alice"},
    {"hold private without key",
     "PrintTo=JRConf",
     {kHoldOn, kPrivate, "@PJL SET HOLDKEY = \"\"\n", kDuplicate},
     "",
     "alice"},
    {"hold repeat", "PrintTo=JRRepeat", {kHoldOn, kPublic, kDuplicate}, "", "alice"},
    {"hold reserve",
     "PrintTo=JRReserve",
     {"@PJL SET HOLD = STORE\n", kPublic, kDuplicate},
     "",
     "alice"},
    {"hold verify",
     "PrintTo=JRVerify",
     {"@PJL SET HOLD = PROOF\n", kPublic, kDuplicate},
     "",
     "alice"},
    {"printer, nothing held", "PrintTo=JRPrinter JRHOLDKEY=1234", {}, "", "alice"},
    {"other hold value", "PrintTo=JRSomewhere", {kDuplicate}, "", "alice"},
    {"accounting on",
     "QNEnableJobAcc=True JAUSERID=u1 JAACCTNUM=a2 JADEPTNUM=d3",
     {"@PJL SET QJOBCREDUSERNAME = \"u1\"\n", "@PJL SET QJOBCREDACCOUNTID = \"a2\"\n",
      "@PJL SET QJOBCREDDEPTID = \"d3\"\n"},
     "",
     "alice"},
    {"accounting without department",
     "QNEnableJobAcc=true JAUSERID=u1",
     {"@PJL SET QJOBCREDUSERNAME = \"u1\"\n", "@PJL SET QJOBCREDACCOUNTID = \"\"\n",
      "@PJL SET QJOBCREDDEPTID = \"\"\n"},
     "",
     "alice"},
    {"accounting without user", "QNEnableJobAcc=True JAACCTNUM=a2", {}, "", "alice"},
    {"accounting off", "QNEnableJobAcc=False JAUSERID=u1", {}, "", "alice"},
    {"generic colour",
     "QNGeneric=Color",
     {"@PJL SET QCOLORMODEL = CMYK\n", "@PJL SET RENDERMODE  = COLOR\n"},
     "",
     "alice"},
    {"generic mono",
     "QNGeneric=Mono",
     {"@PJL SET QCOLORMODEL = BLACK\n", "@PJL SET RENDERMODE  = GRAYSCALE\n"},
     "",
     "alice"},
    {"generic colour compared with case",
     "QNGeneric=color",
     {"@PJL SET QCOLORMODEL = BLACK\n", "@PJL SET RENDERMODE  = GRAYSCALE\n"},
     "",
     "alice"},
    {"all in their order",
     "QNGeneric=Color QNEnableJobAcc=True JAUSERID=u PrintTo=JRRepeat "
     "com.apple.print.PrintSettings.PMCopies..n.=1 QenPixelBoost=Fonts QenBlankPage=true",
     {"@PJL SET QBLANKPAGES = PRINT\n", kOn, "@PJL SET COPIES = 1\n", kHoldOn, kPublic, kDuplicate,
      "@PJL SET QJOBCREDUSERNAME = \"u\"\n", "@PJL SET QJOBCREDACCOUNTID = \"\"\n",
      "@PJL SET QJOBCREDDEPTID = \"\"\n", "@PJL SET QCOLORMODEL = CMYK\n",
      "@PJL SET RENDERMODE  = COLOR\n"},
     "",
     "alice"},
};

TEST(PjlCreation, BuildsTheHeaderLinesForEachOptionSet) {
  for (const auto& c : kHeaderCases) {
    // Every row is checked even after one fails, and the what text tells which row it was.
    EXPECT_EQ(headerText(headerFor(c.options)), expectedHeader(c.middle, c.jobName, c.userName))
        << c.what;
  }
}

TEST(PjlCreation, QuotedValuesCannotEndTheQuotesOrAddCommands) {
  // Single quotes in the option string keep blanks and line ends inside one value. The literal is
  // broken after the escape in the hold key because a hex escape takes in all hex digits that
  // follow, so the 2 would otherwise become part of it.
  pjlCreation header = headerFor(
      "com.apple.print.JobInfo.PMJobName='a\"b\x1b%-12345X@PJL EOJ\r\n' "
      "JRUSERNAME='x\"\ny' PrintTo=JRConf JRHOLDKEY='1\"\x1b"
      "2' "
      "QNEnableJobAcc=True JAUSERID='u\"\n@PJL' JAACCTNUM='a\x01' JADEPTNUM='\"'");
  const std::string text = headerText(header);
  // The double quote has become an apostrophe, and the escape character, carriage return and line
  // feed are gone. What is left of the exit sequence is plain text inside the quotes.
  EXPECT_NE(text.find("@PJL SET JOBNAME = \"a'b%-12345X@PJL EOJ\"\n"), std::string::npos);
  EXPECT_NE(text.find("@PJL SET USERNAME = \"x'y\"\n"), std::string::npos);
  EXPECT_NE(text.find("@PJL SET HOLDKEY = \"1'2\"\n"), std::string::npos);
  EXPECT_NE(text.find("@PJL SET QJOBCREDUSERNAME = \"u'@PJL\"\n"), std::string::npos);
  EXPECT_NE(text.find("@PJL SET QJOBCREDACCOUNTID = \"a\"\n"), std::string::npos);
  EXPECT_NE(text.find("@PJL SET QJOBCREDDEPTID = \"'\"\n"), std::string::npos);
  // Only the job's own UEL, and every line a PJL command of ours.
  EXPECT_EQ(text.find(kUEL, 1), std::string::npos);
  // Six fixed lines, four for the hold (HOLD, HOLDTYPE, HOLDKEY and the duplicate setting), three
  // for accounting and the switch to PostScript make 14.
  EXPECT_EQ(header.count(), 14u);
}

TEST(PjlCreation, MasksTheHoldKeyInTheMaskedLinesOnly) {
  pjlCreation header = headerFor("PrintTo=JRConf JRHOLDKEY=s3cr3t");
  // Six fixed lines, four hold lines and the switch make 11. HOLD is at index 6 and HOLDTYPE at 7,
  // so the key is at 8.
  ASSERT_EQ(header.count(), 11u);
  EXPECT_EQ(header.itemAtIndex(8), "@PJL SET HOLDKEY = \"s3cr3t\"\n");
  EXPECT_EQ(header.maskedItemAtIndex(8), "@PJL SET HOLDKEY = \"******\"\n");
  // The other ten lines must be the same in both lists, which also shows that the lists have not
  // shifted against each other.
  for (size_t i = 0; i < header.count(); ++i) {
    if (i != 8) {
      EXPECT_EQ(header.maskedItemAtIndex(i), header.itemAtIndex(i));
    }
  }
  EXPECT_EQ(header.itemAtIndex(99), "");
}

TEST(PjlCreation, MasksOneStarPerCharacter) {
  // Two MacRoman characters, four bytes in UTF-8.
  pjlCreation header = headerFor("PrintTo=JRConf JRHOLDKEY=\x8A\x9A");
  // Masking has to count characters after the conversion to UTF-8; counting bytes would give four
  // stars here.
  EXPECT_EQ(header.maskedItemAtIndex(8), "@PJL SET HOLDKEY = \"**\"\n");
}

TEST(PjlCreation, InsertsCopiesRightBeforeTheSwitchToPostScript) {
  pjlCreation header = headerFor("QNGeneric=Mono");
  header.insertNumCopies(3);
  const size_t n = header.count();
  // Without the copies line there are nine: six fixed, two for the colour model and the switch.
  // The insert makes ten, so the new line is at index 8 and the switch moves from 8 to 9.
  ASSERT_EQ(n, 10u);
  EXPECT_EQ(header.itemAtIndex(n - 2), "@PJL SET COPIES = 3\n");
  // The insert must reach the masked list at the same place, or later indexes would name different
  // lines.
  EXPECT_EQ(header.maskedItemAtIndex(n - 2), "@PJL SET COPIES = 3\n");
  EXPECT_EQ(header.itemAtIndex(n - 1), kEnter);
  EXPECT_EQ(header.itemAtIndex(n - 3), "@PJL SET RENDERMODE  = GRAYSCALE\n");
}

TEST(PjlCreation, TakesTheJobNameArgumentBeforeTheOption) {
  argumentStore store;
  store.initWithOptionString("com.apple.print.JobInfo.PMJobName=FromOption");
  pjlCreation header;
  header.initFromArgsStore(store, "alice", "Given");
  // Index 4 is the JOBNAME line. The option is set as well, so this fails if it were preferred to
  // the argument.
  EXPECT_EQ(header.itemAtIndex(4), "@PJL SET JOBNAME = \"Given\"\n");
}

}  // namespace
}  // namespace psfinisher
