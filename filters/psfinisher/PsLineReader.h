// PostScript lines as the finishing passes read them: a line ends after a
// line feed or a carriage return (which stays part of it) and holds at most
// 1024 bytes; the bytes after the last line end form a last line.
#pragma once
#include <cstdio>
#include <string>

namespace psfinisher {

class PsLineReader {
 public:
  static const size_t kMaxLineBytes = 1024;

  explicit PsLineReader(FILE* input) : input_(input) {}

  // The next line; false at the end of the input (or on a read error).
  bool next(std::string& line);

 private:
  FILE* input_;
};

}  // namespace psfinisher
