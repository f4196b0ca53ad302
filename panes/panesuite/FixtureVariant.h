// A copy of a fixture PPD with texts replaced, for the tests that need a
// queue which differs from a fixture in a line or two.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Files.h"

namespace panesuite {
namespace testing {

// Writes the source with the first place of each text replaced to path; a
// text the source lacks fails the test.
inline std::string writeFixtureVariant(
    const std::string& source, const std::vector<std::pair<std::string, std::string>>& replaced,
    const std::string& path) {
  std::string text = testsupport::readFile(source);
  for (const auto& r : replaced) {
    size_t at = text.find(r.first);
    EXPECT_NE(at, std::string::npos) << r.first;
    if (at != std::string::npos) text.replace(at, r.first.size(), r.second);
  }
  testsupport::writeFile(path, text);
  return path;
}

}  // namespace testing
}  // namespace panesuite
