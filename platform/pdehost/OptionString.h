// From print settings to CUPS job options: the top-level entries, a string
// as it is, a number in decimal, a boolean as "true" or "false";
// dictionaries, arrays, data and dates are not sent.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "values/Value.h"

namespace platform {
namespace pdehost {

// The options in key order, as name and value texts.
std::vector<std::pair<std::string, std::string>> jobOptions(const values::Value& settings);

// Whether a key can be an option name: non-empty, printable ASCII without
// blanks, "=", quotes or backslashes. Other keys are not sent.
bool isOptionName(const std::string& key);

// The option string as lp -o takes it: name=value pairs separated by
// blanks, each value escaped so that cupsParseOptions gives it back
// unchanged (blanks, quotes, backslashes, line feeds, braces).
std::string cupsOptionString(const values::Value& settings);
std::string quoteOptionValue(const std::string& value);

}  // namespace pdehost
}  // namespace platform
