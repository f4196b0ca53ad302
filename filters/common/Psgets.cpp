// The line reader of the PostScript filters. Lines are short and many, so
// the bytes are looked at 16 at a time for the line end (and the caller's
// marks) in one pass.
#include "common/Psgets.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

namespace {

bool isMarkAt(const char* p, size_t i, const PsLineMarks& marks, int k) {
  return p[i] == marks.bytes[k] && (marks.next[k] == '\0' || p[i + 1] == marks.next[k]);
}

#ifdef __SSE2__
// Bit j set where mark k stands at p[j], for the 16 bytes at p; reads p[16].
unsigned pairHits16(const char* p, __m128i first, __m128i second, bool single) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i hit = _mm_cmpeq_epi8(v, first);
  if (!single) {
    __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    hit = _mm_and_si128(hit, _mm_cmpeq_epi8(w, second));
  }
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#endif

// The marks that occur in a line of n bytes; line[n] must be readable (the
// reader's terminator), so a pair is looked for up to the last byte.
unsigned char lineMarks(const char* line, size_t n, const PsLineMarks& marks) {
  unsigned char found = 0;
  for (int k = 0; k < 4; ++k) {
    const unsigned char bit = static_cast<unsigned char>(1u << k);
    size_t i = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(marks.bytes[k]);
    const __m128i second = _mm_set1_epi8(marks.next[k]);
    const bool single = marks.next[k] == '\0';
    for (; i + 16 <= n && !(found & bit); i += 16) {
      if (pairHits16(line + i, first, second, single)) found |= bit;
    }
#endif
    for (; i < n && !(found & bit); ++i) {
      if (isMarkAt(line, i, marks, k)) found |= bit;
    }
  }
  return found;
}

// The first CR or LF in [p, p + n), or null. The bytes in front of it are
// copied to dst on the way (which may get up to 15 bytes more, within its
// n).
const char* scanLine(const char* p, size_t n, char* dst) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    unsigned ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    if (ends) return p + i + __builtin_ctz(ends);
  }
#endif
  for (; i < n; ++i) {
    if (p[i] == '\n' || p[i] == '\r') return p + i;
    dst[i] = p[i];
  }
  return nullptr;
}

// How a line whose CR follows len bytes ends: CR LF when the LF follows
// and both fit, else the CR alone; a CR LF that does not fit after other
// bytes is left to begin the next line. Answers the line's length.
size_t crLineLength(size_t len, size_t room, bool lfFollows) {
  if (!lfFollows) return len + 1;
  if (len + 2 <= room) return len + 2;
  return len > 0 ? len : 1;
}

void storeCrEnding(char* buffer, size_t* n, size_t room, PsStream* stream) {
  size_t len = *n;
  int next = stream->get();
  size_t length = crLineLength(len, room, next == '\n');
  // The byte after the CR belongs to the next line unless it is its LF.
  if (next != PsStream::kEnd && length != len + 2) stream->unget();
  if (length == len) {
    stream->unget();
    return;
  }
  buffer[(*n)++] = '\r';
  if (length == len + 2) buffer[(*n)++] = '\n';
}

}  // namespace

char* psgets(char* buffer, size_t* inOutLength, PsStream* stream, PsLineMarks* marks) {
  size_t capacity = *inOutLength;
  *inOutLength = 0;
  if (marks) marks->found = 0;
  if (!buffer || !stream || capacity < 2) return nullptr;
  size_t room = capacity - 1;
  size_t n = 0;
  while (n < room) {
    size_t avail = 0;
    const char* p = stream->peek(&avail);
    if (!p) break;
    size_t take = avail < room - n ? avail : room - n;
    const char* end = scanLine(p, take, buffer + n);
    size_t copy = end ? static_cast<size_t>(end - p) : take;
    n += copy;
    stream->consume(copy);
    if (!end) continue;
    stream->consume(1);
    if (*end == '\n') {
      buffer[n++] = '\n';
    } else {
      storeCrEnding(buffer, &n, room, stream);
    }
    break;
  }
  buffer[n] = '\0';
  *inOutLength = n;
  // Looked for once the line is whole: a pair may stand across two of the
  // stream's blocks.
  if (marks) marks->found = lineMarks(buffer, n, *marks);
  return n == 0 ? nullptr : buffer;
}

char* psgets(char* buffer, size_t* inOutLength, PsStream* stream) {
  return psgets(buffer, inOutLength, stream, nullptr);
}

namespace {

// The bytes a span stops at: line ends, CR and the first bytes of the
// marks (a line that holds one is left to psgets, which knows whether the
// pair follows), spread over vectors once per call.
struct Stops {
  explicit Stops(const PsLineMarks& m) : marks(m) {
#ifdef __SSE2__
    lf = _mm_set1_epi8('\n');
    cr = _mm_set1_epi8('\r');
    for (int k = 0; k < 4; ++k) mark[k] = _mm_set1_epi8(m.bytes[k]);
#endif
  }

  // The line ends (lfs) and the other stops among the bytes from at on: a
  // 16-byte chunk, or one byte at the end of the buffer. Answers how many
  // bytes it looked at.
  size_t at(const char* p, size_t at, size_t available, unsigned* lfs, unsigned* others) const {
#ifdef __SSE2__
    if (at + 16 <= available) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      __m128i a = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, mark[0]));
      __m128i b = _mm_or_si128(_mm_cmpeq_epi8(v, mark[1]), _mm_cmpeq_epi8(v, mark[2]));
      __m128i c = _mm_or_si128(_mm_or_si128(a, b), _mm_cmpeq_epi8(v, mark[3]));
      *lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
      *others = static_cast<unsigned>(_mm_movemask_epi8(c));
      return 16;
    }
#endif
    char c = p[at];
    *lfs = c == '\n';
    *others = c == '\r';
    for (int k = 0; k < 4; ++k) *others |= c == marks.bytes[k];
    return 1;
  }

  const PsLineMarks& marks;
#ifdef __SSE2__
  __m128i lf, cr, mark[4];
#endif
};

// The run as the line ends and pieces of every line in it say: for a
// buffer whose first marked byte has no line feed in front of it.
size_t spanLineByLine(const char* p, size_t available, size_t capacity, const PsLineMarks& marks) {
  const size_t room = capacity - 1;
  const Stops stops(marks);
  size_t pos = 0;  // where the next line starts
  for (size_t at = 0; at < available;) {
    unsigned lfs = 0, others = 0;
    size_t width = stops.at(p, at, available, &lfs, &others);
    unsigned bits = lfs | others;
    // A CR LF may have taken the first byte of this chunk.
    if (pos > at) bits = pos - at >= width ? 0 : bits & (~0u << (pos - at));
    while (bits) {
      size_t stop = at + static_cast<size_t>(__builtin_ctz(bits));
      // A long line comes in pieces of the room.
      while (stop - pos >= room) pos += room;
      if (lfs & (1u << (stop - at))) {
        pos = stop + 1;
      } else if (p[stop] == '\r' && stop + 1 < available) {
        // A CR LF that does not fit ends the line before the CR; the CR is
        // then met again, at the start of the next line.
        pos += crLineLength(stop - pos, room, p[stop + 1] == '\n');
      } else {
        return pos;  // a marked line, or a CR whose next byte is not at hand
      }
      bits = pos - at >= width ? 0 : bits & (~0u << (pos - at));
    }
    at += width;
  }
  // The rest holds no line end: whole pieces of a long line are taken, the
  // line that goes on past the buffer is psgets's.
  while (available - pos >= room) pos += room;
  return pos;
}

// The first place at or after i where a mark stands, or available. A pair's
// first byte at the very end counts: its second byte is not at hand.
size_t firstMarkedFrom(const char* p, size_t i, size_t available, const PsLineMarks& marks) {
  for (; i < available; ++i) {
    for (int k = 0; k < 4; ++k) {
      if (p[i] != marks.bytes[k]) continue;
      if (marks.next[k] == '\0' || i + 1 == available || p[i + 1] == marks.next[k]) return i;
    }
  }
  return available;
}

#ifdef __x86_64__
// The marks spread over AVX2 vectors; a single byte's second test passes
// always. When no two marks' first bytes share their low four bits (the
// filters' "%", "@", ESC, "_" do not), a byte is also looked up by those
// bits: it is a first byte when it equals first[bits], and the mark stands
// whole when the next byte equals second[bits] or single[bits] is set
// (when every first byte has one second byte: exact).
struct Avx2Marks {
  __m256i first[4], second[4], single[4];
  bool byBits = false;
  bool exact = false;
  __m256i low, firstByBits, secondByBits, singleByBits;
};

// The lookup tables by low bits for the marks, if they can be had.
struct MarkTables {
  bool byBits = true;
  bool exact = true;
  unsigned char first[16], second[16], single[16];

  explicit MarkTables(const PsLineMarks& marks) {
    bool used[16] = {};
    for (int n = 0; n < 16; ++n) {
      // A byte whose low bits are not n: it never matches.
      first[n] = static_cast<unsigned char>(n ^ 1);
      second[n] = single[n] = 0;
    }
    for (int k = 0; k < 4; ++k) {
      const unsigned char b = static_cast<unsigned char>(marks.bytes[k]);
      const unsigned char next = static_cast<unsigned char>(marks.next[k]);
      const unsigned char one = next == 0 ? 0xff : 0;
      const int n = b & 15;
      if (used[n] && first[n] != b) byBits = false;
      if (used[n] && (second[n] != next || single[n] != one)) exact = false;
      used[n] = true;
      first[n] = b;
      second[n] = next;
      single[n] = one;
    }
  }
};

__attribute__((target("avx2"))) __m256i table(const unsigned char (&bytes)[16]) {
  const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return _mm256_broadcastsi128_si256(half);
}

__attribute__((target("avx2"))) Avx2Marks avx2Marks(const PsLineMarks& marks) {
  Avx2Marks m;
  for (int k = 0; k < 4; ++k) {
    m.first[k] = _mm256_set1_epi8(marks.bytes[k]);
    m.second[k] = _mm256_set1_epi8(marks.next[k]);
    m.single[k] = _mm256_set1_epi8(marks.next[k] == '\0' ? -1 : 0);
  }
  const MarkTables t(marks);
  m.byBits = t.byBits;
  m.exact = t.byBits && t.exact;
  m.low = _mm256_set1_epi8(15);
  m.firstByBits = table(t.first);
  m.secondByBits = table(t.second);
  m.singleByBits = table(t.single);
  return m;
}

// The marks of the last call, kept: runs are taken thousands of times a
// job with the same marks.
__attribute__((target("avx2"))) const Avx2Marks& avx2MarksFor(const PsLineMarks& marks) {
  thread_local PsLineMarks last{};
  thread_local Avx2Marks spread = avx2Marks(last);
  if (std::memcmp(last.bytes, marks.bytes, 4) != 0 || std::memcmp(last.next, marks.next, 4) != 0) {
    std::memcpy(last.bytes, marks.bytes, 4);
    std::memcpy(last.next, marks.next, 4);
    spread = avx2Marks(marks);
  }
  return spread;
}

// Where a mark's first byte stands among the 32 bytes v.
template <bool kByBits>
__attribute__((target("avx2"), always_inline)) inline __m256i firstBytes(__m256i v,
                                                                         const Avx2Marks& m) {
  if (kByBits) {
    return _mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(m.firstByBits, _mm256_and_si256(v, m.low)));
  }
  return _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(v, m.first[0]), _mm256_cmpeq_epi8(v, m.first[1])),
      _mm256_or_si256(_mm256_cmpeq_epi8(v, m.first[2]), _mm256_cmpeq_epi8(v, m.first[3])));
}

// Mark k's places among the 32 bytes v, w the bytes one further on.
__attribute__((target("avx2"), always_inline)) inline __m256i markHits(__m256i v, __m256i w,
                                                                       const Avx2Marks& m, int k) {
  return _mm256_and_si256(_mm256_cmpeq_epi8(v, m.first[k]),
                          _mm256_or_si256(_mm256_cmpeq_epi8(w, m.second[k]), m.single[k]));
}

// Where a whole mark stands among the 32 bytes at p (reads p[32]). Written
// out mark by mark: the compiler keeps a loop over them in memory.
template <bool kExact>
__attribute__((target("avx2"), always_inline)) inline unsigned marksAt(const char* p,
                                                                       const Avx2Marks& m) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
  __m256i all;
  if (kExact) {
    const __m256i bits = _mm256_and_si256(v, m.low);
    const __m256i second = _mm256_shuffle_epi8(m.secondByBits, bits);
    const __m256i single = _mm256_shuffle_epi8(m.singleByBits, bits);
    all = _mm256_and_si256(firstBytes<true>(v, m),
                           _mm256_or_si256(_mm256_cmpeq_epi8(w, second), single));
  } else {
    all = _mm256_or_si256(_mm256_or_si256(markHits(v, w, m, 0), markHits(v, w, m, 1)),
                          _mm256_or_si256(markHits(v, w, m, 2), markHits(v, w, m, 3)));
  }
  return static_cast<unsigned>(_mm256_movemask_epi8(all));
}

// 64 bytes a step. Most of a job holds none of the marks' first bytes for
// pages on end and passes with one test a step; image data in ASCII85
// holds them in nearly every step, which is then tested for the pairs
// without a branch per 32 bytes that could go either way.
template <bool kByBits, bool kExact>
__attribute__((target("avx2"))) size_t firstMarkedAvx2(const char* p, size_t available,
                                                       const PsLineMarks& marks,
                                                       const Avx2Marks& m) {
  size_t i = 0;
  for (; i + 65 <= available; i += 64) {
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    const __m256i any = _mm256_or_si256(firstBytes<kByBits>(v0, m), firstBytes<kByBits>(v1, m));
    if (_mm256_testz_si256(any, any)) continue;
    const uint64_t hits = marksAt<kExact>(p + i, m) | uint64_t{marksAt<kExact>(p + i + 32, m)}
                                                          << 32;
    if (hits) return i + static_cast<size_t>(__builtin_ctzll(hits));
  }
  for (; i + 33 <= available; i += 32) {
    if (unsigned hits = marksAt<kExact>(p + i, m)) {
      return i + static_cast<size_t>(__builtin_ctz(hits));
    }
  }
  return firstMarkedFrom(p, i, available, marks);
}

__attribute__((target("avx2"))) size_t firstMarkedAvx2(const char* p, size_t available,
                                                       const PsLineMarks& marks) {
  const Avx2Marks& m = avx2MarksFor(marks);
  if (m.exact) return firstMarkedAvx2<true, true>(p, available, marks, m);
  if (m.byBits) return firstMarkedAvx2<true, false>(p, available, marks, m);
  return firstMarkedAvx2<false, false>(p, available, marks, m);
}
#endif

// The first place where a mark stands, or available.
size_t firstMarked(const char* p, size_t available, const PsLineMarks& marks) {
#ifdef __x86_64__
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return firstMarkedAvx2(p, available, marks);
#endif
  size_t i = 0;
#ifdef __SSE2__
  __m128i first[4], second[4];
  for (int k = 0; k < 4; ++k) {
    first[k] = _mm_set1_epi8(marks.bytes[k]);
    second[k] = _mm_set1_epi8(marks.next[k]);
  }
  for (; i + 17 <= available; i += 16) {
    unsigned bits = 0;
    for (int k = 0; k < 4; ++k) {
      bits |= pairHits16(p + i, first[k], second[k], marks.next[k] == '\0');
    }
    if (bits) return i + static_cast<size_t>(__builtin_ctz(bits));
  }
#endif
  return firstMarkedFrom(p, i, available, marks);
}

// Whether the caller's test keeps one of the marks that stand at p[at]
// (firstMarked found one there; a pair cut by the end of the bytes counts).
bool keepsMark(const char* p, size_t at, size_t n, const PsLineMarks& marks) {
  for (int k = 0; k < 4; ++k) {
    if (p[at] != marks.bytes[k]) continue;
    if (marks.next[k] != '\0' && at + 1 < n && p[at + 1] != marks.next[k]) continue;
    if (marks.mayBeginText(p, at, n, k)) return true;
  }
  return false;
}

}  // namespace

size_t psspan(PsStream* stream, size_t capacity, const PsLineMarks& marks) {
  size_t available = 0;
  const char* p = (stream && capacity >= 2) ? stream->peek(&available) : nullptr;
  if (!p) return 0;
  // A line always begins after a line feed, however the lines before it
  // were cut: the run can end at the last one in front of the first marked
  // byte without looking at each line end.
  size_t marked = firstMarked(p, available, marks);
  while (marks.mayBeginText && marked < available && !keepsMark(p, marked, available, marks)) {
    marked += 1 + firstMarked(p + marked + 1, available - marked - 1, marks);
  }
  if (const void* lf = memrchr(p, '\n', marked)) {
    return static_cast<size_t>(static_cast<const char*>(lf) - p) + 1;
  }
  return spanLineByLine(p, available, capacity, marks);
}
