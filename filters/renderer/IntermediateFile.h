// The intermediate PDF between the imposition and the manual-duplex pass:
// a file of a unique name beside the output, mode 0600, removed when the
// object goes and when the job is cancelled (SIGTERM), also while other
// intermediate files are alive.
#pragma once
#include <string>

class IntermediateFile {
 public:
  IntermediateFile() = default;
  ~IntermediateFile();
  IntermediateFile(const IntermediateFile&) = delete;
  IntermediateFile& operator=(const IntermediateFile&) = delete;

  // Creates "<output>.tmp" followed by a unique suffix; false when the
  // output's folder does not take it.
  bool create(const std::string& outputPath);
  const std::string& path() const { return path_; }
  // Removes the file; false when it was there and could not be removed.
  bool remove();

 private:
  std::string path_;
  int slot_ = -1;  // in the signal handler's table; -1 when not watched
};
