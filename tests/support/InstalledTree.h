// The package as `cmake --install` lays it out, staged with DESTDIR into a
// folder of the test's own (never into the system), and that folder seen
// at the configured install paths by this process and everything it starts
// later: a private mount namespace lays the staged folders over the
// system's, read-only, so the installed programs find their data where
// they were built to look and nothing outside the namespace changes.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

class InstalledTree {
 public:
  // destDir: the staging folder (DESTDIR); it need not exist yet.
  explicit InstalledTree(std::string destDir);
  // Takes the process back into the mount namespace it came from.
  ~InstalledTree();
  InstalledTree(const InstalledTree&) = delete;
  InstalledTree& operator=(const InstalledTree&) = delete;

  // Runs `cmake --install buildDir` with DESTDIR; false with cmake's
  // output otherwise.
  bool install(const std::string& cmake, const std::string& buildDir, std::string* why) const;

  // Moves this process into a private mount namespace in which each of the
  // absolute install folders shows what was staged for it (on top of what
  // the system has there). Needs root.
  bool showAtInstallPaths(const std::vector<std::string>& folders, std::string* why);
  // Inside that namespace: a file the installed programs look for (a
  // marker such as the diagnostics switch) is covered by /dev/null, so
  // they do not take it for theirs. Nothing to do when it is not there or
  // not a regular file (the programs ignore those).
  bool hide(const std::string& path, std::string* why) const;

  // Where an installed file lies in the staging folder.
  std::string staged(const std::string& installedPath) const { return destDir_ + installedPath; }
  const std::string& destDir() const { return destDir_; }

 private:
  std::string destDir_;
  int outerNamespace_ = -1;
};

}  // namespace testsupport
