// The USB host interface and the choice of host.
#include "usb/USBHost.h"

#include "usb/LibusbHost.h"

namespace usb {
namespace {

USBHost*& hostOverride() {
  static USBHost* host = nullptr;
  return host;
}

}  // namespace

USBInterface::~USBInterface() = default;
USBDevice::~USBDevice() = default;
USBHost::~USBHost() = default;

const char* statusName(Status status) {
  switch (status) {
    case Status::OK:
      return "OK";
    case Status::NO_DEVICE:
      return "NO_DEVICE";
    case Status::TIMEOUT:
      return "TIMEOUT";
    case Status::STALL:
      return "STALL";
    case Status::FAILED:
      break;
  }
  return "FAILED";
}

USBHost& systemUSBHost() {
  if (hostOverride()) return *hostOverride();
  static LibusbHost host;
  return host;
}

void setSystemUSBHostForTesting(USBHost* host) {
  hostOverride() = host;
}

}  // namespace usb
