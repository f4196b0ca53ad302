// Option stores for renderer's tests, from key=value arguments.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "PrintOption.h"

// A PrintOption as main builds it from these arguments (the program name
// is added in front).
std::unique_ptr<PrintOption> optionsFrom(const std::vector<std::string>& args);
