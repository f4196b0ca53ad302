// Trace lines through the platform's log call. The format is always a
// literal of the code; what the line reports (keywords, values, texts from
// the PPD) comes in as arguments, so no outside text is ever read as a
// format.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>

#include "FrameServices.h"

namespace panesuite {

// One argument of a trace line, as its text. A missing text is "(null)",
// as the platform's log call writes a nil object.
class TraceArg {
 public:
  TraceArg(const std::string& text) : text_(text) {}
  TraceArg(const char* text) : text_(text ? text : "(null)") {}
  TraceArg(const std::optional<std::string>& text) : text_(text ? *text : "(null)") {}
  template <typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  TraceArg(T number) : text_(std::to_string(number)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The format with each conversion ("%@", "%d", "%ld", "%lu" and the like)
// replaced by the next argument's text; "%%" is one "%". A conversion
// without an argument left is dropped.
std::string formatTrace(const char* format, std::initializer_list<TraceArg> args);

template <std::size_t N, typename... Args>
void traceLine(const char (&format)[N], const Args&... args) {
  frameServices().log(formatTrace(format, {TraceArg(args)...}));
}

}  // namespace panesuite
