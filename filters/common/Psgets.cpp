// The line reader of the PostScript filters.
#include "common/Psgets.h"

#include <cstring>

namespace {

// The first CR or LF in [p, p + n), or null.
const char* findLineEnd(const char* p, size_t n) {
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
  size_t upTo = lf ? static_cast<size_t>(lf - p) : n;
  const char* cr = static_cast<const char*>(std::memchr(p, '\r', upTo));
  return cr ? cr : lf;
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

char* psgets(char* buffer, size_t* inOutLength, PsStream* stream) {
  size_t capacity = *inOutLength;
  *inOutLength = 0;
  if (!buffer || !stream || capacity < 2) return nullptr;
  size_t room = capacity - 1;
  size_t n = 0;
  while (n < room) {
    size_t avail = 0;
    const char* p = stream->peek(&avail);
    if (!p) break;
    size_t take = avail < room - n ? avail : room - n;
    const char* end = findLineEnd(p, take);
    size_t copy = end ? static_cast<size_t>(end - p) : take;
    std::memcpy(buffer + n, p, copy);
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
  return n == 0 ? nullptr : buffer;
}
