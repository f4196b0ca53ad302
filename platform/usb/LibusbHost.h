// The USB host on libusb-1.0.
#pragma once
#include <libusb.h>

#include "usb/USBHost.h"

namespace usb {

class LibusbHost : public USBHost {
 public:
  LibusbHost() = default;
  ~LibusbHost() override;

  // FAILED when libusb cannot reach the host (no usbfs, no permission).
  Status listDevices(std::vector<DeviceInfo>& out) override;
  std::unique_ptr<USBDevice> openDevice(const DeviceInfo& device, Status& status) override;

  // libusb's result code as the host's status.
  static Status toStatus(int code);

 private:
  // The library's context, made on first use; null when it cannot be.
  libusb_context* context();

  libusb_context* context_ = nullptr;
  bool triedInit_ = false;
};

}  // namespace usb
