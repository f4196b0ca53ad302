// Masking and removing the user-info part of a device URI.
#include "UriMasking.h"

namespace {

// Where the user info starts and where its "@" stands; false when the URI
// has none.
bool userInfoSpan(const std::string& uri, size_t& start, size_t& at) {
  start = uri.find("://");
  if (start == std::string::npos) return false;
  start += 3;
  size_t end = uri.find_first_of("/?#", start);
  if (end == std::string::npos) end = uri.size();
  // The host follows the last "@" of the authority.
  at = end > start ? uri.rfind('@', end - 1) : std::string::npos;
  return at != std::string::npos && at >= start;
}

}  // namespace

std::string maskURIUserInfo(const std::string& uri) {
  size_t start = 0, at = 0;
  if (!userInfoSpan(uri, start, at)) return uri;
  std::string masked = uri;
  masked.replace(start, at - start, at - start, '*');
  return masked;
}

std::string withoutURIUserInfo(const std::string& uri) {
  size_t start = 0, at = 0;
  if (!userInfoSpan(uri, start, at)) return uri;
  return uri.substr(0, start) + uri.substr(at + 1);
}
