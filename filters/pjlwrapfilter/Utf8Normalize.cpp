// Unicode normalisation form C through ICU's C interface.
#include "pjlwrapfilter/Utf8Normalize.h"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// UTF-8 to UTF-16; false for ill-formed input (u_strFromUTF8 reports it,
// where the C++ conversions would substitute U+FFFD silently).
bool toUtf16(const char* text, std::vector<UChar>* out) {
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 4)) return false;
  int32_t size = static_cast<int32_t>(length);
  int32_t units = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(nullptr, 0, &units, text, size, &status);
  if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) return false;
  out->assign(static_cast<size_t>(units) + 1, 0);
  status = U_ZERO_ERROR;
  u_strFromUTF8(out->data(), units + 1, &units, text, size, &status);
  if (U_FAILURE(status)) return false;
  out->resize(static_cast<size_t>(units));
  return true;
}

bool composed(const UNormalizer2* nfc, const std::vector<UChar>& in, std::vector<UChar>* out) {
  int32_t size = static_cast<int32_t>(in.size());
  UErrorCode status = U_ZERO_ERROR;
  int32_t units = unorm2_normalize(nfc, in.data(), size, nullptr, 0, &status);
  if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) return false;
  out->assign(static_cast<size_t>(units) + 1, 0);
  status = U_ZERO_ERROR;
  units = unorm2_normalize(nfc, in.data(), size, out->data(), units + 1, &status);
  if (U_FAILURE(status)) return false;
  out->resize(static_cast<size_t>(units));
  return true;
}

bool toUtf8(const std::vector<UChar>& in, std::string* out) {
  int32_t size = static_cast<int32_t>(in.size());
  int32_t bytes = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &bytes, in.data(), size, &status);
  if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR) return false;
  std::vector<char> utf8(static_cast<size_t>(bytes) + 1, 0);
  status = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), bytes + 1, &bytes, in.data(), size, &status);
  if (U_FAILURE(status)) return false;
  out->assign(utf8.data(), static_cast<size_t>(bytes));
  return true;
}

}  // namespace

std::optional<std::string> VDUTF8Normalize(const char* text) {
  if (!text) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status) || !nfc) return std::nullopt;
  std::vector<UChar> utf16;
  std::vector<UChar> nfcForm;
  std::string result;
  if (!toUtf16(text, &utf16) || !composed(nfc, utf16, &nfcForm) || !toUtf8(nfcForm, &result)) {
    return std::nullopt;
  }
  return result;
}
