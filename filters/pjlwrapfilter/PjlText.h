// Small text helpers of pjlwrapfilter: whole-value comparisons of job
// options, and the cleaning of values that go into its PJL.
#pragma once
#include <cups/cups.h>

#include <string>

namespace pjlwrap {

// ASCII comparison of whole texts without regard to case; false for null.
bool bEqualsNoCase(const char* a, const char* b);

// True when the option is present and its whole value is the text
// (case ignored).
bool bOptionIs(const char* name, const char* text, int numOptions, cups_option_t* options);

// A value on its way into a PJL command: the bytes up to the first NUL,
// '"' turned into '\'', every other byte below 0x20 (CR, LF, ESC, ...)
// dropped; so a job can neither add a command nor end the PJL job early.
std::string sPjlSafe(const std::string& value);

}  // namespace pjlwrap
