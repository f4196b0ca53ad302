// Texts of a PPD record in its language encoding, as UTF-8.
#pragma once
#include <optional>
#include <string>

#include "PPDUIOption.h"

namespace panelib {

// UTF-8 text of the record; an incomplete sequence at its end (libcups cuts
// texts to its fixed fields by bytes) is dropped; none for other
// ill-formed bytes.
std::optional<std::string> ppdUtf8Text(const char* text);

// A keyword or choice key of the record as ASCII; none for other bytes.
std::optional<std::string> ppdAsciiText(const char* text);

// The text from that encoding (iconv); none when it is not valid there.
std::optional<std::string> ppdTextInEncoding(const char* text, PPDTextEncoding encoding);

}  // namespace panelib
