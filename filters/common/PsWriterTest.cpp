// The buffered writer: bytes arrive whole and in order, and a failed write
// is remembered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/PsWriter.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

TEST(PsWriter, WritesSmallAndLargePiecesInOrder) {
  testsupport::TempDir dir;
  std::string big(300000, 'b');
  {
    PsWriter out(open(dir.file("out").c_str(), O_WRONLY | O_CREAT, 0600), true);
    out.puts("head\n");
    out.write(std::string("\0x", 2).data(), 2);
    out.write(big.data(), big.size());
    out.puts("tail\n");
    EXPECT_TRUE(out.flush());
  }
  EXPECT_EQ(testsupport::readFile(dir.file("out")),
            "head\n" + std::string("\0x", 2) + big + "tail\n");
}

// A spool file's writer hands the file nothing but whole blocks until its
// final flush, whatever the pieces it is given (long runs, UELs taken out).
TEST(PsWriter, WholeBlocksGoOutAtBlockBoundariesUntilTheFinalFlush) {
  testsupport::TempDir dir;
  const size_t kFileBlock = 1024 * 1024;
  const int fd = open(dir.file("spool").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    PsWriter out(fd, true, PsWriter::Mode::kWholeBlocks);
    out.setRemoveUel(true);
    for (int i = 0; expected.size() < 3 * kFileBlock + 1000; ++i) {
      const std::string piece = std::to_string(i) + std::string(i % 7 == 0 ? 200000 : 77, 'r');
      out.writeEscFree(piece.data(), piece.size());
      const std::string withUel = "x\x1b%-12345Xy\n";
      out.write(withUel.data(), withUel.size());
      expected += piece + "xy\n";
      struct stat st;
      ASSERT_EQ(fstat(fd, &st), 0);
      EXPECT_EQ(st.st_size % static_cast<off_t>(kFileBlock), 0);
    }
    out.setRemoveUel(false);
  }
  EXPECT_EQ(testsupport::readFile(dir.file("spool")), expected);
}

TEST(PsWriter, RemembersAFailedWrite) {
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  PsWriter out(fds[1], true);
  out.puts("lost\n");
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  out.puts("more\n");
  EXPECT_FALSE(out.flush());
}

}  // namespace
