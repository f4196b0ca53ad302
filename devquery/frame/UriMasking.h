// Device URIs may carry "user:password@" (ipp, smb, socket with
// credentials); a URI goes through maskURIUserInfo before it is traced.
// Both functions work on the URI as it came, before any escape is decoded:
// a password may hold "%2F", "%3F", "%23" or "%40", which decoded would end
// the authority early or look like its end.
#pragma once
#include <string>

// The URI with every character of its user-info part replaced by "*";
// URIs without one come back unchanged.
std::string maskURIUserInfo(const std::string& uri);
// The URI without its user-info part and the "@" behind it.
std::string withoutURIUserInfo(const std::string& uri);
