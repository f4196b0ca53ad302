// One line of the job as the line pass sees it.
#include "psjobfilter/LineText.h"

// Keeps a line's text together with what is known of its bytes: mark bits, scanned whenever the
// text is set, and the places of "%%", gathered at the first comment search and reused until
// vSetLine replaces the text.
stLine stMakeLine(char* text, size_t length, size_t capacity) {
  stLine line{text, length, capacity, 0, {}};
  vScanLine(&line);
  return line;
}

void vScanLine(stLine* line) {
  unsigned char marks = 0;
  for (size_t i = 0; i < line->length; ++i) {
    for (int k = 0; k < 4; ++k) {
      if (bMarkAt(line->text, i, line->length, k)) marks |= static_cast<unsigned char>(1u << k);
    }
  }
  line->marks = marks;
}

void vSetLine(stLine* line, const char* text, size_t length) {
  if (line->capacity == 0) return;
  // One byte stays free for the closing NUL: a capacity of 8 keeps at most 7 bytes, and the rest
  // is cut.
  if (length > line->capacity - 1) length = line->capacity - 1;
  std::memmove(line->text, text, length);
  line->text[length] = '\0';
  line->length = length;
  line->percentPairs = stPercentPairs();
  vScanLine(line);
}

// The text must begin with "%%", since it is compared only where a pair stands.
bool bLineHasComment(const stLine& line, const char* text, size_t length) {
  stPercentPairs& pairs = line.percentPairs;
  if (pairs.count == -1) {
    pairs.count = 0;
    for (const char* at = pFindBytes(line.text, line.length, "%%", 2); at;) {
      if (pairs.count == stPercentPairs::kRoom) {
        // With more pairs than the list holds, this and later searches go through the whole line.
        pairs.count = -2;
        break;
      }
      const size_t pos = static_cast<size_t>(at - line.text);
      pairs.at[pairs.count++] = static_cast<unsigned short>(pos);
      // Stepping one byte finds overlapping pairs: "%%%Page:" gives 0 and 1, and "%%Page:" matches
      // at 1.
      at = pFindBytes(at + 1, line.length - pos - 1, "%%", 2);
    }
  }
  if (pairs.count == -2) return bContainsBytes(line.text, line.length, text, length);
  for (int i = 0; i < pairs.count; ++i) {
    const size_t pos = pairs.at[i];
    if (pos + length <= line.length && std::memcmp(line.text + pos, text, length) == 0) return true;
  }
  return false;
}
