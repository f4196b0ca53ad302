// panehost's script reader: one command a line, "#" starting a comment
// line. A VALUE is the rest of the line after one blank, as it stands
// (UTF-8); in double quotes it is taken without them, with \" and a doubled
// backslash inside. The reader is strict: an unknown command, a missing or extra
// argument, or a malformed quoted value is an error naming the line.
#pragma once
#include <string>
#include <vector>

namespace panehost {

struct ScriptLine {
  int number = 0;
  std::string command;
  // The words before the value (panel, outlet, key, ...).
  std::vector<std::string> words;
  // The value of commands that take one (set, type, answer, paper, ...).
  std::string value;
};

// Parses one line; false with the reason for a bad line. Blank and comment
// lines give an empty command.
bool parseScriptLine(const std::string& text, int number, ScriptLine* out, std::string* error);

// Every line of a script; stops at the first bad line (its number and
// reason in *error, "N: why").
bool parseScript(const std::string& text, std::vector<ScriptLine>* out, std::string* error);

}  // namespace panehost
