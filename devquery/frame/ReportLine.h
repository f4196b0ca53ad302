// Bounds of the report lines devcmdfilter writes on standard error. cupsd
// reads a filter's standard error in pieces of at most 2047 bytes and takes
// whatever follows as a line of its own, so a longer "ATTR: " line would
// let a device text at its end stand as a "PPD: " line of its own.
#pragma once
#include <cstddef>

// A report line, its line feed included.
constexpr size_t kMaxReportLineBytes = 2047;
// Supplies on one "ATTR: " line, as many as CUPS's own backends report.
constexpr size_t kMaxReportedSupplies = 32;
