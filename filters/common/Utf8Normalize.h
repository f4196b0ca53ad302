// Unicode normalisation form C of UTF-8 texts (ICU): the job name the print
// dialog hands over may be decomposed, the printer's panel wants it composed.
#pragma once
#include <string>

// The text in form C; false (out untouched) when the text is not valid
// UTF-8 or cannot be converted.
bool bUtf8NormalizeNfc(const std::string& text, std::string* out);
