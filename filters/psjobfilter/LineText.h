// One line of the job as the line pass sees it: the reader's buffer, the
// line's byte count (NUL bytes included) and the buffer's capacity, so a
// rule that rewrites the line knows its room.
#pragma once
#include <cstddef>
#include <cstring>

#include "common/ByteSearch.h"
#include "common/Psgets.h"

// Capacity of the line pass's input and scratch lines.
constexpr size_t kLineBufferSize = 4096;

// Bits of stLine::marks, in the order of stLineMarkBytes: the byte pairs
// that begin (or, for "cg_md begin", are held by) the texts the pass tests
// every line for ("%%", "@P", ESC, "_m"), so a line of page content, image
// data in ASCII85 included, is ruled out for them at once.
enum : unsigned char { kMarkPercent = 1, kMarkAt = 2, kMarkEsc = 4, kMarkUnderscore = 8 };

// The marks as constants: mark k is kMarkFirst[k], followed by
// kMarkSecond[k] unless that is NUL.
constexpr char kMarkFirst[4] = {'%', '@', '\x1b', '_'};
constexpr char kMarkSecond[4] = {'%', 'P', '\0', 'm'};

// The marks for psgets to find while it reads a line.
inline PsLineMarks stLineMarkBytes() {
  PsLineMarks marks{};
  for (int k = 0; k < 4; ++k) {
    marks.bytes[k] = kMarkFirst[k];
    marks.next[k] = kMarkSecond[k];
  }
  return marks;
}

// Where "%%" stands in a line, found once for all the DSC texts the steps
// test it for; count -1 until looked for, -2 when there are more places
// than room.
struct stPercentPairs {
  static constexpr int kRoom = 8;
  int count = -1;
  unsigned short at[kRoom] = {};
};

struct stLine {
  char* text;
  size_t length;
  size_t capacity;
  unsigned char marks;  // which of the marks the line holds
  mutable stPercentPairs percentPairs;
};

// That the line holds the DSC text (beginning with "%%") of length bytes.
bool bLineHasComment(const stLine& line, const char* text, size_t length);

// A line over a buffer, its marks scanned. A rule that rewrites the line
// goes through vSetLine, which scans it again.
stLine stMakeLine(char* text, size_t length, size_t capacity);
void vScanLine(stLine* line);

// Mark k stands at text[i] (its pair whole within length bytes).
constexpr bool bMarkAt(const char* text, size_t i, size_t length, int k) {
  return text[i] == kMarkFirst[k] &&
         (kMarkSecond[k] == '\0' || (i + 1 < length && text[i + 1] == kMarkSecond[k]));
}

// The mark of a text: the bit of the first mark that stands in it whole
// (a line that holds the text holds that mark), or 0.
constexpr unsigned char markOf(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    for (int k = 0; k < 4; ++k) {
      if (bMarkAt(text, i, length, k)) return static_cast<unsigned char>(1u << k);
    }
  }
  return 0;
}

// That the line contains the literal: a byte-wise substring test over the
// whole line, so text after a NUL byte counts too.
template <size_t N>
inline bool bLineHas(const stLine& line, const char (&literal)[N]) {
  unsigned char bit = markOf(literal, N - 1);
  if (bit && !(line.marks & bit)) return false;
  if (N > 3 && literal[0] == '%' && literal[1] == '%') return bLineHasComment(line, literal, N - 1);
  return bContainsBytes(line.text, line.length, literal, N - 1);
}

// The line ends with its line end (not a piece of a longer line).
inline bool bEndsLine(const stLine& line) {
  return line.length > 0 &&
         (line.text[line.length - 1] == '\n' || line.text[line.length - 1] == '\r');
}

// Replaces the line by text (cut to the capacity, NUL-terminated).
void vSetLine(stLine* line, const char* text, size_t length);
