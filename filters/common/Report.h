// A message for the print system's log on a descriptor (standard error, or
// what a test puts there), written whole or not at all.
#pragma once
#include <string>

void vReport(int fd, const std::string& text);
