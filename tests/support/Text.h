// Small text helpers for tests.
#pragma once
#include <string>
#include <vector>

namespace testsupport {

// The text's lines, without their line feeds.
std::vector<std::string> lines(const std::string& text);

// Upper-case hexadecimal of the text's bytes, two digits a byte: the form
// in which the print-dialog panes store names and keys.
std::string hexText(const std::string& text);

}  // namespace testsupport
