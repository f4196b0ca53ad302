// Arbitrary bytes as a panehost script: every line read as the runner
// reads it, the whole script as parseScript reads it.
#include <cstdint>
#include <string>

#include "ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<panehost::ScriptLine> lines;
  std::string error;
  panehost::parseScript(text, &lines, &error);
  size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    panehost::ScriptLine line;
    panehost::parseScriptLine(text.substr(start, end - start), ++number, &line, &error);
    start = end + 1;
  }
  return 0;
}
