// Arbitrary bytes as a job's options for monopdffilter (up to the first NUL)
// and a page-info path (the rest): renderer's arguments from the options are
// well formed (booklet first, a cover of four 'y' or 'n', a signature of
// digits), and psfinisher's options, read by cupsParseOptions, are the
// job's with the page-info option naming that path.
#include <cups/cups.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "RendererOptions.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool isDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Every option as "name=value", in cupsParseOptions' order; with a path,
// the page-info option added as psfinisher must get it.
std::vector<std::string> parsed(const std::string& text, const std::string* pageInfo = nullptr) {
  cups_option_t* options = nullptr;
  int count = cupsParseOptions(text.c_str(), 0, &options);
  if (pageInfo) {
    count = cupsAddOption("QNBookletPageCountFilename", pageInfo->c_str(), count, &options);
  }
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(std::string(options[i].name) + "=" + options[i].value);
  }
  cupsFreeOptions(count, options);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string options = text.substr(0, text.find('\0'));
  std::vector<std::string> args = monopdffilter::rendererOptions(options);
  if (!args.empty()) check(args[0] == "booklet=true");
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("cover=", 0) == 0) {
      check(a.size() == 10 && a.find_first_not_of("yn", 6) == std::string::npos);
    } else {
      check(a.rfind("signature=", 0) == 0 && isDigits(a.substr(10)));
    }
  }

  // psfinisher's options are the job's as cupsParseOptions reads them, with
  // this run's page-info file named; a folder name of the temporary folder
  // can hold any byte but NUL.
  std::string path = text.size() > options.size() ? text.substr(options.size() + 1) : options;
  path = path.substr(0, path.find('\0'));
  check(parsed(monopdffilter::finisherOptions(options, path)) == parsed(options, &path));
  return 0;
}
