// The PPD's bytes through the host's printer.
#include "PDEHostCallback.h"

namespace panesuite {

std::optional<std::string> PDEHostCallback::copyPPDData() {
  platform::printing::Printer* printer = host_ ? host_->PMPrinter() : nullptr;
  if (!printer) return std::nullopt;
  // The description of type "PMPPDDescriptionType" and its localized
  // variant are the queue's PPD file.
  std::string url = printer->descriptionURL();
  if (url.empty()) return std::nullopt;
  std::string bytes;
  if (!printer->copyPPDData(&bytes)) return std::nullopt;
  return bytes;
}

}  // namespace panesuite
