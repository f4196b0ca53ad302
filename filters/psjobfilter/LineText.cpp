// One line of the job as the line pass sees it.
#include "psjobfilter/LineText.h"

stLine stMakeLine(char* text, size_t length, size_t capacity) {
  stLine line{text, length, capacity, 0};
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
  if (length > line->capacity - 1) length = line->capacity - 1;
  std::memmove(line->text, text, length);
  line->text[length] = '\0';
  line->length = length;
  vScanLine(line);
}
