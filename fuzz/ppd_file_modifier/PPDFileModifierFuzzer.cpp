// Arbitrary PPD text through optprobe's rewrite. The first two bytes choose
// which defaults are reported; the rest is the PPD. Every output line must
// be its input line, or that line with one reported key's tail rewritten,
// and each key may rewrite one line at most; a PPD with a zero byte gives
// no text.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../common/MemoryFile.h"
#include "PPDFileModifier.h"

namespace {

const char* const kKeys[] = {
    "DefaultOptBin1",   "DefaultOptBin10",  "DefaultOptBin2", "DefaultOptTray2",
    "DefaultOptDuplex", "DefaultOptFlash",  "DefaultOptFold", "DefaultOptMultipurposeFeeder",
    "Default",          "DefaultOptStapler"};

// The PPD, in a file that leaves nothing behind.
const fuzzsupport::MemoryFile& ppdFile() {
  static const fuzzsupport::MemoryFile file("fuzz-ppd");
  return file;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

void check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  unsigned mask = data[0] | (data[1] << 8);
  KeyValueMap pairs;
  for (size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i)
    if (mask & (1u << i)) pairs[kKeys[i]] = (mask & (1u << (i + 10))) ? "True" : "False";
  std::string ppd(reinterpret_cast<const char*>(data + 2), size - 2);
  ppdFile().write(ppd);
  std::string text = PPDFileModifier(ppdFile().path()).formatData(AUTO_CONFIGURE, pairs);

  // A PPD that is empty or not text (a zero byte) gives nothing at all.
  if (ppd.empty() || ppd.find('\0') != std::string::npos) {
    check(text.empty());
    return 0;
  }
  check(!text.empty() && text.back() == '\n');
  std::vector<std::string> in = splitLines(ppd), out = splitLines(text);
  check(in.size() == out.size());
  std::set<std::string> used;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == out[i]) continue;
    bool explained = false;
    for (const auto& pair : pairs) {
      std::string tail = pair.first + ": " + pair.second;
      size_t at = out[i].size() >= tail.size() ? out[i].size() - tail.size() : std::string::npos;
      if (at == std::string::npos || out[i].compare(at, std::string::npos, tail) != 0) continue;
      if (in[i].compare(0, at, out[i], 0, at) != 0 ||
          in[i].compare(at, pair.first.size(), pair.first) != 0)
        continue;
      check(used.insert(pair.first).second);
      explained = true;
      break;
    }
    check(explained);
  }
  return 0;
}
