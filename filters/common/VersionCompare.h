// Dotted version numbers ("10.4.11") compared component by component.
#pragma once

// -1, 0 or 1 as a is below, equal to or above b in its first three
// "."-separated components, each read as a number (a missing one is 0);
// 0 when either is null.
int CompareVersionStr(const char* a, const char* b);
