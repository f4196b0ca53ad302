// A print queue's PPD record through libcups.
#include "printing/Printer.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {
namespace printing {
namespace {

// Far beyond any PPD; a larger file is refused rather than read whole.
constexpr std::streamoff kMaxPpdBytes = 64LL * 1024 * 1024;

}  // namespace

// Opens a queue's PPD through libcups and keeps the record with its resolved path. The Printer
// owns the record and closes it when destroyed, so a pointer from ppd() is valid only while the
// Printer lives. copyPPDData reads the file again from the stored path instead of using the
// record.
std::shared_ptr<Printer> Printer::open(const std::string& identifier, const std::string& ppdPath,
                                       const std::string& deviceUri, std::string* error) {
  char resolved[PATH_MAX];
  // descriptionURL needs an absolute path, which realpath supplies; it also fails for a file that
  // does not exist.
  if (!realpath(ppdPath.c_str(), resolved)) {
    if (error) *error = "cannot open PPD " + ppdPath;
    return nullptr;
  }
  ppd_file_t* ppd = ppdOpenFile(resolved);
  if (!ppd) {
    int line = 0;
    ppd_status_t status = ppdLastError(&line);
    if (error) {
      *error = "cannot read PPD " + ppdPath + ": " + ppdErrorString(status) + " on line " +
               std::to_string(line);
    }
    return nullptr;
  }
  ppdMarkDefaults(ppd);
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<Printer> printer(new Printer());
  printer->id_ = identifier;
  printer->path_ = resolved;
  printer->uri_ = deviceUri;
  printer->ppd_ = ppd;
  return printer;
}

Printer::~Printer() {
  if (ppd_) ppdClose(ppd_);
}

bool Printer::copyPPDData(std::string* out) const {
  if (!out) return false;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // tellg gives -1 on failure, which the first test catches.
  if (size < 0 || size > kMaxPpdBytes) return false;
  in.seekg(0);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) return false;
  *out = bytes.str();
  return true;
}

}  // namespace printing
}  // namespace platform
