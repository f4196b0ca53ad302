// The line reader of the PostScript filters. Lines are short and many, so
// the bytes are looked at 16 at a time for the line end (and the caller's
// marks) in one pass.
#include "common/Psgets.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// What the scan looks for: the line ends and the caller's marks, each
// byte spread over a 16-byte vector once per line.
struct Scan {
  const PsLineMarks* marks;
#ifdef __SSE2__
  __m128i mark[4];
#endif
  explicit Scan(const PsLineMarks* m) : marks(m) {
#ifdef __SSE2__
    for (int k = 0; k < 4; ++k) mark[k] = _mm_set1_epi8(m ? m->bytes[k] : '\n');
#endif
  }
};

#ifdef __SSE2__
// The marks among the bytes of v that inLine selects.
unsigned char chunkMarks(const Scan& scan, __m128i v, unsigned inLine) {
  __m128i hit[4];
  for (int k = 0; k < 4; ++k) hit[k] = _mm_cmpeq_epi8(v, scan.mark[k]);
  __m128i any = _mm_or_si128(_mm_or_si128(hit[0], hit[1]), _mm_or_si128(hit[2], hit[3]));
  if (!(static_cast<unsigned>(_mm_movemask_epi8(any)) & inLine)) return 0;
  unsigned char found = 0;
  for (int k = 0; k < 4; ++k) {
    if (static_cast<unsigned>(_mm_movemask_epi8(hit[k])) & inLine) {
      found |= static_cast<unsigned char>(1u << k);
    }
  }
  return found;
}
#endif

// The first CR or LF in [p, p + n), or null. The bytes in front of it are
// copied to dst on the way (which may get up to 15 bytes more, within its
// n), and their marks are added to *found.
const char* scanLine(const char* p, size_t n, char* dst, const Scan& scan, unsigned char* found) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
    unsigned ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    if (scan.marks) {
      // Only the bytes in front of the line end belong to this line.
      unsigned inLine = ends ? (ends & (0u - ends)) - 1 : 0xFFFFu;
      *found |= chunkMarks(scan, v, inLine);
    }
    if (ends) return p + i + __builtin_ctz(ends);
  }
#endif
  for (; i < n; ++i) {
    if (p[i] == '\n' || p[i] == '\r') return p + i;
    dst[i] = p[i];
    if (!scan.marks) continue;
    for (int k = 0; k < 4; ++k) {
      if (p[i] == scan.marks->bytes[k]) *found |= static_cast<unsigned char>(1u << k);
    }
  }
  return nullptr;
}

// After a CR: CR LF when the LF follows and both fit, else the CR alone.
// A CR LF that does not fit is left for the next call (unless nothing else
// is in the buffer, where the CR goes alone so the reader moves on).
void storeCrEnding(char* buffer, size_t* n, size_t room, PsStream* stream) {
  int next = stream->get();
  if (next == '\n') {
    if (*n + 2 <= room) {
      buffer[(*n)++] = '\r';
      buffer[(*n)++] = '\n';
      return;
    }
    stream->unget();
    if (*n > 0) {
      stream->unget();
      return;
    }
  } else if (next != PsStream::kEnd) {
    stream->unget();
  }
  buffer[(*n)++] = '\r';
}

}  // namespace

char* psgets(char* buffer, size_t* inOutLength, PsStream* stream, PsLineMarks* marks) {
  size_t capacity = *inOutLength;
  *inOutLength = 0;
  unsigned char found = 0;
  if (marks) marks->found = 0;
  if (!buffer || !stream || capacity < 2) return nullptr;
  size_t room = capacity - 1;
  size_t n = 0;
  const Scan scan(marks);
  while (n < room) {
    size_t avail = 0;
    const char* p = stream->peek(&avail);
    if (!p) break;
    size_t take = avail < room - n ? avail : room - n;
    const char* end = scanLine(p, take, buffer + n, scan, &found);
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
  if (marks) marks->found = found;
  return n == 0 ? nullptr : buffer;
}

char* psgets(char* buffer, size_t* inOutLength, PsStream* stream) {
  return psgets(buffer, inOutLength, stream, nullptr);
}
