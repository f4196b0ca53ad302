// Device texts in the code page a printer writes them in: descriptions are
// UTF-8, the answer carries the bytes of the named encoding.
#pragma once
#include <string>

namespace npasim {

// utf8 converted to encoding (an iconv name such as "CP850", "ISO-8859-2",
// "SHIFT_JIS"). False, with a message, when the encoding is unknown or a
// character has no form in it.
bool fromUtf8(const std::string& encoding, const std::string& utf8, std::string& out,
              std::string& error);

}  // namespace npasim
