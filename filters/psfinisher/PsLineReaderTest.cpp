// Line reading of the finishing passes.
#include <gtest/gtest.h>

#include <vector>

#include "PsLineReader.h"

namespace psfinisher {
namespace {

// Feeds byte strings to PsLineReader through a stream in memory and compares the lines it returns.
// linesOf calls next until it reports the end; an empty input gives an empty list whether or not
// the stream can be opened.
std::vector<std::string> linesOf(const std::string& bytes) {
  FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  std::vector<std::string> lines;
  if (!f) return lines;
  PsLineReader reader(f);
  std::string line;
  while (reader.next(line)) lines.push_back(line);
  fclose(f);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(PsLineReader, EndsLinesAfterLineFeedOrCarriageReturn) {
  // A carriage return ends a line at once, so "c\r\n" gives two lines, the second holding only the
  // line feed.
  EXPECT_EQ(linesOf("a\nb\rc\r\nd"), (Lines{"a\n", "b\r", "c\r", "\n", "d"}));
  EXPECT_EQ(linesOf("a\n"), (Lines{"a\n"}));
  EXPECT_EQ(linesOf(""), Lines{});
}

TEST(PsLineReader, CutsLinesAt1024Bytes) {
  const std::string longLine = std::string(2100, 'x') + "\n";
  Lines lines = linesOf(longLine);
  // 2100 bytes split into 1024, 1024 and 52, and the line feed joins the last piece.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(1024, 'x'));
  EXPECT_EQ(lines[1], std::string(1024, 'x'));
  EXPECT_EQ(lines[2], std::string(52, 'x') + "\n");
  // 1023 bytes and the line end fit one line.
  EXPECT_EQ(linesOf(std::string(1023, 'y') + "\n").size(), 1u);
}

TEST(PsLineReader, KeepsNulBytes) {
  // The length is given because the text would otherwise end at the NUL.
  const std::string bytes("a\0b\n", 4);
  EXPECT_EQ(linesOf(bytes), (Lines{bytes}));
}

}  // namespace
}  // namespace psfinisher
