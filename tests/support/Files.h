// Whole-file reads and writes for tests.
#pragma once
#include <string>

namespace testsupport {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes, int mode = 0644);
bool fileExists(const std::string& path);
// The lines of text that do not hold part, each ended by a line feed (an
// agent's objects with some of them taken out).
std::string withoutLinesHolding(const std::string& text, const std::string& part);

}  // namespace testsupport
