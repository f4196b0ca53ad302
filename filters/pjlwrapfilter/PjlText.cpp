// Small text helpers of pjlwrapfilter.
#include "pjlwrapfilter/PjlText.h"

#include "common/PjlValue.h"

namespace pjlwrap {

namespace {

// Folds A to Z alone, whatever the locale, so UTF-8 bytes compare as they are.
unsigned char lower(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

}  // namespace

bool bEqualsNoCase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b) {
    if (lower(*a) != lower(*b)) return false;
  }
  // One text has ended here; equality needs both to have: for "tru" and "true" this compares NUL
  // with 'e'.
  return *a == *b;
}

bool bOptionIs(const char* name, const char* text, int numOptions, cups_option_t* options) {
  return bEqualsNoCase(cupsGetOption(name, numOptions, options), text);
}

std::string sPjlSafe(const std::string& value) {
  return sCleanPjlValue(value.data(), value.size());
}

}  // namespace pjlwrap
