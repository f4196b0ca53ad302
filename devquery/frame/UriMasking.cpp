// Masking the user-info part of a device URI.
#include "UriMasking.h"

std::string maskURIUserInfo(const std::string& uri) {
  size_t start = uri.find("://");
  if (start == std::string::npos) return uri;
  start += 3;
  size_t end = uri.find_first_of("/?#", start);
  if (end == std::string::npos) end = uri.size();
  // The host follows the last "@" of the authority.
  size_t at = uri.rfind('@', end - 1);
  if (at == std::string::npos || at < start) return uri;
  std::string masked = uri;
  masked.replace(start, at - start, at - start, '*');
  return masked;
}
