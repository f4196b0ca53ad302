// Building the arrays an exec call takes.
#include "support/ExecVectors.h"

#include <cstring>

// The constructor copies the arguments, merges the environment through a map and then collects
// pointers into both sets of strings for exec.
extern char** environ;

namespace testsupport {
namespace {

std::vector<std::string> environmentOf(const std::map<std::string, std::string>& env,
                                       bool inheritEnv) {
  std::map<std::string, std::string> all;
  if (inheritEnv) {
    for (char** e = environ; *e; ++e) {
      const char* eq = std::strchr(*e, '=');
      if (eq) all[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
  }
  // Assigned after the inherited entries, so a given value replaces one of the same name.
  for (const auto& kv : env) all[kv.first] = kv.second;
  std::vector<std::string> out;
  for (const auto& kv : all) out.push_back(kv.first + "=" + kv.second);
  return out;
}

std::vector<char*> pointersInto(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

// The pointers stay valid because args_ and envs_ are declared, and so filled, before the arrays
// and are not changed afterwards.
ExecVectors::ExecVectors(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, bool inheritEnv)
    : args_(args),
      envs_(environmentOf(env, inheritEnv)),
      argv_(pointersInto(args_)),
      envp_(pointersInto(envs_)) {}

}  // namespace testsupport
