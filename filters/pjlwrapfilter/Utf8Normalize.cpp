// Unicode normalisation form C of the names pjlwrapfilter writes, through
// the filters' common ICU helper.
#include "pjlwrapfilter/Utf8Normalize.h"

#include "common/Utf8Normalize.h"

std::optional<std::string> VDUTF8Normalize(const char* text) {
  if (!text) return std::nullopt;
  std::string composed;
  if (!bUtf8NormalizeNfc(text, &composed)) return std::nullopt;
  return composed;
}
