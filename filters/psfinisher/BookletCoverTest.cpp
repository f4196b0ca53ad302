// The booklet cover's tray codes and media names.
#include <gtest/gtest.h>

#include "BookletCover.h"

namespace psfinisher {
namespace {

// Checks the two lookup tables behind the cover selection row by row, together with inputs that
// must miss them. A source that misses has to give code 8, whereas a media type that misses has to
// give no name. The PostScript built from both results is not exercised here.
TEST(BookletCover, SourceCodesOfEveryTray) {
  const struct {
    const char* source;
    int code;
  } cases[] = {
      {"Tray1", 0},     {"Tray2", 1},
      {"EnvDrawr2", 1}, {"Tray3", 3},
      {"EnvDrawr3", 3}, {"MultipurposeFeeder", 4},
      {"Tray4", 5},     {"EnvDrawr4", 5},
      {"Tray5", 6},     {"ManualPaper", 7},
      {"PrinterS", 8},  {"tray2", 8},
      {"", 8},          {"Tray6", 8},
  };
  // The last four rows are misses: an unlisted name, a wrong case, an empty string and a tray
  // number beyond the table.
  for (const auto& c : cases) EXPECT_EQ(setBookletSource(c.source), c.code) << c.source;
}

TEST(BookletCover, MediaNamesOfEveryType) {
  const struct {
    const char* type;
    const char* name;  // null: none
  } cases[] = {
      {"Plain", "Plain"},
      {"Card", "Card Stock"},
      {"Bond", "Bond"},
      {"Letterhead", "Letterhead"},
      {"Preprint", "Preprinted"},
      {"Colored", "Colored Paper"},
      {"Light", "Light"},
      {"Glossy", "Glossy Paper"},
      {"Heavy", "Heavy"},
      {"HeavyGlossy", "Heavy Glossy"},
      {"Labels", "Labels"},
      {"Vinyl", "Vinyl Labels"},
      {"Rough", "Rough"},
      {"Recycled", "Recycled"},
      {"Custom1", "Custom Type 1"},
      {"Custom2", "Custom Type 2"},
      {"Custom3", "Custom Type 3"},
      {"Custom4", "Custom Type 4"},
      {"Custom5", "Custom Type 5"},
      {"Custom6", "Custom Type 6"},
      {"Custom7", nullptr},
      {"Printers", nullptr},
      {"card", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    auto name = bookletMediaName(c.type);
    if (c.name) {
      // value_or turns a missing name into a readable mismatch instead of dereferencing an empty
      // optional.
      EXPECT_EQ(name.value_or("<none>"), c.name) << c.type;
    } else {
      EXPECT_FALSE(name.has_value()) << c.type;
    }
  }
}

}  // namespace
}  // namespace psfinisher
