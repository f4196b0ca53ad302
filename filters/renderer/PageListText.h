// The text the imposition commands trace a page order with.
#pragma once
#include <string>
#include <vector>

// "3, 0, 1, ": each page number (0 for a blank) and a comma, each entry cut
// to nine characters as the trace has always shown them.
std::string pageListText(const std::vector<int>& pages);
