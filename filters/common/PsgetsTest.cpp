// The line reader: line ends pass as they came, long lines come in pieces
// of capacity minus one, NUL bytes are counted, offsets follow the bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/Psgets.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

struct Read {
  std::vector<std::string> lines;
  std::vector<int64_t> offsets;  // tell() after each line
};

Read readLines(const std::string& bytes, size_t capacity) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"), bytes);
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  std::vector<char> buf(capacity);
  Read r;
  for (;;) {
    size_t len = capacity;
    if (!psgets(buf.data(), &len, &stream)) break;
    EXPECT_EQ(buf[len], '\0');
    r.lines.emplace_back(buf.data(), len);
    r.offsets.push_back(stream.tell());
  }
  return r;
}

struct Case {
  const char* name;
  std::string input;
  size_t capacity;
  std::vector<std::string> lines;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class PsgetsCases : public ::testing::TestWithParam<Case> {};

// Runs of unmarked lines taken with psspan end where psgets's lines end,
// hold no marked line, and leave the rest to psgets.
TEST_P(PsgetsCases, SpansEndWherePsgetsLinesEnd) {
  const Case& c = GetParam();
  std::vector<int64_t> ends;
  int64_t total = 0;
  for (const std::string& line : c.lines) ends.push_back(total += line.size());
  for (char mark : {'%', 'y', '\x7f'}) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("in"), c.input);
    PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
    PsLineMarks marks{{mark, mark, mark, mark}, {}, 0};
    std::vector<char> buf(c.capacity);
    for (;;) {
      size_t span = psspan(&stream, c.capacity, marks);
      if (span > 0) {
        size_t available = 0;
        const char* p = stream.peek(&available);
        ASSERT_LE(span, available);
        EXPECT_EQ(std::string(p, span).find(mark), std::string::npos) << c.name;
        stream.consume(span);
      } else {
        size_t len = c.capacity;
        if (!psgets(buf.data(), &len, &stream)) break;
      }
      EXPECT_NE(std::find(ends.begin(), ends.end(), stream.tell()), ends.end())
          << c.name << " at " << stream.tell();
    }
    EXPECT_EQ(stream.tell(), total) << c.name;
  }
}

// Random mixes of line ends, the alphabet's bytes and long runs.
std::string randomInput(std::mt19937& random, const std::string& alphabet) {
  std::string input;
  size_t length = random() % 300;
  for (size_t i = 0; i < length; ++i) {
    input += (random() % 50 == 0) ? std::string(random() % 40, 'x')
                                  : std::string(1, alphabet[random() % alphabet.size()]);
  }
  return input;
}

// Reads the input with psspan (runs) and psgets (the rest): no run holds
// one of the forbidden texts, every stop is one of psgets's line ends, and
// the whole input is read.
void expectSpansEndAtLineEnds(const std::string& input, size_t capacity, const PsLineMarks& marks,
                              const std::vector<std::string>& forbidden) {
  Read plain = readLines(input, capacity);
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"), input);
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  std::vector<char> buf(capacity);
  for (;;) {
    size_t span = psspan(&stream, capacity, marks);
    if (span > 0) {
      size_t available = 0;
      const char* p = stream.peek(&available);
      ASSERT_LE(span, available);
      for (const std::string& text : forbidden) {
        ASSERT_EQ(std::string(p, span).find(text), std::string::npos) << text;
      }
      stream.consume(span);
    } else {
      size_t len = capacity;
      if (!psgets(buf.data(), &len, &stream)) break;
    }
    ASSERT_NE(std::find(plain.offsets.begin(), plain.offsets.end(), stream.tell()),
              plain.offsets.end())
        << "capacity " << capacity << " at " << stream.tell() << " of " << input.size();
  }
  ASSERT_EQ(stream.tell(), static_cast<int64_t>(input.size()));
}

// The same over random inputs, for small rooms and the filters' own.
TEST(Psgets, SpansEndWherePsgetsLinesEndForAnyBytes) {
  std::mt19937 random(20240611);
  const PsLineMarks marks{{'%', '%', '%', '%'}, {}, 0};
  for (int round = 0; round < 400; ++round) {
    const std::string input = randomInput(random, "ab\r\n%aaa");
    for (size_t capacity : {size_t{2}, size_t{3}, size_t{4}, size_t{7}, size_t{19}, size_t{4096}}) {
      expectSpansEndAtLineEnds(input, capacity, marks, {"%"});
    }
  }
}

TEST(Psgets, SpanTakesRunsOfUnmarkedLinesAtOnce) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"), "a\nbb\r\ncc\rdd\n%mark\nee\nlast");
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  PsLineMarks marks{{'%', '@', '\x1b', '_'}, {}, 0};
  EXPECT_EQ(psspan(&stream, 4096, marks), 12u);
  stream.consume(12);
  EXPECT_EQ(psspan(&stream, 4096, marks), 0u);
  char buf[4096];
  size_t len = sizeof buf;
  ASSERT_TRUE(psgets(buf, &len, &stream));
  EXPECT_EQ(std::string(buf, len), "%mark\n");
  // A last line without its end is psgets's to read.
  EXPECT_EQ(psspan(&stream, 4096, marks), 3u);
}

TEST_P(PsgetsCases, SplitsAsTheLineEndsSay) {
  const Case& c = GetParam();
  Read r = readLines(c.input, c.capacity);
  EXPECT_EQ(r.lines, c.lines);
  int64_t total = 0;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    total += static_cast<int64_t>(r.lines[i].size());
    EXPECT_EQ(r.offsets[i], total) << "after line " << i;
  }
}

const std::string k5000(5000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, PsgetsCases,
    ::testing::Values(
        Case{"Lf", "one\ntwo\n", 4096, {"one\n", "two\n"}},
        Case{"CrLf", "one\r\ntwo\r\n", 4096, {"one\r\n", "two\r\n"}},
        Case{"LoneCr", "one\rtwo\r", 4096, {"one\r", "two\r"}},
        Case{"MixedEnds", "a\rb\r\nc\n\r\n\n", 4096, {"a\r", "b\r\n", "c\n", "\r\n", "\n"}},
        Case{"LastLineWithoutEnd", "a\nlast", 4096, {"a\n", "last"}}, Case{"Empty", "", 4096, {}},
        Case{"NulBytesStayInTheLine",
             std::string("a\0b\0\n\0\n", 7),
             4096,
             {std::string("a\0b\0\n", 5), std::string("\0\n", 2)}},
        Case{"LongLineInPieces",
             k5000 + "\n",
             4096,
             {std::string(4095, 'x'), std::string(905, 'x') + "\n"}},
        Case{"LineFillingTheBufferExactly",
             std::string(4095, 'x') + "\nz\n",
             4096,
             {std::string(4095, 'x'), "\n", "z\n"}},
        Case{"CrLfThatDoesNotFitComesNext",
             std::string(4094, 'y') + "\r\nz",
             4096,
             {std::string(4094, 'y'), "\r\n", "z"}},
        Case{"LoneCrAtTheLastPlace",
             std::string(4094, 'y') + "\rz",
             4096,
             {std::string(4094, 'y') + "\r", "z"}},
        Case{"SmallestBuffer", "a\r\nb", 2, {"a", "\r", "\n", "b"}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(Psgets, KeepsCrLfTogetherAcrossReadBlocks) {
  // The CR is the last byte of the stream's first read block (128 KiB).
  std::string input(131071, 'x');
  input += "\r\nnext\n";
  Read r = readLines(input, 4096);
  ASSERT_GE(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[r.lines.size() - 2], std::string(131071 % 4095, 'x') + "\r\n");
  EXPECT_EQ(r.lines.back(), "next\n");
  EXPECT_EQ(r.offsets.back(), static_cast<int64_t>(input.size()));
}

TEST(Psgets, ReadsFromAPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "%!PS\r\n%%EOF\n", 12), 12);
  close(fds[1]);
  PsStream stream(fds[0], true);
  char buf[4096];
  size_t len = sizeof buf;
  ASSERT_TRUE(psgets(buf, &len, &stream));
  EXPECT_EQ(std::string(buf, len), "%!PS\r\n");
  len = sizeof buf;
  ASSERT_TRUE(psgets(buf, &len, &stream));
  EXPECT_EQ(std::string(buf, len), "%%EOF\n");
  len = sizeof buf;
  EXPECT_EQ(psgets(buf, &len, &stream), nullptr);
  EXPECT_EQ(len, 0u);
  EXPECT_FALSE(stream.failed());
}

TEST(Psgets, SeekRestartsAtTheGivenOffset) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"), "first\nsecond\nthird\n");
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  char buf[64];
  size_t len = sizeof buf;
  ASSERT_TRUE(psgets(buf, &len, &stream));
  ASSERT_TRUE(stream.seek(13));
  len = sizeof buf;
  ASSERT_TRUE(psgets(buf, &len, &stream));
  EXPECT_EQ(std::string(buf, len), "third\n");
  EXPECT_EQ(stream.tell(), 19);
}

TEST(Psgets, SeeksInsideAndOutsideTheBlockReadLandWhereAsked) {
  // Numbered lines over three read blocks; seeks back into the block read,
  // forward within it, to its very end, and to other blocks.
  std::string input;
  std::vector<int64_t> starts;
  for (int i = 0; input.size() < 3 * PsStream::kBlock; ++i) {
    starts.push_back(static_cast<int64_t>(input.size()));
    input += "line " + std::to_string(i) + "\n";
  }
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"), input);
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  char buf[64];
  size_t len = sizeof buf;
  ASSERT_TRUE(stream.seek(0));
  ASSERT_TRUE(psgets(buf, &len, &stream));
  const size_t third = starts.size() / 3;
  for (size_t line : {size_t{5}, size_t{2}, size_t{900}, starts.size() - 1, size_t{0}, third,
                      third - 1, 2 * third, size_t{1}}) {
    ASSERT_TRUE(stream.seek(starts[line]));
    EXPECT_EQ(stream.tell(), starts[line]);
    len = sizeof buf;
    ASSERT_TRUE(psgets(buf, &len, &stream));
    EXPECT_EQ(std::string(buf, len), "line " + std::to_string(line) + "\n");
  }
  ASSERT_TRUE(stream.seek(static_cast<int64_t>(input.size())));
  len = sizeof buf;
  EXPECT_EQ(psgets(buf, &len, &stream), nullptr);
}

// A post-pass seeks to a page, reads its first line and has the kernel
// send the rest: after a seek only a page is read in, then whole blocks.
TEST(Psgets, ReadsOnlyAPageAfterASeek) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"),
                         "%%Page: 1 1\n" + std::string(2 * PsStream::kBlock, 'p') + "\n");
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  ASSERT_TRUE(stream.seek(0));
  char buf[64];
  size_t len = sizeof buf;
  ASSERT_TRUE(psgets(buf, &len, &stream));
  EXPECT_EQ(len + stream.buffered(), 4096u);
  stream.consume(stream.buffered());
  size_t available = 0;
  ASSERT_TRUE(stream.peek(&available));
  EXPECT_EQ(available, PsStream::kBlock);
}

TEST(Psgets, ReadErrorEndsTheInputAndIsKept) {
  testsupport::TempDir dir;
  // Reading a folder fails with EISDIR.
  PsStream stream(open(dir.path().c_str(), O_RDONLY | O_DIRECTORY), true);
  char buf[64];
  size_t len = sizeof buf;
  EXPECT_EQ(psgets(buf, &len, &stream), nullptr);
  EXPECT_TRUE(stream.failed());
}

}  // namespace

namespace {

const PsLineMarks kSingles{{'%', '@', '\x1b', '_'}, {}, 0};
const PsLineMarks kPairs{{'%', '@', '\x1b', '_'}, {'%', 'P', '\0', 'm'}, 0};

// The marks of each line read (by default the single bytes '%', '@', ESC
// and '_').
std::vector<int> marksOf(const std::string& bytes, size_t capacity,
                         const PsLineMarks& wanted = kSingles) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"), bytes);
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  std::vector<char> buf(capacity);
  PsLineMarks marks = wanted;
  std::vector<int> found;
  for (;;) {
    size_t len = capacity;
    if (!psgets(buf.data(), &len, &stream, &marks)) break;
    found.push_back(marks.found);
  }
  return found;
}

TEST(Psgets, ReportsTheMarkedBytesOfEachLineOnly) {
  // Short lines (the marks of the next line sit in the same 16 bytes),
  // lines longer than 16 bytes, a mark in the last bytes, a long line in
  // pieces, and bytes after a lone CR.
  EXPECT_EQ(marksOf("a\n%b\n@\n\x1b_\n", 4096), (std::vector<int>{0, 1, 2, 12}));
  EXPECT_EQ(marksOf(std::string(40, 'x') + "%\n" + std::string(40, 'y') + "\n", 4096),
            (std::vector<int>{1, 0}));
  EXPECT_EQ(marksOf(std::string(20, 'x') + "\r@\n", 4096), (std::vector<int>{0, 2}));
  EXPECT_EQ(marksOf(std::string(5000, 'x') + "_\n", 4096), (std::vector<int>{0, 8}));
  EXPECT_EQ(marksOf("%%Page: 1 1\r\nshowpage\r\n", 4096), (std::vector<int>{1, 0}));
}

TEST(Psgets, PairMarksNeedBothBytesInTheLine) {
  // ASCII85 data holds single "%", "@" and "_": no mark. A pair across
  // the 16-byte steps, at the end of a line, and split between two lines.
  EXPECT_EQ(marksOf("a%b@c_d\n%%\n@PJL\n\x1b\ncg_md\n%\n%\n", 4096, kPairs),
            (std::vector<int>{0, 1, 2, 4, 8, 0, 0}));
  for (size_t at : {0, 14, 15, 16, 31, 38}) {
    std::string line(40, 'x');
    line[at] = '%';
    line[at + 1] = '%';
    EXPECT_EQ(marksOf(line + "\n" + std::string(10, 'y') + "%\n", 4096, kPairs),
              (std::vector<int>{1, 0}))
        << at;
  }
  // A pair across two blocks of the stream, and a long line's pieces.
  std::string big(PsStream::kBlock - 1, 'x');
  EXPECT_EQ(marksOf(big + "%%\n", 2 * PsStream::kBlock, kPairs), (std::vector<int>{1}));
  EXPECT_EQ(marksOf(std::string(4094, 'x') + "%%\n", 4096, kPairs), (std::vector<int>{0, 0}));
}

TEST(Psgets, SpansStopOnlyAtLinesWithAPair) {
  testsupport::TempDir dir;
  const std::string data =
      "J/Lo`o5X$5%3`.S\"iM5@,7H3?_GJ\n"  // ASCII85: single marks only
      "a line\n%%Page: 2 2\nrest\n";
  testsupport::writeFile(dir.file("in"), data);
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  EXPECT_EQ(psspan(&stream, 4096, kPairs), data.find("%%Page"));
  // The first byte of a pair at the very end of what is at hand counts.
  testsupport::writeFile(dir.file("end"), "line\nlast %");
  PsStream end(open(dir.file("end").c_str(), O_RDONLY), true);
  EXPECT_EQ(psspan(&end, 4096, kPairs), 5u);
}

TEST(Psgets, SpansOfPairMarksEndWherePsgetsLinesEndForAnyBytes) {
  // The filters' marks, two pairs with one first byte (as pjlwrapfilter's
  // "%%" and "%R"), and first bytes that share their low four bits ("%"
  // and "5"): each is looked for its own way.
  struct MarkSet {
    PsLineMarks marks;
    std::string alphabet;
    std::vector<std::string> texts;
  };
  const MarkSet sets[] = {
      {kPairs, "a\r\n%%@P_ma", {"%%", "@P", "_m"}},
      {{{'%', '%', '\x1b', '@'}, {'%', 'R', '\0', 'P'}, 0}, "a\r\n%%R@Pa", {"%%", "%R", "@P"}},
      {{{'%', '5', '\x1b', 'U'}, {'%', '5', '\0', 'e'}, 0}, "a\r\n%%55Uea", {"%%", "55", "Ue"}},
  };
  std::mt19937 random(20241219);
  for (const MarkSet& set : sets) {
    for (int round = 0; round < 400; ++round) {
      const std::string input = randomInput(random, set.alphabet);
      for (size_t capacity : {size_t{2}, size_t{3}, size_t{7}, size_t{19}, size_t{4096}}) {
        expectSpansEndAtLineEnds(input, capacity, set.marks, set.texts);
      }
    }
  }
}

}  // namespace

namespace {

// A caller's test that keeps "%%" only in front of a "B" (as a DSC text's
// capital) and every other mark; where the byte after the pair is not at
// hand it keeps the mark.
bool keepsPercentsBeforeB(const char* p, size_t at, size_t n, int k) {
  return k != 0 || at + 2 >= n || p[at + 2] == 'B';
}

PsLineMarks pairsKeptByTheTest() {
  PsLineMarks marks = kPairs;
  marks.mayBeginText = keepsPercentsBeforeB;
  return marks;
}

size_t spanOf(const std::string& data) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in"), data);
  PsStream stream(open(dir.file("in").c_str(), O_RDONLY), true);
  return psspan(&stream, 4096, pairsKeptByTheTest());
}

TEST(Psgets, SpansGoOnOverMarksTheCallersTestRejects) {
  const std::string data = "x%%q\ny%%\n%%q%%Begin\nz\n";
  EXPECT_EQ(spanOf(data), data.find("%%q%%Begin"));
  EXPECT_EQ(spanOf("%%%B\n"), 0u);
  // A pair whose next byte is not at hand, and the other marks, stop it.
  EXPECT_EQ(spanOf("line %%q\nlast %%"), 9u);
  EXPECT_EQ(spanOf("a%%q\nb@Pq\n"), 5u);
  EXPECT_EQ(spanOf("a%%q\nb_m\n"), 5u);
  EXPECT_EQ(spanOf(std::string("a%%q\n\x1b\n")), 5u);
}

TEST(Psgets, SpansOverRejectedMarksEndWherePsgetsLinesEndForAnyBytes) {
  std::mt19937 random(20250312);
  for (int round = 0; round < 400; ++round) {
    const std::string input = randomInput(random, std::string("a\r\n%%%B@P_mq"));
    for (size_t capacity : {size_t{2}, size_t{3}, size_t{7}, size_t{19}, size_t{4096}}) {
      expectSpansEndAtLineEnds(input, capacity, pairsKeptByTheTest(), {"%%B", "@P", "_m"});
    }
  }
}

}  // namespace
