// A USB host for tests: attached devices as the test describes them, each
// with a scripted printer behind its interfaces, and a record of every call
// the host saw (opens, claims, kernel-driver detach and reattach, transfers).
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "usb/USBHost.h"

namespace usb {

// What the device sends next: after delayMs (counted from when it is the
// next to come), the bytes, or a failure in their place. endsTransfer false
// stands for a device that sends whole packets and no short one, so a bulk
// transfer goes on waiting for more.
struct FakeRead {
  Status status = Status::OK;
  std::string bytes;
  unsigned delayMs = 0;
  bool endsTransfer = true;
};

struct FakeUSBDevice {
  DeviceInfo info;
  std::vector<InterfaceInfo> interfaces;
  Status openStatus = Status::OK;
  Status interfacesStatus = Status::OK;
  Status claimStatus = Status::OK;
  bool kernelDriverBound = true;  // usblp holds the printer interface until it is claimed

  // The printer: sees the bytes of every successful write and may queue
  // the reads that answer them.
  std::function<void(FakeUSBDevice&, const std::string&)> onWrite;
  std::deque<Status> writeResults;  // results of the next writes; OK when empty
  std::deque<FakeRead> reads;       // a transfer with none queued waits out its time-out
  // A read asks for fewer bytes than queued: the rest stays for the next.
  // The device's waits pass in real time (tests measure them); false lets
  // them pass at once (fuzzing).
  bool realTime = true;

  // What the host saw: "open", "detach 0", "claim 0", "alt 0 1",
  // "write 1 19 5000" (pipe, size, time-out), "read 2 200" (one bulk
  // transfer: pipe, time-out), "clear 2", "release 0", "attach 0".
  std::vector<std::string> events;
  std::string written;  // every byte written, in order
  int claimed = 0;      // interfaces claimed and not yet released
};

class FakeUSBHost : public USBHost {
 public:
  // Kept by reference while interfaces are open: add devices before use.
  std::vector<FakeUSBDevice> devices;
  Status listStatus = Status::OK;
  int listCalls = 0;
  std::vector<std::string> opened;  // the location of every device opened

  Status listDevices(std::vector<DeviceInfo>& out) override;
  std::unique_ptr<USBDevice> openDevice(const DeviceInfo& device, Status& status) override;

  // A device as the host lists it.
  static DeviceInfo device(int vendorId, int productId, const std::string& productName,
                           const std::string& serialNumber, const std::string& location);
  // The bidirectional printer interface: class 7, subclass 1, protocol 2,
  // bulk OUT on pipe 1 (endpoint 0x01), bulk IN on pipe 2 (endpoint 0x82).
  static InterfaceInfo printerInterface(int number = 0, int alternate = 0);
  static PipeInfo pipe(int index, int endpointAddress, TransferType type);

  FakeUSBDevice* find(const std::string& location);
};

}  // namespace usb
