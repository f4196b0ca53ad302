// The page-info file of booklet and manual-duplex jobs.
#include "PageInfo.h"

#include <vector>

#include "MacRoman.h"
#include "TempFiles.h"

namespace psfinisher {
namespace {

const size_t kMaxPageInfoBytes = 64 * 1024;

// Line feed, vertical tab, form feed and carriage return all end a line.
bool isLineBreak(char c) {
  return c >= '\n' && c <= '\r';
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (!isLineBreak(c)) {
      line += c;
    } else if (!line.empty()) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

bool readPageInfoFile(const std::string& path, std::string& bytes) {
  return readSmallRegularFile(path, kMaxPageInfoBytes, true, bytes);
}

void mergePageInfo(argumentStore& store, const std::string& bytes) {
  for (const std::string& line : splitLines(macRomanToUtf8(bytes))) {
    size_t first = line.find('=');
    if (first == std::string::npos) continue;
    size_t second = line.find('=', first + 1);
    size_t valueEnd = (second == std::string::npos) ? line.size() : second;
    store.addOption(line.substr(0, first), line.substr(first + 1, valueEnd - first - 1));
  }
}

}  // namespace psfinisher
