// The argument and environment arrays of one exec call, shared by the
// helpers that start programs for the tests and by npa-sim's harness.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Null-terminated argv and envp arrays that point into texts held here. The
// environment is this process's own when inheritEnv is set, the given
// entries over it, as "NAME=value" in the order of the names.
class ExecVectors {
 public:
  ExecVectors(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
              bool inheritEnv);
  ExecVectors(const ExecVectors&) = delete;
  ExecVectors& operator=(const ExecVectors&) = delete;

  char** argv() { return argv_.data(); }
  char** envp() { return envp_.data(); }

 private:
  std::vector<std::string> args_;
  std::vector<std::string> envs_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

}  // namespace testsupport
