// The print dialog's callback object as the frame's HostCallback: the PPD's
// bytes come from the callback's printer (PMPrinter), its PPD location of
// the description type "PMPPDDescriptionType", that file's localized variant
// (a CUPS PPD carries its translations: the same file) and its bytes.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "HostCallback.h"
#include "pdehost/PDEProtocols.h"

namespace panesuite {

class PDEHostCallback : public HostCallback {
 public:
  // Keeps the host's callback object for its own life.
  explicit PDEHostCallback(std::shared_ptr<platform::pdehost::PDEPlugInCallback> host)
      : host_(std::move(host)) {}
  std::optional<std::string> copyPPDData() override;
  const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& host() const { return host_; }

 private:
  std::shared_ptr<platform::pdehost::PDEPlugInCallback> host_;
};

}  // namespace panesuite
