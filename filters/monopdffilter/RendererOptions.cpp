// The job options as renderer's arguments.
#include "RendererOptions.h"

#include <cups/cups.h>
#include <strings.h>

namespace monopdffilter {

namespace {

class Options {
 public:
  explicit Options(const std::string& text) {
    count_ = cupsParseOptions(text.c_str(), 0, &options_);
  }
  ~Options() { cupsFreeOptions(count_, options_); }
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

  // The value, or "" when the job has no such option.
  std::string get(const char* name) const {
    const char* value = cupsGetOption(name, count_, options_);
    return value ? value : "";
  }
  // The print system sends "True" of a job option as a boolean, which
  // reaches the filters as "name" alone, read back as "true".
  bool isOn(const char* name) const { return strcasecmp(get(name).c_str(), "true") == 0; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

bool isNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The value as cupsParseOptions reads it back: what it takes for a
// separator, a quote, an escape or the bounds of a collection or list is
// escaped; the empty value is written as two quotes.
std::string quotedValue(const std::string& value) {
  if (value.empty()) return "''";
  std::string out;
  for (char c : value) {
    if (c == ' ' || (c >= '\t' && c <= '\r') || c == '\\' || c == '\'' || c == '"' || c == '{' ||
        c == '}' || c == ',') {
      out += '\\';
    }
    out += c;
  }
  return out;
}

}  // namespace

std::vector<std::string> rendererOptions(const std::string& jobOptions) {
  Options job(jobOptions);
  std::vector<std::string> out;
  if (!job.isOn("QNBookletFold")) return out;
  out.push_back("booklet=true");
  if (job.isOn("QNBookletCoverPage")) {
    std::string cover = "cover=";
    // renderer's order of the four cover pages.
    for (const char* page :
         {"QNOutsideFrontCover", "QNInsideFrontCover", "QNInsideBackCover", "QNOutsideBackCover"}) {
      cover += job.isOn(page) ? 'y' : 'n';
    }
    out.push_back(cover);
  }
  std::string sheets = job.get("QenBookletSheetsPerBundle");
  if (isNumber(sheets)) out.push_back("signature=" + sheets);
  return out;
}

std::string finisherOptions(const std::string& jobOptions, const std::string& pageInfoPath) {
  cups_option_t* options = nullptr;
  int count = cupsParseOptions(jobOptions.c_str(), 0, &options);
  count = cupsAddOption("QNBookletPageCountFilename", pageInfoPath.c_str(), count, &options);
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (!out.empty()) out += ' ';
    out += std::string(options[i].name) + "=" + quotedValue(options[i].value);
  }
  cupsFreeOptions(count, options);
  return out;
}

}  // namespace monopdffilter
