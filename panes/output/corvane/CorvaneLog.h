// The web-service client's diagnostic lines. They go to the system log
// (syslog, debug level), never to standard output; tests take them through
// a sink of their own. No line ever holds a credential or a reply body.
#pragma once
#include <functional>
#include <string>

namespace corvane {

void crvLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Every line goes to sink instead of the system log while one is set; an
// empty function puts the system log back.
void setLogSinkForTesting(std::function<void(const std::string&)> sink);

}  // namespace corvane
