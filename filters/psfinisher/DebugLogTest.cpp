// The debug trace: switched on by the debug property list, its line format,
// set-up notes, dump, and the files it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <vector>

#include "DebugLog.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace psfinisher {
namespace {

// The Other-Filter dictionary comes first and has its own debugLevel of 7, so a reader that took
// the first level it met, not the one under Laser-Filter, would fail the tests. The entry text
// goes in unescaped, which lets callers pass values of the wrong type.
std::string plistWithEntry(const std::string& entry) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "\t<key>Other-Filter</key>\n\t<dict><key>debugLevel</key><integer>7</integer></dict>\n"
         "\t<key>Laser-Filter</key>\n\t<dict>\n" +
         entry + "\t</dict>\n</dict>\n</plist>\n";
}

// Each argument is a whole XML element, not a bare value, so a test can give debugLevel a string
// or debugFile an integer.
std::string entry(const std::string& level, const std::string& module, const std::string& file) {
  return "\t\t<key>debugLevel</key>" + level + "\n\t\t<key>moduleNumber</key>" + module +
         "\n\t\t<key>debugFile</key>" + file + "\n";
}

std::string intItem(int n) {
  return "<integer>" + std::to_string(n) + "</integer>";
}
// Nothing is escaped and the length of s is kept, so NUL bytes inside a name reach the property
// list.
std::string stringItem(const std::string& s) {
  return "<string>" + s + "</string>";
}

// A final newline adds no empty line at the end: "a\nb\n" gives two lines, so the sizes compared
// in the tests are counts of trace lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The trace's set-up belongs to the process, not to the fixture object, so it is forgotten both
// before and after each test.
class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    debugResetForTests();
    setDebugFolder(dir_.path());
    // The process id is padded to at least six digits, so 4321 becomes "004321". A longer id is
    // not cut.
    char pid[32];
    snprintf(pid, sizeof pid, "%06d", static_cast<int>(getpid()));
    pid_ = pid;
  }
  // Runs before dir_ is destroyed, so the debug file is closed while its folder still exists.
  void TearDown() override { debugResetForTests(); }

  // mkdir makes one level at a time, hence two calls. Their results are ignored because a test may
  // call this again with the folders already there, only to replace the list.
  void writePlist(const std::string& text) {
    mkdir(dir_.file("Debug").c_str(), 0700);
    mkdir(dir_.file("Debug/.DebugPlist").c_str(), 0700);
    testsupport::writeFile(plistPath(), text);
  }
  std::string plistPath() const { return dir_.file("Debug/.DebugPlist/qnDebug.plist"); }

  // Runs one info and one error trace; answers standard error.
  std::string traceSome() {
    // The first trace call after a reset runs the set-up, which writes to standard error itself,
    // so the capture has to start before it.
    testing::internal::CaptureStderr();
    LogInfo("hello %d", 42);
    LogError("bad %s", "thing");
    return testing::internal::GetCapturedStderr();
  }

  // Function and message go into the pattern unescaped, so callers pass text without special regex
  // characters. For module 'A', level 'I' and process 4321, a matching line is AI004321, a tab,
  // [12:34:56.789], a tab, traceSome, a tab, L117, a tab and hello 42.
  std::string lineRe(char module, char level, const std::string& function,
                     const std::string& message) {
    return std::string("^") + module + level + pid_ + "\\t\\[\\d{2}:\\d{2}:\\d{2}\\.\\d{3}\\]\\t" +
           function + "\\tL\\d+\\t" + message + "$";
  }

  testsupport::TempDir dir_;
  std::string pid_;
};

TEST_F(DebugLogTest, WithoutPlistOnlyTellsTheTemporaryFolder) {
  EXPECT_EQ(traceSome(), "tmp at " + dir_.path() + " \n");
  // Tracing must not create the folder in which it looks for the list.
  EXPECT_FALSE(testsupport::fileExists(dir_.file("Debug")));
}

TEST_F(DebugLogTest, InfoLevelWritesSetupNotesAndInfoLines) {
  writePlist(plistWithEntry(entry(intItem(1), intItem(1), stringItem("finisher.log"))));
  EXPECT_EQ(traceSome(), "tmp at " + dir_.path() + " \n");
  std::vector<std::string> lines = linesOf(testsupport::readFile(dir_.file("finisher.log")));
  // Seven set-up notes and one info line; the error trace is missing because level 1 does not
  // write it. Module number 1 shows up as the letter A and as its character code 65.
  const std::vector<std::string> expected = {
      lineRe('A', 'A', "logger", "DEBUG GO"),
      lineRe('A', 'N', "logger", "file OK"),
      lineRe('A', 'N', "logger", "bID   \"Laser-Filter\""),
      lineRe('A', 'N', "logger", "level 1"),
      lineRe('A', 'N', "logger", "mID   65"),
      lineRe('A', 'N', "logger", "I OK"),
      lineRe('A', 'N', "logger", "setup OK"),
      lineRe('A', 'I', "traceSome", "hello 42"),
  };
  // Stops the test on a mismatch, because the loop uses the index of one vector in the other.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i]))) << lines[i];
  }
  struct stat st;
  ASSERT_EQ(stat(dir_.file("finisher.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // never world-writable
}

TEST_F(DebugLogTest, ErrorLevelWritesErrorLinesOnly) {
  // Module number 3 gives the letter C at the start of each line, counting from 1 for A.
  writePlist(plistWithEntry(entry(intItem(2), intItem(3), stringItem("f.log"))));
  traceSome();
  std::vector<std::string> lines = linesOf(testsupport::readFile(dir_.file("f.log")));
  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(
      std::regex_match(lines.back(), std::regex(lineRe('C', 'E', "traceSome", "bad thing"))))
      << lines.back();
  for (const auto& line : lines) EXPECT_EQ(line.find("hello"), std::string::npos);
  EXPECT_NE(testsupport::readFile(dir_.file("f.log")).find("E OK"), std::string::npos);
}

TEST_F(DebugLogTest, DumpLevelWritesThePlistAsOneDumpLine) {
  const std::string plist = plistWithEntry(entry(intItem(4), intItem(1), stringItem("d.log")));
  writePlist(plist);
  traceSome();
  const std::string text = testsupport::readFile(dir_.file("d.log"));
  EXPECT_EQ(text.find("hello"), std::string::npos);
  EXPECT_NE(text.find("D OK"), std::string::npos);
  // The line starts with module letter A and level letter D; set-up notes start with AA or AN, so
  // this finds the dump itself.
  size_t dump = text.find("AD" + pid_);
  ASSERT_NE(dump, std::string::npos);
  const std::string rest = text.substr(dump);
  // A search, not a full match: the dumped list runs over many lines and only its beginning is
  // checked.
  EXPECT_TRUE(std::regex_search(rest, std::regex("^AD\\d+\\t\\[[^\\]]*\\]\\tsetupDebug\\tL\\d+\\t"
                                                 "setupDebug L\\d+: debugPlist\\n<\\?xml")))
      << rest;
  EXPECT_NE(rest.find("<string>d.log</string>"), std::string::npos);
  // Starting at offset 2 skips the prefix that was just found.
  EXPECT_EQ(rest.find("AD", 2), std::string::npos);  // one dump line only
}

TEST_F(DebugLogTest, AppendsToTheTraceOfEarlierRuns) {
  testsupport::writeFile(dir_.file("f.log"), "earlier run\n", 0600);
  writePlist(plistWithEntry(entry(intItem(1), intItem(1), stringItem("f.log"))));
  traceSome();
  const std::string text = testsupport::readFile(dir_.file("f.log"));
  // rfind with position 0 can match only at the very start, so this is a prefix test: the old text
  // is neither cut off nor moved.
  EXPECT_EQ(text.rfind("earlier run\n", 0), 0u);
  EXPECT_NE(text.find("hello 42"), std::string::npos);
}

TEST_F(DebugLogTest, UnopenableDebugFileIsReportedAndTraceStaysOff) {
  // A folder under the debug file's name makes opening it for writing fail.
  mkdir(dir_.file("f.log").c_str(), 0700);
  writePlist(plistWithEntry(entry(intItem(1), intItem(1), stringItem("f.log"))));
  // traceSome makes two trace calls but the error is expected once: a failed set-up is not tried
  // again.
  EXPECT_EQ(traceSome(), "tmp at " + dir_.path() + " \nERROR: Unable to open log file\n");
}

TEST_F(DebugLogTest, DoesNotFollowALinkAtTheDebugFile) {
  testsupport::writeFile(dir_.file("victim"), "", 0600);
  // The link's target exists and is writable, so an open that followed the link would succeed and
  // leave trace lines in the victim.
  ASSERT_EQ(symlink(dir_.file("victim").c_str(), dir_.file("f.log").c_str()), 0);
  writePlist(plistWithEntry(entry(intItem(1), intItem(1), stringItem("f.log"))));
  EXPECT_NE(traceSome().find("ERROR: Unable to open log file\n"), std::string::npos);
  EXPECT_EQ(testsupport::readFile(dir_.file("victim")), "");
}

TEST_F(DebugLogTest, DebugFileNameMustStayInTheFolder) {
  testsupport::TempDir outer;
  // The debug folder sits one level down, so that "../escape.log" would land in outer, where the
  // test can look for it.
  const std::string inner = outer.file("tmp");
  mkdir(inner.c_str(), 0700);
  for (const std::string name : {"../escape.log", "sub/x.log", "..", ""}) {
    debugResetForTests();
    setDebugFolder(inner);
    mkdir((inner + "/Debug").c_str(), 0700);
    mkdir((inner + "/Debug/.DebugPlist").c_str(), 0700);
    testsupport::writeFile(inner + "/Debug/.DebugPlist/qnDebug.plist",
                           plistWithEntry(entry(intItem(1), intItem(1), stringItem(name))));
    // A refused name is passed over silently, without the "Unable to open log file" message. For
    // "sub/x.log" this also shows that no open was tried, since the folder sub does not exist and
    // the attempt would have failed with that message.
    EXPECT_EQ(traceSome(), "tmp at " + inner + " \n") << name;
  }
  EXPECT_FALSE(testsupport::fileExists(outer.file("escape.log")));
}

TEST_F(DebugLogTest, IgnoresALinkedPlistAndBrokenEntries) {
  testsupport::TempDir elsewhere;
  const std::string good = plistWithEntry(entry(intItem(1), intItem(1), stringItem("f.log")));
  // The list behind the link is a good one, so only the link can be the reason that no debug file
  // appears.
  testsupport::writeFile(elsewhere.file("real.plist"), good);
  mkdir(dir_.file("Debug").c_str(), 0700);
  mkdir(dir_.file("Debug/.DebugPlist").c_str(), 0700);
  ASSERT_EQ(symlink(elsewhere.file("real.plist").c_str(), plistPath().c_str()), 0);
  traceSome();
  EXPECT_FALSE(testsupport::fileExists(dir_.file("f.log")));
  // Removes the link first; otherwise writePlist below would write through it into the other
  // folder.
  unlink(plistPath().c_str());

  // Apart from the first text, each list differs from the good one in a single value: a level
  // given as text, a file name given as a number, level 0, a negative level, and names with NUL
  // bytes. Those names are built with an explicit length, because a plain literal would end at the
  // first NUL.
  const std::vector<std::string> broken = {
      "not a property list",
      plistWithEntry(entry(stringItem("1"), intItem(1), stringItem("f.log"))),
      plistWithEntry(entry(intItem(1), intItem(1), intItem(5))),
      plistWithEntry(entry(intItem(0), intItem(1), stringItem("f.log"))),
      plistWithEntry(entry("<integer>-1</integer>", intItem(1), stringItem("f.log"))),
      // NUL bytes inside the name: libplist's copy-out of such a text ends
      // the process at an assertion.
      plistWithEntry(entry(intItem(1), intItem(1), stringItem(std::string("f.log\0x", 7)))),
      plistWithEntry(entry(intItem(1), intItem(1), stringItem(std::string(3, '\0')))),
  };
  for (const auto& text : broken) {
    // Without the reset, the set-up of the previous round would stand and the new list would not
    // be read.
    debugResetForTests();
    writePlist(text);
    EXPECT_EQ(traceSome(), "tmp at " + dir_.path() + " \n") << text;
    EXPECT_FALSE(testsupport::fileExists(dir_.file("f.log"))) << text;
  }
}

}  // namespace
}  // namespace psfinisher
