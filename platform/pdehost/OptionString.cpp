// The option string of the print settings.
#include "pdehost/OptionString.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace platform {
namespace pdehost {
namespace {

std::string number(const values::Value& v) {
  char buf[64];
  if (v.kind() == values::Value::Kind::Integer) {
    std::snprintf(buf, sizeof buf, "%" PRId64, v.integerValue());
  } else {
    // The shortest text that reads back as the same number.
    for (int digits = 1; digits <= 17; ++digits) {
      std::snprintf(buf, sizeof buf, "%.*g", digits, v.realValue());
      if (std::strtod(buf, nullptr) == v.realValue()) break;
    }
  }
  return buf;
}

}  // namespace

bool isOptionName(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key) {
    if (c <= 0x20 || c >= 0x7F || c == '=' || c == '"' || c == '\'' || c == '\\') return false;
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> jobOptions(const values::Value& settings) {
  std::vector<std::pair<std::string, std::string>> options;
  for (const auto& kv : settings.entries()) {
    if (!isOptionName(kv.first)) continue;
    const values::Value& v = *kv.second;
    if (v.isString()) {
      options.emplace_back(kv.first, v.text());
    } else if (v.isNumber()) {
      options.emplace_back(kv.first, number(v));
    } else if (v.isBoolean()) {
      options.emplace_back(kv.first, v.boolValue() ? "true" : "false");
    }
  }
  return options;
}

std::string quoteOptionValue(const std::string& value) {
  // A backslash makes the next byte literal for cupsParseOptions, inside
  // and outside quotes; escaping the first brace also keeps a value that
  // begins with "{" from being read as a collection.
  static const char kSpecial[] = " \t\n\r\v\f\\'\"{},";
  std::string out;
  for (char c : value) {
    if (std::strchr(kSpecial, c) && c != '\0') out += '\\';
    out += c;
  }
  return out.empty() ? "''" : out;
}

std::string cupsOptionString(const values::Value& settings) {
  std::string out;
  for (const auto& option : jobOptions(settings)) {
    if (!out.empty()) out += ' ';
    out += option.first + "=" + quoteOptionValue(option.second);
  }
  return out;
}

}  // namespace pdehost
}  // namespace platform
