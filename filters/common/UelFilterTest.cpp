// Taking the PJL universal exit sequence out of a stream written in pieces:
// wherever it stands, however the stream is cut, and also where taking one
// out would bring another together; every other byte passes unchanged.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/PsWriter.h"
#include "common/UelFilter.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// Feeds streams to a UelFilter in chosen pieces, collects what its sink receives in a string and
// compares that with the stream less its sequences. Fixed cases come first, then every way of
// cutting one text, nested sequences, the held beginning and random streams. The last test goes
// through PsWriter into a file, where removal is switched on and off in mid-stream.
const std::string kUel = "\x1b%-12345X";

// Has the shape of UelFilter::Sink; the context pointer is the string that collects the output.
void append(void* out, const char* data, size_t length) {
  static_cast<std::string*>(out)->append(data, length);
}

// The flush at the end matters: a stream ending in the beginning of a sequence would otherwise
// lose those bytes from the result.
std::string filtered(const std::vector<std::string>& pieces) {
  std::string out;
  UelFilter filter(append, &out);
  for (const std::string& piece : pieces) filter.write(piece.data(), piece.size());
  filter.flush();
  return out;
}

bool holdsUel(const std::string& text) {
  return text.find(kUel) != std::string::npos;
}

TEST(UelFilter, TakesTheSequenceOutWhereverItStands) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain text\n", "plain text\n"},
      {kUel + "@PJL SET HOLD = OFF\n", "@PJL SET HOLD = OFF\n"},
      {"0 0 moveto " + kUel + "@PJL SET HOLD = OFF\n", "0 0 moveto @PJL SET HOLD = OFF\n"},
      {"showpage\n" + kUel, "showpage\n"},
      {kUel + kUel + "x" + kUel, "x"},
      // ESC bytes of image data that begin no sequence pass as they are.
      {std::string("\x1b\x1b\x1b%-1234\x1b%-12345Y\x1b", 18),
       std::string("\x1b\x1b\x1b%-1234\x1b%-12345Y\x1b", 18)},
      {std::string("a\0", 2) + kUel + "b", std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(filtered({c.in}), c.out) << c.in;
}

TEST(UelFilter, FindsTheSequenceAcrossEveryCut) {
  const std::string text = "left " + kUel + "@PJL SET HOLD = OFF right";
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    // Starting at the first cut allows empty pieces as well, so an empty write must leave a match
    // in progress alone.
    for (size_t second = cut; second <= text.size(); ++second) {
      std::string out =
          filtered({text.substr(0, cut), text.substr(cut, second - cut), text.substr(second)});
      EXPECT_EQ(out, "left @PJL SET HOLD = OFF right") << cut << " " << second;
    }
  }
}

TEST(UelFilter, ASequenceThatTakingOneOutWouldFormIsBrokenToo) {
  // "ESC%-1" + UEL + "2345X": without the inner one the outer one stands.
  const std::string outer = "\x1b%-1";
  // The inner sequence goes, the bytes handed on then end in "ESC%-1", four bytes of a match, and
  // "2345X" completes it and is dropped. Only "ESC%-1" comes out.
  EXPECT_FALSE(holdsUel(filtered({outer + kUel + "2345X"})));
  EXPECT_FALSE(holdsUel(filtered({outer, outer + kUel + "2345X", "2345X"})));
  std::string deep;
  for (int i = 0; i < 50; ++i) deep += std::string(1, '\x1b');
  // 49 ESC bytes are handed on and the fiftieth is held. The first tail completes that one; each
  // later tail completes the last ESC already handed on and is dropped, so 49 ESC bytes remain.
  for (int i = 0; i < 50; ++i) deep += "%-12345X";
  EXPECT_FALSE(holdsUel(filtered({deep})));
}

TEST(UelFilter, BeginningHeldAtTheEndIsHandedOnByFlush) {
  std::string out;
  UelFilter filter(append, &out);
  filter.write("abc\x1b%-12", 8);
  EXPECT_TRUE(filter.holding());
  EXPECT_EQ(out, "abc");
  filter.flush();
  EXPECT_EQ(out, "abc\x1b%-12");
  // After a flush the caller's own text stood between: "345X" completes
  // nothing.
  filter.write("345X", 4);
  filter.flush();
  EXPECT_EQ(out, "abc\x1b%-12345X");
}

TEST(UelFilter, BytesWithoutEscCanStillCompleteASequence) {
  std::string out;
  UelFilter filter(append, &out);
  filter.write("ab \x1b%-1", 7);
  // Four bytes are matched at this point, so the run takes the full matching path and its first
  // five bytes complete the sequence.
  filter.writeEscFree("2345X cd\n", 9);
  // With no match in progress the run goes straight to the sink, and without its ESC the text is
  // ordinary data.
  filter.writeEscFree("%-12345X\n", 9);
  filter.flush();
  EXPECT_EQ(out, "ab  cd\n%-12345X\n");
}

TEST(UelFilter, NoStreamItPassesHoldsTheSequence) {
  // A fixed seed gives the same streams on every run, so a failure can be repeated.
  std::mt19937 random(22);
  const std::string alphabet = "\x1b%-12345X\n";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    size_t length = random() % 80;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    std::vector<std::string> pieces;
    for (size_t at = 0; at < text.size();) {
      // Pieces of 1 to 7 bytes are shorter than the nine-byte sequence, so each whole sequence
      // spans at least two writes.
      size_t n = 1 + random() % 7;
      pieces.push_back(text.substr(at, n));
      at += n;
    }
    std::string out = filtered(pieces);
    EXPECT_FALSE(holdsUel(out)) << text;
    if (!holdsUel(text)) {
      EXPECT_EQ(out, text);
    }
    // The result may depend only on the bytes, not on where the writes were cut.
    EXPECT_EQ(out, filtered({text}));
  }
}

TEST(UelFilter, WriterRemovesWhileSwitchedOn) {
  testsupport::TempDir dir;
  const std::string path = dir.file("out");
  {
    PsWriter out(open(path.c_str(), O_WRONLY | O_CREAT, 0600), true);
    out.puts((kUel + "@PJL JOB\n").c_str());
    out.setRemoveUel(true);
    out.puts("body \x1b%-123");
    out.puts("45X more\n");
    std::string big(200000, 'x');
    big += kUel;
    out.write(big.data(), big.size());
    out.puts("\x1b%-12");
    // The beginning held at this moment must come out before the next text, which passes whole
    // because removal is off.
    out.setRemoveUel(false);
    out.puts(kUel.c_str());
    EXPECT_TRUE(out.flush());
  }
  EXPECT_EQ(testsupport::readFile(path),
            kUel + "@PJL JOB\nbody  more\n" + std::string(200000, 'x') + "\x1b%-12" + kUel);
}

}  // namespace
