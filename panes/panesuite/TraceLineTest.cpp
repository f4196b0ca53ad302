// Trace lines: formats of the code, values as arguments.
#include <gtest/gtest.h>

#include "FakeFrameServices.h"
#include "TraceLine.h"

namespace panesuite {
namespace {

// Checks the formatter directly on a table of formats and expected lines, then through traceLine
// with a fake that keeps what was logged. The table includes a missing argument, a missing text
// and a "%" that starts no conversion.
TEST(TraceLineTest, ConversionsTakeTheArgumentsInOrder) {
  struct Case {
    std::string expected;
    std::string got;
  };
  const Case cases[] = {
      {"Key : [JRUSERNAME] , Value : [alice]",
       formatTrace("Key : [%@] , Value : [%@]", {"JRUSERNAME", "alice"})},
      {"n=3 m=-4 k=5 %", formatTrace("n=%lu m=%ld k=%d %%", {size_t{3}, -4L, 5})},
      {"nil=(null)", formatTrace("nil=%@", {std::optional<std::string>()})},
      {"left  out", formatTrace("left %@ out", {})},
      {"50% off", formatTrace("50% off", {})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, c.got);
}

TEST(TraceLineTest, AValueHoldingConversionsIsWrittenAsItStands) {
  // The fake has to exist before traceLine runs, because its list of lines is what the test reads.
  FakeFrameServices services;
  // The value is itself full of conversions; it must be appended as text and not scanned again.
  std::string hostile = "%@%d%n%s";
  traceLine("Current PPD Language = %@", hostile);
  ASSERT_EQ(1u, services.lines.size());
  EXPECT_EQ("Current PPD Language = %@%d%n%s", services.lines[0]);
}

}  // namespace
}  // namespace panesuite
