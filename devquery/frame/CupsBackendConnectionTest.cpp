// The back-channel link: requests on standard output, answers from fd 3.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "CupsBackendConnection.h"
#include "CupsBackendSNMPConnection.h"
#include "Data.h"
#include "Protocol.h"
#include "TraceTestSupport.h"

namespace {

// Tests the back-channel link against a pipe whose read end stands on descriptor 3, with the test
// playing the printer at the write end. The side-channel link has no such pipe: its callback is
// called directly, and a small protocol class collects what comes up. The time-outs are shortened
// where a test has to sit one out.
std::string text(const Data& d) {
  return d.get() ? std::string(reinterpret_cast<const char*>(d.get()), d.size()) : std::string();
}

// Puts the read end of a pipe on fd 3, as the CUPS backend does. fd 3 may
// be closed when the test starts (the suite runs that way too), so the pipe
// itself can come back as fd 3 (read end) or hold it (write end).
class BackChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Moved to 4 or above first, since the dup2 below would otherwise close a write end that
    // happened to be 3. The original is then closed, so that hangUp closes the last writer.
    writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 4);
    ASSERT_GE(writeEnd, 4);
    close(fds[1]);
    // If the read end is already 3, closing it would take the channel away.
    if (fds[0] != 3) {
      ASSERT_EQ(dup2(fds[0], 3), 3);
      close(fds[0]);
    }
  }
  void TearDown() override {
    if (writeEnd >= 0) close(writeEnd);
    close(3);
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(write(writeEnd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void hangUp() {
    close(writeEnd);
    // Marks it closed, so TearDown does not close the number again.
    writeEnd = -1;
  }
  int writeEnd = -1;
  testsupport::TempDir dir;
  CupsBackendConnection link;
};

TEST_F(BackChannel, CompleteWriteGoesToStandardOutput) {
  tracetest::FdCapture out(dir, 1);
  Data request(std::string("\xA5\x00\x03\x50\x01\x04", 6));
  EXPECT_EQ(link.doWrite(&request), 0);
  EXPECT_EQ(out.stop(), std::string("\xA5\x00\x03\x50\x01\x04", 6));
}

TEST_F(BackChannel, OpenAndCloseLeaveTheDeviceToTheBackend) {
  EXPECT_EQ(link.doOpen(), 0);
  EXPECT_EQ(link.doClose(), 0);
}

TEST_F(BackChannel, LongAnswerArrivesInPiecesOf512) {
  // Sent in one go; the reads return 512 and then the remaining 188 bytes.
  send(std::string(700, 'x'));
  Data first, second;
  EXPECT_EQ(link.doRead(first), 0);
  EXPECT_EQ(first.size(), 512);
  EXPECT_EQ(link.doRead(second), 0);
  EXPECT_EQ(second.size(), 188);
}

TEST_F(BackChannel, FirstAnswerLowersTheTimeout) {
  EXPECT_DOUBLE_EQ(link.getTimeoutVal(), 5.0);
  send("ab");
  Data answer;
  EXPECT_EQ(link.doRead(answer), 0);
  EXPECT_EQ(text(answer), "ab");
  EXPECT_DOUBLE_EQ(link.getTimeoutVal(), 0.2);
}

TEST_F(BackChannel, SilentChannelFailsInsteadOfBlocking) {
  link.setTimeoutVal(0.05);
  Data answer(std::string("old"));
  EXPECT_EQ(link.doRead(answer), -1);
  // A failed read leaves both the old contents and the time-out as they were.
  EXPECT_EQ(text(answer), "old");
  EXPECT_DOUBLE_EQ(link.getTimeoutVal(), 0.05);
}

TEST_F(BackChannel, ClosedChannelFails) {
  hangUp();
  Data answer;
  // A pipe without a writer reads as end of file, so this does not wait out the 5 seconds.
  EXPECT_EQ(link.doRead(answer), -1);
}

TEST_F(BackChannel, MissingChannelFails) {
  close(3);
  Data answer;
  EXPECT_EQ(link.doRead(answer), -1);
}

// Collects what the side-channel link hands up.
class CollectingProtocol : public Protocol {
 public:
  CollectingProtocol() : Protocol(nullptr) {}
  int doRequest(Data*, Data&) override { return 0; }
  int acceptResponse(Data* data) override {
    answers.push_back(text(*data));
    return 0;
  }
  std::vector<std::string> answers;
};

TEST(CupsBackendSNMPConnection, WalkAnswersReachTheProtocolAsOidEqualsValue) {
  CupsBackendSNMPConnection link;
  CollectingProtocol protocol;
  link.setProtocol(&protocol);
  CupsBackendSNMPConnection::CupsBackendSNMWalkCB(".1.3.6.1.2.1.43.11.1.1.9.1.1", "42", 2, &link);
  // Both calls lack one half of the pair and must add nothing to the single answer.
  link.putSnmpResponse("", "x");
  link.putSnmpResponse(".1.3", "");
  EXPECT_EQ(protocol.answers, std::vector<std::string>{".1.3.6.1.2.1.43.11.1.1.9.1.1=42\n"});
}

TEST(CupsBackendSNMPConnection, WalkWithoutSideChannelFails) {
  CupsBackendSNMPConnection link;
  link.setTimeoutVal(0.1);
  Data oid(std::string(".1.3.6.1.2.1.43"));
  EXPECT_EQ(link.doWrite(&oid), -1);
  EXPECT_EQ(link.doOpen(), 0);
  Data answer;
  // Reading succeeds even after a failed walk, because answers reach the protocol through the
  // callback and not through doRead.
  EXPECT_EQ(link.doRead(answer), 0);
}

}  // namespace
