// A PPD file's bytes as UTF-8 text, decoded the way libcups reads its texts:
// by the file's *LanguageEncoding (ISO 8859-1 until one is named), with the
// translation lines ("*ll." and "*ll_CC.") always UTF-8, as ppdc writes them.
// A byte that does not decode becomes U+FFFD, so a stray byte never loses the
// rest of the PPD.
#pragma once
#include <string>
#include <string_view>

namespace panesuite {

// The iconv name for a *LanguageEncoding value, compared without regard to
// case; any name not listed is UTF-8.
const char* iconvNameForLanguageEncoding(std::string_view name);

// True for a statement of a translation keyword: "*" two lower-case letters,
// optionally "_" and two upper-case letters, then ".".
bool isTranslationLine(std::string_view line);

// The whole text; line ends stay as they are.
std::string decodePPDBytes(std::string_view bytes);

}  // namespace panesuite
