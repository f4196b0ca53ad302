// The script reader.
#include "ScriptReader.h"

#include <map>

namespace panehost {
namespace {

// Words before the value, and whether a value follows.
struct Shape {
  int words;
  bool value;
};

// The parser takes its whole grammar from this table: "set" with {2, true} reads a panel, an
// outlet and then a value. A new command needs an entry here and a branch in the runner's
// execute().
const std::map<std::string, Shape>& commands() {
  static const std::map<std::string, Shape> table = {
      {"panels", {0, false}},  {"show", {1, false}},        {"hide", {1, false}},
      {"set", {2, true}},      {"type", {2, true}},         {"click", {2, false}},
      {"double", {3, false}},  {"controls", {1, false}},    {"ppd", {3, false}},
      {"paper", {0, true}},    {"orientation", {1, false}}, {"answer", {0, true}},
      {"save", {1, false}},    {"restore", {1, false}},     {"summary", {1, false}},
      {"get", {2, false}},     {"print", {0, false}},       {"dump", {0, false}},
      {"options", {0, false}},
  };
  return table;
}

// Only a text that both begins and ends with a quote is unquoted. A lone opening quote, or a blank
// after the closing one, leaves the text as it is, quotes included.
bool unquote(const std::string& raw, std::string* out, std::string* error) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') {
    *out = raw;
    return true;
  }
  std::string text;
  for (size_t i = 1; i + 1 < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\') {
      // The escaped character must lie before the closing quote: in "a\" the backslash stands
      // directly before that quote, so i + 2 reaches the size and the value is refused.
      if (i + 2 >= raw.size() || (raw[i + 1] != '"' && raw[i + 1] != '\\')) {
        *error = "a backslash in a quoted value stands only before \" or \\";
        return false;
      }
      text += raw[++i];
    } else if (c == '"') {
      *error = "a quote inside a quoted value needs a backslash";
      return false;
    } else {
      text += c;
    }
  }
  *out = text;
  return true;
}

}  // namespace

// *out is reset first, so a blank or comment line leaves only its number. After a failure it may
// hold the words read so far.
bool parseScriptLine(const std::string& text, int number, ScriptLine* out, std::string* error) {
  *out = ScriptLine();
  out->number = number;
  std::string line = text;
  // Lets a script with CR LF line ends read like one with plain line feeds.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Words are later passed on as C strings, which would end at such a byte.
  if (line.find('\0') != std::string::npos) {
    *error = "a NUL byte in the line";
    return false;
  }
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return true;
  size_t pos = first;
  // Leaves pos on the blank after the word, not behind it; the value test below relies on that.
  auto nextWord = [&](std::string* word) {
    size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) return false;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    *word = line.substr(start, end - start);
    pos = end;
    return true;
  };
  nextWord(&out->command);
  auto it = commands().find(out->command);
  if (it == commands().end()) {
    *error = "unknown command \"" + out->command + "\"";
    return false;
  }
  for (int i = 0; i < it->second.words; ++i) {
    std::string word;
    if (!nextWord(&word)) {
      *error = out->command + " needs " + std::to_string(it->second.words) +
               (it->second.value ? " words and a value" : " words");
      return false;
    }
    out->words.push_back(word);
  }
  if (it->second.value) {
    // Just one blank is dropped before the value: two blanks before x give " x", and a single
    // blank at the line's end gives an empty value.
    if (pos >= line.size() || (line[pos] != ' ' && line[pos] != '\t')) {
      *error = out->command + " needs a value";
      return false;
    }
    if (!unquote(line.substr(pos + 1), &out->value, error)) return false;
  } else if (line.find_first_not_of(" \t", pos) != std::string::npos) {
    *error = "too many words for " + out->command;
    return false;
  }
  return true;
}

bool parseScript(const std::string& text, std::vector<ScriptLine>* out, std::string* error) {
  out->clear();
  size_t start = 0;
  int number = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++number;
    ScriptLine line;
    std::string why;
    if (!parseScriptLine(text.substr(start, end - start), number, &line, &why)) {
      *error = std::to_string(number) + ": " + why;
      return false;
    }
    if (!line.command.empty()) out->push_back(line);
    // A text that ends in a line feed yields one more, empty line, which the test above leaves out
    // of the list.
    if (end == text.size()) break;
    start = end + 1;
  }
  return true;
}

}  // namespace panehost
