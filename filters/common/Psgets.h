// The line reader of the PostScript filters. Line ends are kept as they
// came (LF, CR LF or a lone CR); a line longer than the buffer comes back in
// pieces of its capacity minus one byte. NUL bytes are ordinary bytes: the
// count, not the terminator, says how long the line is.
#pragma once
#include <cstddef>

#include "common/PsStream.h"

// *inOutLength is the buffer's capacity on entry and the number of bytes
// read on return; the text is NUL-terminated. Answers buffer, or null when
// nothing was read because the input has ended.
char* psgets(char* buffer, size_t* inOutLength, PsStream* stream);

// Up to four marks whose presence in a line the caller wants to know; a
// filter that tests every line for many texts rules most of them out by
// these at once. A mark is a byte (next 0) or a pair of bytes, bytes[i]
// followed by next[i]: "%%" rules out every DSC comment while the single
// "%" of ASCII85 image data does not stop the copy. found gets bit i when
// mark i occurs in the line read.
struct PsLineMarks {
  char bytes[4];
  char next[4];
  unsigned char found;
  // Optional, for psspan: whether mark k, standing at p[at] among the n
  // bytes at p, can be part of a text the caller looks for. A run goes on
  // over lines whose marks all answer false (image data holds the pairs by
  // chance every few kilobytes). It must answer true where the bytes it
  // would look at lie outside the n.
  bool (*mayBeginText)(const char* p, size_t at, size_t n, int k) = nullptr;
};

// psgets that also fills marks->found.
char* psgets(char* buffer, size_t* inOutLength, PsStream* stream, PsLineMarks* marks);

// The bytes of the whole lines at the start of the stream's buffered bytes,
// split as psgets with this capacity splits them, up to the first line
// that holds one of the marks (one that marks.mayBeginText keeps, when
// set) or does not end inside them; 0 when
// the next line is such a line. Nothing is consumed: the caller copies or
// skips the bytes (peek) and consumes them, so runs of lines that need no
// look cost no call per line.
size_t psspan(PsStream* stream, size_t capacity, const PsLineMarks& marks);
