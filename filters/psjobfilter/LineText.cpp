// One line of the job as the line pass sees it.
#include "psjobfilter/LineText.h"

void vSetLine(stLine* line, const char* text, size_t length) {
  if (line->capacity == 0) return;
  if (length > line->capacity - 1) length = line->capacity - 1;
  std::memmove(line->text, text, length);
  line->text[length] = '\0';
  line->length = length;
}
