// Device texts cleaned for the CUPS report lines.
#include <gtest/gtest.h>

#include "DeviceText.h"

namespace {

// Runs a table of raw texts through cleanDeviceText and compares each with its cleaned form.
TEST(DeviceText, CleansWhatWouldBreakAReportLine) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  // In the split case a two-byte character fills indexes 63 and 64. Index 64 is a continuation
  // byte, so the cut moves back to 63 and the whole character goes.
  const Case cases[] = {
      {"plain", "Black Toner", "Black Toner"},
      {"line ends and controls dropped", "Cyan\r\nATTR: x\x1b\x7f\t", "CyanATTR: x"},
      {"NUL dropped", std::string("a\0b", 3), "ab"},
      {"quotes, backslash, comma blanked", "a\"b'c\\d,e", "a b c d e"},
      {"UTF-8 kept", "Тонер", "Тонер"},
      {"cut to 64 bytes", std::string(70, 'x'), std::string(64, 'x')},
      {"cut before a split character", std::string(63, 'x') + "\xc3\xa9z", std::string(63, 'x')},
      {"64 bytes stay whole", std::string(62, 'x') + "\xc3\xa9", std::string(62, 'x') + "\xc3\xa9"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cleanDeviceText(c.in), c.out) << c.what;
}

}  // namespace
