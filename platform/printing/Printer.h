// A print queue as the dialog's printer: its identifier (the CUPS queue
// name), its PPD (the file, its bytes, and the libcups record the host
// holds, opened with ppdOpenFile and ppdMarkDefaults) and its device URI.
#pragma once
#include <cups/ppd.h>

#include <memory>
#include <string>

namespace platform {
namespace printing {

class Printer {
 public:
  // Null (and *error set) when the PPD cannot be opened.
  static std::shared_ptr<Printer> open(const std::string& identifier, const std::string& ppdPath,
                                       const std::string& deviceUri, std::string* error);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const std::string& identifier() const { return id_; }
  const std::string& deviceUri() const { return uri_; }
  // The PPD's location ("file://" + its absolute path) and path. A CUPS PPD
  // carries its own translations, so the localized PPD is the same file.
  std::string descriptionURL() const { return "file://" + path_; }
  const std::string& ppdPath() const { return path_; }
  // The PPD's bytes; false when the file can no longer be read whole.
  bool copyPPDData(std::string* out) const;
  // The host's record of the queue's PPD; the host keeps it open.
  ppd_file_t* ppd() const { return ppd_; }

 private:
  Printer() = default;
  std::string id_, path_, uri_;
  ppd_file_t* ppd_ = nullptr;
};

}  // namespace printing
}  // namespace platform
