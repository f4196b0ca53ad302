// A /tmp of the test's own: the process moves into a private mount
// namespace whose /tmp is a new, empty tmpfs, so a test can plant the
// fixed-path files that programs look for there ("/tmp/startlog") without
// touching the machine's. Needs root.
#pragma once
#include <string>

namespace testsupport {

class PrivateTmp {
 public:
  PrivateTmp() = default;
  // Takes the process back into the mount namespace it came from.
  ~PrivateTmp();
  PrivateTmp(const PrivateTmp&) = delete;
  PrivateTmp& operator=(const PrivateTmp&) = delete;

  // False with the reason (not root, no namespaces), so the test can skip.
  bool enter(std::string* why);

 private:
  int outerNamespace_ = -1;
};

}  // namespace testsupport
