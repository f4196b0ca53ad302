// Option stores for renderer's tests.
#include "TestOptions.h"

// Builds a PrintOption from the given arguments, placed after a program name as on a command line.
std::unique_ptr<PrintOption> optionsFrom(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"renderer"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return std::make_unique<PrintOption>(static_cast<int>(argv.size()), argv.data());
}
