// Whole-file reads and writes for tests.
#include "support/Files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

// Files are handled as raw bytes in one piece, and a file that cannot be opened throws instead of
// reading as empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes, int mode) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << bytes;
  }
  // The inner block has closed the stream, so the bytes are flushed by now. chmod sets the exact
  // mode, untouched by the umask.
  chmod(path.c_str(), static_cast<mode_t>(mode));
}

bool fileExists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a dangling symlink counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

std::string withoutLinesHolding(const std::string& text, const std::string& part) {
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.find(part) == std::string::npos) kept += line + "\n";
  return kept;
}

}  // namespace testsupport
