// The "ERROR: " lines renderer writes on standard error for the print
// system's log, also traced.
#pragma once

// printf-style; control characters in the text become "?", so a path
// cannot add a line of its own.
void reportError(const char* format, ...) __attribute__((format(printf, 1, 2)));
