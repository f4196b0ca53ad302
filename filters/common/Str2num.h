// Decimal numbers from job-option text.
#pragma once

// An optional "-" as the first character, then digits, up to the first
// other character; 0 for an empty or non-numeric text or null. Values
// beyond the int range saturate at its ends.
int str2num(const char* text);
