// Copying a spooled document by position: page labels, renumbered page
// comments, the header's page-count rewrite, the trailer with what follows
// it, the blank sheets, and offsets beyond 2 GiB.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/PageCopy.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using psjobtest::CapturedOutput;
using psjobtest::SpoolInput;

// Runs the copying functions over small documents given as strings, each scanned on construction
// so that the positions come from the real scan, and compares the captured output byte for byte.
// Long bodies go to real files and a pipe instead, to take the copier through its different ways
// of sending. The test beyond 2 GiB fills in the scan by hand over a sparse file. The stream's
// position carries over between calls on one document, so the order of calls within a test
// matters.
struct Doc {
  explicit Doc(const std::string& bytes) : input(bytes) {
    vSearchPositions(input.stream(), &scan, 0);
  }
  SpoolInput input;
  stSpoolScan scan;
};

TEST(vSeekPage, ReadsTheLabelOfThePageComment) {
  const struct {
    const char* line;
    const char* label;
  } cases[] = {
      {"%%Page: (a(b)c) 4\n", "(a(b)c)"},
      {"%%Page: 12 3\n", "12"},
      {"%%Page:\n", ""},
      {"%%Page: \t x y\r\n", "x"},
      {"%%Page: (open 3\n", "(open 3"},
      {"%%Page: (a b) 2\r\n", "(a b)"},
  };
  for (const auto& c : cases) {
    Doc doc(std::string("%!PS\n%%EndComments\n") + c.line + "body\n");
    ASSERT_EQ(doc.scan.pageCount, 1) << c.line;
    // Has to be replaced in each case, by an empty label where nothing follows "%%Page:".
    std::string label = "stale";
    vSeekPage(0, doc.input.stream(), doc.scan, &label);
    EXPECT_EQ(label, c.label) << c.line;
    // The stream stands at the page's first body line.
    CapturedOutput out;
    // Copies from where vSeekPage left the stream, so any rest of the comment line would show up
    // in the output.
    vWritePageBody(0, doc.scan, doc.input.stream(), out.stream());
    EXPECT_EQ(out.take(), "body\n") << c.line;
  }
}

TEST(iCopyPartOfFile, LongPagesGoFromTheFileAsTheyStand) {
  // A page body far longer than the buffers, after a part already read;
  // to a file (sent by the kernel), to a pipe, and to an output the kernel
  // cannot send to (copied through the buffers).
  std::string body;
  // Well above the 64 KiB beyond the buffered bytes from which a range is offered to sendFile.
  for (int i = 0; body.size() < 600000; ++i) body += std::to_string(i) + " 0 moveto\n";
  const std::string bytes = "%!PS\n%%EndComments\n%%Page: 1 1\n" + body + "%%Trailer\n";
  testsupport::TempDir dir;
  // Linux sendfile refuses an output opened with O_APPEND, so the second entry exercises the copy
  // through the buffers.
  struct Output {
    const char* what;
    int flags;
  } outputs[] = {{"file", O_WRONLY | O_CREAT | O_TRUNC},
                 {"appending file", O_WRONLY | O_CREAT | O_APPEND}};
  for (const Output& o : outputs) {
    // A new document for each output, since a run leaves the stream at the end of the input.
    Doc doc(bytes);
    const std::string path = dir.file(o.what);
    {
      PsWriter out(open(path.c_str(), o.flags, 0600), true);
      std::string label;
      vSeekPage(0, doc.input.stream(), doc.scan, &label);
      // Written through the writer just before the body, to check that the two keep their order
      // when the body bypasses its buffer.
      out.puts("head\n");
      vWritePageBody(0, doc.scan, doc.input.stream(), &out);
      vWriteTrailer(doc.input.stream(), &out, doc.scan);
      // Flushed before the file is read back below, or the end of the output could be missing.
      EXPECT_TRUE(out.flush()) << o.what;
    }
    EXPECT_EQ(testsupport::readFile(path), "head\n" + body + "%%Trailer\n") << o.what;
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Doc doc(bytes);
  std::string got;
  {
    PsWriter out(fds[1], false);
    std::string label;
    vSeekPage(0, doc.input.stream(), doc.scan, &label);
    // The pipe holds less than the page: read it as it comes.
    std::thread reader([&] {
      char chunk[65536];
      // Ends when read gives 0, at the pipe's end of file, or on an error.
      for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) got.append(chunk, n);
    });
    vWritePageBody(0, doc.scan, doc.input.stream(), &out);
    EXPECT_TRUE(out.flush());
    // The reader sees the end of file only once the write end is closed, so joining first would
    // wait for ever. The flush comes before both, and got is compared after the join, when the
    // thread no longer appends to it.
    close(fds[1]);
    reader.join();
  }
  close(fds[0]);
  EXPECT_EQ(got, body);
}

TEST(vWritePage, KeepsTheLabelAndCarriesTheOutputOrdinal) {
  std::string bytes = "%!PS\n%%EndComments\n";
  for (int i = 1; i <= 6; ++i) {
    bytes += "%%Page: (p" + std::to_string(i) + ") " + std::to_string(i) + "\nbody " +
             std::to_string(i) + "\n";
  }
  bytes += "%%Trailer\n";
  Doc doc(bytes);
  CapturedOutput out;
  // Stands for two pages already written: the page at index 4 keeps its label "(p5)" but is
  // numbered 3.
  int ordinal = 2;
  vWritePage(4, doc.input.stream(), out.stream(), doc.scan, &ordinal);
  EXPECT_EQ(out.take(), "%%Page: (p5) 3\nbody 5\n");
  EXPECT_EQ(ordinal, 3);
}

TEST(vWriteHeader, ReplacesTheRecordedLineByThePassesPageCount) {
  // The header holds an embedded document with a "%%Page:" line of its own. That line's position
  // is the one recorded, so it is replaced, while "%%Pages: 9" further on stays.
  std::string bytes =
      "%!PS-Adobe-3.0\n%%BeginDocument: a.ps\n%%Page: 1 1\n%%EndDocument\n%%Pages: 9\n"
      "%%EndComments\n%%Page: 1 1\nA\n";
  Doc doc(bytes);
  ASSERT_NE(doc.scan.pagesCommentPos, 0);
  CapturedOutput out;
  vWriteHeader(4, doc.input.stream(), out.stream(), doc.scan.pagesCommentPos, doc.scan.headerEnd);
  EXPECT_EQ(out.take(),
            "%!PS-Adobe-3.0\n%%BeginDocument: a.ps\n%%Pages: 4 0\n%%EndDocument\n%%Pages: 9\n"
            "%%EndComments\n");
}

TEST(vWriteHeader, OrdinaryDocumentKeepsItsOwnPagesComment) {
  std::string header = "%!PS-Adobe-3.0\n%%Pages: 9\n%%EndComments\n";
  Doc doc(header + "%%BeginSetup\n%%EndSetup\n%%Page: 1 1\nA\n");
  CapturedOutput out;
  vWriteHeader(4, doc.input.stream(), out.stream(), doc.scan.pagesCommentPos, doc.scan.headerEnd);
  // The 4 isn't written: without a recorded position the header is a plain copy.
  EXPECT_EQ(out.take(), header);
  // Prolog and setup follow on.
  vWriteProlog(doc.scan.setupEnd, doc.input.stream(), out.stream());
  // The scan's setup end lies right behind the "%%BeginSetup" line, so "%%EndSetup" is left for
  // vWriteSetup.
  EXPECT_EQ(out.take(), "%%BeginSetup\n");
  vWriteSetup(doc.scan, doc.input.stream(), out.stream());
  EXPECT_EQ(out.take(), "%%EndSetup\n");
}

TEST(vWriteTrailer, CopiesTheTrailerAndThePjlEndOfJob) {
  std::string trailer = "%%Trailer\n%%Pages: 1\n%%EOF\n\x1b%-12345X@PJL EOJ\n\x1b%-12345X\n";
  Doc doc("%!PS\n%%EndComments\n%%Page: 1 1\nA\n" + trailer);
  CapturedOutput out;
  vWriteTrailer(doc.input.stream(), out.stream(), doc.scan);
  EXPECT_EQ(out.take(), trailer);
  // Without a trailer the last offset is the end of the file, and nothing is copied.
  Doc none("%!PS\n%%EndComments\n%%Page: 1 1\nA\n");
  vWriteTrailer(none.input.stream(), out.stream(), none.scan);
  EXPECT_EQ(out.take(), "");
}

TEST(vAddEmptyPage, WritesABlankSheetWithoutPageComment) {
  CapturedOutput out;
  vAddEmptyPage(out.stream());
  EXPECT_EQ(out.take(),
            "userdict/ESPsave save put\nshowpage\nuserdict /ESPsave get restore\ngsave\n"
            "grestore\nESPshowpage\n");
  int ordinal = 6;
  vWriteEmptyPageBooklet(out.stream(), &ordinal);
  EXPECT_EQ(out.take(), "%%Page: * 7\nshowpage\n");
  vWriteSheetEnd(out.stream(), 595, 842, 180);
  EXPECT_EQ(out.take(), "gsave\n595.0 842.0 translate 180 rotate\nESPwl\ngrestore\nESPshowpage\n");
}

// A spool file larger than 2 GiB (sparse): its pages are copied from the
// positions the table holds.
TEST(vWritePage, CopiesPagesBeyondTwoGibibytes) {
  testsupport::TempDir dir;
  std::string path = dir.file("big");
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // 2147483648 + 4096 = 2147487744, past the 2147483647 that a signed 32-bit offset can hold.
  const int64_t far = (int64_t{1} << 31) + 4096;
  const std::string page = "%%Page: far 1\nbody beyond\n%%Trailer\n";
  // Writing at far leaves a hole before it, so the file takes little space where the file system
  // supports sparse files.
  ASSERT_EQ(pwrite(fd, page.data(), page.size(), far), static_cast<ssize_t>(page.size()));
  close(fd);
  PsStream in(open(path.c_str(), O_RDONLY | O_CLOEXEC), true);
  stSpoolScan scan;
  scan.pageCount = 1;
  // Two offsets for one page: its comment line and the end of its body, where the trailer starts.
  scan.pageOffsets = {far, far + static_cast<int64_t>(page.find("%%Trailer"))};
  CapturedOutput out;
  int ordinal = 0;
  vWritePage(0, &in, out.stream(), scan, &ordinal);
  EXPECT_EQ(out.take(), "%%Page: far 1\nbody beyond\n");
  vWriteTrailer(&in, out.stream(), scan);
  EXPECT_EQ(out.take(), "%%Trailer\n");
}

}  // namespace
