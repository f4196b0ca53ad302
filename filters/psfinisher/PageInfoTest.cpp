// The page-info file: its lines, what it replaces, and which files are read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PageInfo.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace psfinisher {
namespace {

// Checks how page-info bytes turn into job options and which paths are accepted as a page-info
// file. The merge tests hand their bytes directly to mergePageInfo, while the reading tests set up
// files in a temporary folder for readPageInfoFile.
TEST(PageInfo, MergesEveryKeyValueLine) {
  argumentStore store;
  store.initWithOptionString("PAGE_COUNT=3 number-up=2");
  // The literal is split after "\x0c" because a hex escape takes in every hex digit that follows,
  // and the "A" of the next key is one.
  mergePageInfo(store,
                "PAGE_COUNT=12\r\nMDUPLX_INSTR_PAGE=7\r\n\r\nno equals here\x0b"
                "MDUPLX_BLANK_PAGE=5\x0c"
                "A=b=c\nEMPTY=\n=lonely");
  EXPECT_EQ(store.getValue("PAGE_COUNT"), std::string("12"));  // replaces the job option
  EXPECT_EQ(store.getValue("number-up"), std::string("2"));
  EXPECT_EQ(store.getValue("MDUPLX_INSTR_PAGE"), std::string("7"));
  EXPECT_EQ(store.getValue("MDUPLX_BLANK_PAGE"), std::string("5"));
  EXPECT_EQ(store.getValue("A"), std::string("b"));  // pieces after the second "=" dropped
  EXPECT_EQ(store.getValue("EMPTY"), std::string(""));
  EXPECT_EQ(store.getValue(""), std::string("lonely"));
  EXPECT_FALSE(store.getValue("no equals here"));
  // PAGE_COUNT is replaced and not added again, and the empty key counts as an entry.
  EXPECT_EQ(store.count(), 7u);
}

TEST(PageInfo, DecodesMacRomanAndKeepsValuesUnescaped) {
  argumentStore store;
  // 0x8A is "ä" in MacRoman, which is C3 A4 in UTF-8.
  mergePageInfo(store, "K\x8A=<20>x");
  EXPECT_EQ(store.getValue("K\xC3\xA4"), std::string("<20>x"));
}

TEST(PageInfo, ReadsARegularFile) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("info"), "PAGE_COUNT=4\r\n");
  std::string bytes;
  ASSERT_TRUE(readPageInfoFile(dir.file("info"), bytes));
  EXPECT_EQ(bytes, "PAGE_COUNT=4\r\n");
  ASSERT_EQ(symlink(dir.file("info").c_str(), dir.file("link").c_str()), 0);
  EXPECT_TRUE(readPageInfoFile(dir.file("link"), bytes));
}

TEST(PageInfo, RefusesDevicesFifosFoldersLargeAndMissingFiles) {
  testsupport::TempDir dir;
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  // One byte over the limit; the file after it is exactly at the limit and must be read.
  testsupport::writeFile(dir.file("large"), std::string(64 * 1024 + 1, '\n'));
  testsupport::writeFile(dir.file("limit"), std::string(64 * 1024, '\n'));
  std::string bytes = "untouched";
  for (const std::string& path : {dir.file("fifo"), std::string("/dev/zero"), dir.path(),
                                  dir.file("large"), dir.file("missing")}) {
    EXPECT_FALSE(readPageInfoFile(path, bytes)) << path;
  }
  // A refused file must leave the caller's string as it was.
  EXPECT_EQ(bytes, "untouched");
  EXPECT_TRUE(readPageInfoFile(dir.file("limit"), bytes));
}

}  // namespace
}  // namespace psfinisher
