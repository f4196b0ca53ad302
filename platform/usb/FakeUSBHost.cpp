// The scripted USB host of the tests.
#include "usb/FakeUSBHost.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>

namespace usb {
namespace {

// Plays a USB host from a script: the test fills a FakeUSBDevice, and the handles made here read
// their results from it and append each step to its events. The host finds a device by location,
// the device handle claims an interface, and the interface takes queued write results and reads
// until it is closed. The handles share that one device by reference and keep only their claim
// state themselves, so the device must stay in place while they exist.
class FakeInterface : public USBInterface {
 public:
  FakeInterface(FakeUSBDevice& device, InterfaceInfo info)
      : device_(device), info_(std::move(info)) {}
  ~FakeInterface() override { close(); }

  const InterfaceInfo& info() const override { return info_; }

  Status writePipe(int pipeIndex, const unsigned char* bytes, size_t size, unsigned timeoutMs,
                   size_t& written) override {
    written = 0;
    device_.events.push_back("write " + std::to_string(pipeIndex) + " " + std::to_string(size) +
                             " " + std::to_string(timeoutMs));
    // A closed interface fails before a scripted result is taken, so that result stays for the
    // next write.
    if (!open_) return Status::FAILED;
    Status status = Status::OK;
    if (!device_.writeResults.empty()) {
      status = device_.writeResults.front();
      device_.writeResults.pop_front();
    }
    if (status != Status::OK) return status;
    written = size;
    std::string data(reinterpret_cast<const char*>(bytes), size);
    device_.written += data;
    // Runs after the bytes are recorded and before the write returns, so an answer queued here is
    // ready for the next read.
    if (device_.onWrite) device_.onWrite(device_, data);
    return Status::OK;
  }

  Status bulkRead(int pipeIndex, unsigned char* buffer, size_t size, unsigned timeoutMs,
                  size_t& got) override {
    got = 0;
    device_.events.push_back("read " + std::to_string(pipeIndex) + " " + std::to_string(timeoutMs));
    if (!open_) return Status::FAILED;
    // No time-out becomes the largest limit, which keeps the arithmetic below the same for both
    // cases.
    const unsigned limit = timeoutMs == 0 ? UINT_MAX : timeoutMs;
    unsigned waited = 0;
    for (;;) {
      // Never reaches 0: a delay that would use up the room returns below, so waited stays under
      // limit.
      const unsigned room = limit - waited;
      if (device_.reads.empty()) {
        // Nothing ever comes: a transfer without a time-out would hold the
        // test for good, so it gives up at once.
        pass(timeoutMs == 0 ? 0 : room);
        return Status::TIMEOUT;
      }
      FakeRead& next = device_.reads.front();
      // With a time-out of 200, a first read after 50 that does not end the transfer leaves room
      // 150. A next read due after 170 then times out: 150 pass, 20 remain for the following
      // transfer, and got still counts the first bytes.
      if (next.delayMs > 0 && next.delayMs >= room) {
        pass(room);
        next.delayMs -= std::min(next.delayMs, room);
        return Status::TIMEOUT;
      }
      pass(next.delayMs);
      waited += next.delayMs;
      next.delayMs = 0;
      if (next.status != Status::OK) {
        Status status = next.status;
        // A scripted failure is reported once; bytes copied earlier in this transfer stay counted
        // in got.
        device_.reads.pop_front();
        return status;
      }
      size_t n = std::min(size - got, next.bytes.size());
      std::copy(next.bytes.begin(), next.bytes.begin() + static_cast<long>(n), buffer + got);
      next.bytes.erase(0, n);
      got += n;
      // Copied first because pop_front destroys the entry that next refers to.
      bool ends = next.endsTransfer;
      if (next.bytes.empty()) device_.reads.pop_front();
      // An entry with no bytes that ends the transfer gives OK with got 0, like a zero-length
      // packet. Leftover bytes mean the buffer is full, so the transfer ends here too.
      if (ends || got == size) return Status::OK;
    }
  }

  Status clearPipeStall(int pipeIndex) override {
    device_.events.push_back("clear " + std::to_string(pipeIndex));
    return open_ ? Status::OK : Status::FAILED;
  }

  void close() override {
    // Makes a second close harmless, as when the destructor follows an explicit close; the claim
    // count drops once.
    if (!open_) return;
    open_ = false;
    --device_.claimed;
    device_.events.push_back("release " + std::to_string(info_.number));
    if (detached_) {
      device_.kernelDriverBound = true;
      device_.events.push_back("attach " + std::to_string(info_.number));
    }
  }

  void pass(unsigned ms) const {
    if (device_.realTime && ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  // An interface starts closed and counts as claimed only from here, so close() undoes exactly one
  // claim.
  void claim(bool detached) {
    open_ = true;
    detached_ = detached;
    ++device_.claimed;
  }

 private:
  FakeUSBDevice& device_;
  InterfaceInfo info_;
  bool open_ = false;
  bool detached_ = false;
};

class FakeDeviceHandle : public USBDevice {
 public:
  explicit FakeDeviceHandle(FakeUSBDevice& device) : device_(device) {}

  Status interfaces(std::vector<InterfaceInfo>& out) override {
    if (device_.interfacesStatus != Status::OK) return device_.interfacesStatus;
    out.insert(out.end(), device_.interfaces.begin(), device_.interfaces.end());
    return Status::OK;
  }

  std::unique_ptr<USBInterface> openInterface(const InterfaceInfo& which, Status& status) override {
    const std::string number = std::to_string(which.number);
    bool detached = false;
    // The driver must let go before the claim. A refused claim binds it again below, leaving the
    // device as it was found.
    if (device_.kernelDriverBound) {
      device_.kernelDriverBound = false;
      detached = true;
      device_.events.push_back("detach " + number);
    }
    status = device_.claimStatus;
    if (status != Status::OK) {
      if (detached) {
        device_.kernelDriverBound = true;
        device_.events.push_back("attach " + number);
      }
      return nullptr;
    }
    device_.events.push_back("claim " + number);
    if (which.alternate != 0)
      device_.events.push_back("alt " + number + " " + std::to_string(which.alternate));
    // Held by its concrete type because claim() is not part of USBInterface.
    std::unique_ptr<FakeInterface> claimed(new FakeInterface(device_, which));
    claimed->claim(detached);
    return std::unique_ptr<USBInterface>(claimed.release());
  }

 private:
  FakeUSBDevice& device_;
};

}  // namespace

Status FakeUSBHost::listDevices(std::vector<DeviceInfo>& out) {
  ++listCalls;
  if (listStatus != Status::OK) return listStatus;
  for (const FakeUSBDevice& d : devices) out.push_back(d.info);
  return Status::OK;
}

std::unique_ptr<USBDevice> FakeUSBHost::openDevice(const DeviceInfo& device, Status& status) {
  // Only the location decides; vendor and product numbers are not compared.
  FakeUSBDevice* found = find(device.location);
  if (!found) {
    status = Status::NO_DEVICE;
    return nullptr;
  }
  status = found->openStatus;
  if (status != Status::OK) return nullptr;
  found->events.push_back("open");
  opened.push_back(device.location);
  return std::unique_ptr<USBDevice>(new FakeDeviceHandle(*found));
}

// The pointer leads into the devices vector, so adding a device may invalidate it. With duplicate
// locations the first one wins.
FakeUSBDevice* FakeUSBHost::find(const std::string& location) {
  for (FakeUSBDevice& d : devices)
    if (d.info.location == location) return &d;
  return nullptr;
}

DeviceInfo FakeUSBHost::device(int vendorId, int productId, const std::string& productName,
                               const std::string& serialNumber, const std::string& location) {
  DeviceInfo info;
  info.vendorId = vendorId;
  info.productId = productId;
  info.hasProductName = true;
  info.productName = productName;
  info.hasSerialNumber = true;
  info.serialNumber = serialNumber;
  info.location = location;
  return info;
}

PipeInfo FakeUSBHost::pipe(int index, int endpointAddress, TransferType type) {
  PipeInfo p;
  p.index = index;
  p.endpointAddress = endpointAddress;
  // The top bit of the address gives the direction: 0x82 is IN, 0x01 is OUT.
  p.direction = (endpointAddress & 0x80) ? Direction::IN : Direction::OUT;
  p.transferType = type;
  p.maxPacketSize = 512;
  return p;
}

InterfaceInfo FakeUSBHost::printerInterface(int number, int alternate) {
  InterfaceInfo info;
  info.number = number;
  info.alternate = alternate;
  info.interfaceClass = 7;
  info.subClass = 1;
  info.protocol = 2;
  info.pipes = {pipe(1, 0x01, TransferType::BULK), pipe(2, 0x82, TransferType::BULK)};
  return info;
}

}  // namespace usb
