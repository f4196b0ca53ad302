// Tests of the page-info file: the bytes renderer appends, and how it treats
// the file it appends to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PrintOption.h"
#include "TmpFileHandler.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Checks the file's exact bytes, its permissions and what stays in memory when nothing can be
// written. Where a test reads written entries back, the handler sits in an inner scope, so its
// destructor has flushed before the file is read. The tests of a missing path, a link and a
// missing folder call flush directly instead, since the handler must outlive it to be asked for
// its entries.
struct BytesCase {
  std::vector<std::pair<std::string, std::string>> puts;
  std::string expected;
};

// Order is by byte value, not alphabetical: B (0x42) sorts before a (0x61) and b (0x62). The
// repeated PAGE_COUNT shows that the later value, 16, replaces 8 and leaves one entry.
TEST(TmpFileHandlerTest, EntriesInByteOrderOfKeyWithCrLfBetweenAndNoneAfter) {
  const BytesCase cases[] = {
      {{{"PAGE_COUNT", "4"}}, "PAGE_COUNT=4"},
      {{{"PAGE_COUNT", "12"}, {"MDUPLX_INSTR_PAGE", "5"}, {"MDUPLX_BLANK_PAGE", "11"}},
       "MDUPLX_BLANK_PAGE=11\r\nMDUPLX_INSTR_PAGE=5\r\nPAGE_COUNT=12"},
      {{{"PAGE_COUNT", "8"}, {"PAGE_COUNT", "16"}}, "PAGE_COUNT=16"},
      {{{"b", "1"}, {"B", "2"}, {"a", "3"}}, "B=2\r\na=3\r\nb=1"},
  };
  for (const BytesCase& c : cases) {
    TempDir dir;
    std::string path = dir.file("pageinfo");
    {
      TmpFileHandler handler(path);
      for (const auto& [key, value] : c.puts) EXPECT_TRUE(handler.put(key, value));
      // Must be read inside the scope, while the handler still exists; the destructor then writes
      // the same text, with no separator before it because the file is new.
      EXPECT_EQ(handler.getOutputBuffer(), c.expected);
    }
    EXPECT_EQ(readFile(path), c.expected);
  }
}

TEST(TmpFileHandlerTest, PrintOptionWritesDecimalNumbersUnderTheThreeKeys) {
  TempDir dir;
  std::string path = dir.file("pageinfo");
  std::string arg = "tmpfile=" + path;
  const char* argv[] = {"renderer", arg.c_str()};
  {
    PrintOption options(2, argv);
    EXPECT_TRUE(options.writePageCount(8));
    EXPECT_TRUE(options.writeInstPageNumber(-1));
    EXPECT_TRUE(options.writeBlankPageNumber(2147483647));
    // Replaces the 8 stored above, so the file holds a single PAGE_COUNT, 12.
    EXPECT_TRUE(options.writePageCount(12));
    EXPECT_FALSE(fileExists(path));  // written once, at the end of the run
  }
  EXPECT_EQ(readFile(path),
            "MDUPLX_BLANK_PAGE=2147483647\r\nMDUPLX_INSTR_PAGE=-1\r\nPAGE_COUNT=12");
}

// The last byte is already a line feed, so no second CR LF is put in and no blank line appears.
TEST(TmpFileHandlerTest, AppendsAfterTextThatEndsWithALineEnd) {
  TempDir dir;
  std::string path = dir.file("pageinfo");
  writeFile(path, "A=1\r\n");
  {
    TmpFileHandler handler(path);
    handler.put("PAGE_COUNT", "4");
  }
  EXPECT_EQ(readFile(path), "A=1\r\nPAGE_COUNT=4");
}

TEST(TmpFileHandlerTest, PutsALineEndAfterTextWithoutOne) {
  TempDir dir;
  std::string path = dir.file("pageinfo");
  writeFile(path, "A=1");
  {
    TmpFileHandler handler(path);
    handler.put("PAGE_COUNT", "4");
  }
  EXPECT_EQ(readFile(path), "A=1\r\nPAGE_COUNT=4");
  // A second run appends again, after the same kind of separator.
  {
    TmpFileHandler handler(path);
    handler.put("PAGE_COUNT", "8");
  }
  EXPECT_EQ(readFile(path), "A=1\r\nPAGE_COUNT=4\r\nPAGE_COUNT=8");
}

// With no entries, flush returns before it opens the file, so a missing file is not created and
// A=1 gets no trailing CR LF.
TEST(TmpFileHandlerTest, NothingStoredLeavesTheFileUntouched) {
  TempDir dir;
  std::string path = dir.file("pageinfo");
  { TmpFileHandler handler(path); }
  EXPECT_FALSE(fileExists(path));
  writeFile(path, "A=1");
  { TmpFileHandler handler(path); }
  EXPECT_EQ(readFile(path), "A=1");
}

TEST(TmpFileHandlerTest, WithoutAPathEntriesAreKeptButNeverWritten) {
  TmpFileHandler handler;
  EXPECT_TRUE(handler.put("PAGE_COUNT", "4"));
  EXPECT_EQ(handler.get("PAGE_COUNT"), "4");
  EXPECT_EQ(handler.get("MDUPLX_INSTR_PAGE"), "");
  // Returns at once for the empty path, before the step that empties the store.
  handler.flush();
  EXPECT_EQ(handler.get("PAGE_COUNT"), "4");
}

TEST(TmpFileHandlerTest, CreatesTheFileForItsOwnerOnly) {
  TempDir dir;
  std::string path = dir.file("pageinfo");
  {
    TmpFileHandler handler(path);
    handler.put("PAGE_COUNT", "4");
  }
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode; 0600 is read and write for the owner.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(TmpFileHandlerTest, DoesNotFollowALinkAndKeepsItsEntries) {
  TempDir dir;
  std::string target = dir.file("victim");
  std::string link = dir.file("pageinfo");
  writeFile(target, "precious");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  // Declared after dir, so it is destroyed first and its last flush runs while the folder still
  // exists.
  TmpFileHandler handler(link);
  handler.put("PAGE_COUNT", "4");
  handler.flush();
  EXPECT_EQ(readFile(target), "precious");
  EXPECT_EQ(handler.get("PAGE_COUNT"), "4");
}

TEST(TmpFileHandlerTest, AnUnopenableFileIsSkippedSilently) {
  TempDir dir;
  // Opening with O_CREAT can create a file but not the folder above it, so the open fails and
  // flush returns with the entry still stored.
  TmpFileHandler handler(dir.file("missing-folder/pageinfo"));
  handler.put("PAGE_COUNT", "4");
  handler.flush();
  EXPECT_EQ(handler.get("PAGE_COUNT"), "4");
}

}  // namespace
