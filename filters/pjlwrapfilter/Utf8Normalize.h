// Unicode normalisation form C for the names pjlwrapfilter writes: the
// print dialog may hand a job name over decomposed, the printer's panel
// shows it composed.
#pragma once
#include <optional>
#include <string>

// The text in form C, or nothing when the text is null, is not valid UTF-8
// or cannot be converted.
std::optional<std::string> VDUTF8Normalize(const char* text);
