// The character filters of the panes' text fields.
#include "KeyFilters.h"

#include "EditInfo.h"
#include "common/Utf8Normalize.h"

namespace panelib {
namespace {

// True for both halves of a pair, high and low alike.
bool isSurrogate(char16_t u) {
  return u >= 0xD800 && u <= 0xDFFF;
}

}  // namespace

bool NumericKeyFilter(uint32_t c) {
  return c >= '0' && c <= '9';
}

bool AlphaNumericKeyFilter(uint32_t c) {
  return NumericKeyFilter(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool AsciiKeyFilter(uint32_t c) {
  return c >= 0x20 && c <= 0x7E && c != '"' && c != '+';
}

bool WideCharKeyFilter(uint32_t) {
  return true;
}

bool SpecialKeyFilter(uint32_t c) {
  return c == 3 || c == 8 || c == 9 || c == 13 || c == 16 || (c >= 27 && c <= 31) || c == 127;
}

// Type 0 falls to the default, and so does a key without a row, for which the table look-up
// answers type 0.
bool FilterEditTextInputKey(const char* key, uint32_t c) {
  switch (GetEditTextType(key)) {
    case kEditPrintableAscii:
      return AsciiKeyFilter(c);
    case kEditAlphaNumeric:
      return AlphaNumericKeyFilter(c);
    case kEditDigits:
      return NumericKeyFilter(c);
    default:
      return WideCharKeyFilter(c);
  }
}

uint32_t UCFindComposedCharAtIndex(const char16_t* characters, size_t count, size_t index,
                                   size_t* next) {
  if (next) *next = index + 1;
  if (!characters || index >= count) return 0;
  uint32_t c = characters[index];
  if (isSurrogate(characters[index]) && index + 1 < count) {
    // The low ten bits of both units are joined: 0xD83D and 0xDE00 give 0x3D << 10 = 0xF400, plus
    // 0x200, plus 0x10000 = 0x1F600.
    c = 0x10000 + ((c & 0x3FF) << 10) + (characters[index + 1] & 0x3FFu);
  }
  return c;
}

// Each unit is judged by the character read at its own index, as the step is one unit. Both halves
// of a pair give values far above ASCII, so the ASCII classes drop both and the open class keeps
// both. With the letters-and-digits class "a b-c" becomes "abc".
std::optional<std::u16string> CheckUniCharString(const char16_t* characters, size_t count,
                                                 const char* key) {
  if (!characters) return std::nullopt;
  std::u16string kept;
  for (size_t i = 0; i < count;) {
    size_t next = i + 1;
    if (FilterEditTextInputKey(key, UCFindComposedCharAtIndex(characters, count, i, &next))) {
      kept += characters[i];
    }
    i = next;
  }
  return kept;
}

// A missing text is tested first, since it is dereferenced for the conversion.
std::optional<std::string> stringConvertNormalize(const std::optional<std::string>& text) {
  std::string composed;
  if (!text || !bUtf8NormalizeNfc(*text, &composed)) return std::nullopt;
  return composed;
}

}  // namespace panelib
