// Device URIs may carry "user:password@" (ipp, smb, socket with
// credentials); a URI goes through maskURIUserInfo before it is traced.
#pragma once
#include <string>

// The URI with every character of its user-info part replaced by "*";
// URIs without one come back unchanged.
std::string maskURIUserInfo(const std::string& uri);
