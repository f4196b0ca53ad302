// Unicode normalisation form C of UTF-8 texts.
#include "common/Utf8Normalize.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <limits>
#include <vector>

// Converts the text to UTF-16, composes it with ICU's NFC instance and converts it back. The
// result is built in a local string and assigned last, so a failure on the way leaves out as it
// was.
bool bUtf8NormalizeNfc(const std::string& text, std::string* out) {
  if (!out || text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return false;
  // u_strFromUTF8 reports malformed input; UnicodeString::fromUTF8 would
  // silently substitute it.
  UErrorCode status = U_ZERO_ERROR;
  int32_t units = 0;
  u_strFromUTF8(nullptr, 0, &units, text.data(), static_cast<int32_t>(text.size()), &status);
  // With no buffer given, overflow is the expected answer and units holds the needed length; other
  // failures mean the text cannot be converted.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
  std::vector<UChar> utf16(static_cast<size_t>(units) + 1);
  // ICU calls do nothing when handed a failure code, so the overflow must be cleared first.
  status = U_ZERO_ERROR;
  u_strFromUTF8(utf16.data(), units + 1, nullptr, text.data(), static_cast<int32_t>(text.size()),
                &status);
  if (U_FAILURE(status)) return false;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || !nfc) return false;
  icu::UnicodeString composed = nfc->normalize(icu::UnicodeString(utf16.data(), units), status);
  if (U_FAILURE(status)) return false;
  std::string result;
  composed.toUTF8String(result);
  *out = result;
  return true;
}
