// The buffered writer: bytes arrive whole and in order, and a failed write
// is remembered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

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
