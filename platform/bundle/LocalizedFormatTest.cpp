// Localized texts with values: in order, by position, and everything else
// in a translation shown as it stands.
#include <gtest/gtest.h>

#include "bundle/LocalizedFormat.h"

namespace platform {
namespace bundle {
namespace {

TEST(LocalizedFormat, PutsTheValuesInOrderOrByPositionAndNothingElse) {
  const std::vector<std::string> pin = {"0", "9", "####"};
  struct Case {
    const char* format;
    const char* shown;
  } cases[] = {
      {"PIN (%@ to %@, %@):", "PIN (0 to 9, ####):"},
      {"PIN %3$@ (%1$@-%2$@)", "PIN #### (0-9)"},
      {"%2$@ %2$@", "9 9"},
      {"100%% %@", "100% 0"},
      // printf conversions are text here.
      {"%s %n %d %x %@", "%s %n %d %x 0"},
      {"%1$s %1$@", "%1$s 0"},
      // A conversion without its value stays as written.
      {"%4$@ %@%@%@%@", "%4$@ 09####%@"},
      {"%0$@ %$@ %", "%0$@ %$@ %"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(formatLocalized(c.format, pin), c.shown) << c.format;
  EXPECT_EQ(formatLocalized("J\xC3\xB6rg %@", {"\xC3\xA9"}), "J\xC3\xB6rg \xC3\xA9");
  // A value is never read as a format itself.
  EXPECT_EQ(formatLocalized("%@ and %@", {"%@ %s", "x"}), "%@ %s and x");
}

}  // namespace
}  // namespace bundle
}  // namespace platform
