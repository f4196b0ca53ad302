// A private temporary folder for one test, removed with everything in it.
#pragma once
#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;
  // Makes the folder and its parents reachable by other users (cupsd runs
  // filters as lp).
  void openToAll() const;

 private:
  std::string path_;
};

}  // namespace testsupport
