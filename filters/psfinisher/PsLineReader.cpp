// Line reading of the finishing passes.
#include "PsLineReader.h"

namespace psfinisher {

bool PsLineReader::next(std::string& line) {
  line.clear();
  int c;
  while (line.size() < kMaxLineBytes && (c = getc(input_)) != EOF) {
    line += static_cast<char>(c);
    if (c == '\n' || c == '\r') break;
  }
  return !line.empty();
}

}  // namespace psfinisher
