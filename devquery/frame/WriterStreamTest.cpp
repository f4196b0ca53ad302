// The two output streams: a line and a flush, nothing for an empty text.
#include <gtest/gtest.h>

#include "TraceTestSupport.h"
#include "WriterSTDERR.h"
#include "WriterSTDOUT.h"

using tracetest::FdCapture;

namespace {

class WriterStreamTest : public tracetest::TraceTest {
 protected:
  // Writes text through the stream and returns what reached its fd.
  template <typename Stream>
  std::string through(int fd, const std::string& text, int* result) {
    Stream stream;
    FdCapture cap(dir_, fd, "stream");
    *result = stream.WriteData(text);
    return cap.stop();
  }
};

TEST_F(WriterStreamTest, WritesTheTextAndALineFeed) {
  int result = -1;
  EXPECT_EQ(through<WriterSTDERR>(2, "PPD: a=b ", &result), "PPD: a=b \n");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(through<WriterSTDOUT>(1, "*PPD-Adobe", &result), "*PPD-Adobe\n");
  EXPECT_EQ(result, 0);
}

TEST_F(WriterStreamTest, EmptyTextWritesNothing) {
  int result = 0;
  EXPECT_EQ(through<WriterSTDERR>(2, "", &result), "");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(through<WriterSTDOUT>(1, "", &result), "");
  EXPECT_EQ(result, -1);
}

TEST_F(WriterStreamTest, TextEndsAtItsFirstZeroByte) {
  int result = -1;
  EXPECT_EQ(through<WriterSTDOUT>(1, std::string("ab\0cd", 5), &result), "ab\n");
}

TEST_F(WriterStreamTest, CountsAreTraced) {
  startTracing();
  int result = -1;
  through<WriterSTDOUT>(1, "hello", &result);
  std::string log = logText();
  EXPECT_NE(log.find("<+WriterSTDOUT:WriteData+>"), std::string::npos) << log;
  EXPECT_NE(log.find(" Bystes Requested =5, Bytes Written =6\n"), std::string::npos);
  EXPECT_NE(log.find(" fflush return =0\n"), std::string::npos);
}

}  // namespace
