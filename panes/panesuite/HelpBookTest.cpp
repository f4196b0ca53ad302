// The help book's path: the manufacturer is one path element or nothing.
#include <gtest/gtest.h>

#include "HelpBook.h"
#include "veldora/InstallPaths.h"

namespace panesuite {
namespace {

// Checks the help book path through a format that outlives a single test, so each test first sets
// the one it needs, and the second puts the installed format back at its end so that later tests
// do not see "/books".
TEST(HelpBookTest, TheInstalledFormatNamesTheManufacturer) {
  setHelpBookPathFormatForTesting("");
  EXPECT_EQ(veldora::paths::kPaneSuiteHelpFormat, helpBookPathFormat());
  std::string path = helpBookPath(std::string("VELDORA")).value_or("");
  EXPECT_NE(std::string::npos, path.find("/veldora/help/VELDORA/PaneSuite.bundle")) << path;
}

TEST(HelpBookTest, TheManufacturerMustBeOnePathElement) {
  setHelpBookPathFormatForTesting("/books/%@/PaneSuite.bundle");
  // The row with the NUL passes its length 3, since a plain literal would end at "a" and be a
  // valid name. "a..b" is refused too, because ".." is barred anywhere in the element.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {std::string("VELDORA"), std::string("/books/VELDORA/PaneSuite.bundle")},
      {std::string("Ve Ldora"), std::string("/books/Ve Ldora/PaneSuite.bundle")},
      {std::string(""), std::nullopt},
      {std::string("."), std::nullopt},
      {std::string(".."), std::nullopt},
      {std::string("a..b"), std::nullopt},
      {std::string("../../etc"), std::nullopt},
      {std::string("a/b"), std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, helpBookPath(c.first)) << c.first.value_or("(none)");
  }
  setHelpBookPathFormatForTesting("");
}

}  // namespace
}  // namespace panesuite
