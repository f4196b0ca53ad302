// The USB host interface and the choice of host.
#include "usb/USBHost.h"

#include <algorithm>
#include <chrono>

#include "usb/LibusbHost.h"

namespace usb {
namespace {

USBHost*& hostOverride() {
  static USBHost* host = nullptr;
  return host;
}

}  // namespace

USBInterface::~USBInterface() = default;

// libusb has one time-out per transfer: each transfer waits at most the
// no-data time-out (or what is left of the completion time-out), and the
// completion deadline holds across them.
Status USBInterface::readPipe(int pipeIndex, unsigned char* buffer, size_t size,
                              unsigned noDataTimeoutMs, unsigned completionTimeoutMs, size_t& got) {
  using Clock = std::chrono::steady_clock;
  got = 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(completionTimeoutMs);
  for (;;) {
    unsigned wait = noDataTimeoutMs;
    if (completionTimeoutMs != 0) {
      long long left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return got > 0 ? Status::OK : Status::TIMEOUT;
      if (wait == 0 || static_cast<unsigned long long>(left) < wait)
        wait = static_cast<unsigned>(left);
    }
    size_t part = 0;
    Status status = bulkRead(pipeIndex, buffer + got, size - got, wait, part);
    got += std::min(part, size - got);
    if (status != Status::TIMEOUT) return status;
    // Nothing for the no-data time-out: the end of what the device had.
    if (part == 0 || got >= size) return got > 0 ? Status::OK : Status::TIMEOUT;
  }
}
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
