// Whole-file reads and writes for tests.
#pragma once
#include <string>

namespace testsupport {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes, int mode = 0644);
bool fileExists(const std::string& path);

}  // namespace testsupport
