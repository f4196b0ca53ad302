// What the direct USB link needs of the USB host: the attached devices with
// their identifiers and strings, their interfaces and endpoints, and bulk
// transfers with time-outs on a claimed interface. Behind an interface so
// the link can be tested without a device.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace usb {

// Results of the host's calls; the values are libusb's codes for them.
enum class Status : int { OK = 0, FAILED = -1, NO_DEVICE = -4, TIMEOUT = -7, STALL = -9 };
const char* statusName(Status status);

struct DeviceInfo {
  int vendorId = 0;
  int productId = 0;
  bool hasProductName = false;
  std::string productName;
  bool hasSerialNumber = false;
  std::string serialNumber;
  // Where the device is attached; openDevice finds it again by this.
  std::string location;
};

enum class Direction : int { OUT = 0, IN = 1 };
enum class TransferType : int { CONTROL = 0, ISOCHRONOUS = 1, BULK = 2, INTERRUPT = 3 };

// One endpoint of an interface, numbered from 1 in descriptor order.
struct PipeInfo {
  int index = 0;
  int endpointAddress = 0;
  Direction direction = Direction::OUT;
  TransferType transferType = TransferType::BULK;
  int maxPacketSize = 0;
  int interval = 0;
};

// One alternate setting of an interface of the active configuration.
struct InterfaceInfo {
  int number = 0;
  int alternate = 0;
  int interfaceClass = 0;
  int subClass = 0;
  int protocol = 0;
  std::vector<PipeInfo> pipes;
};

// A claimed interface. The kernel's driver of the interface (usblp for a
// printer) stays detached while it is claimed; closing, or destroying the
// object, releases the interface and gives it back to that driver.
class USBInterface {
 public:
  USBInterface() = default;
  virtual ~USBInterface();
  USBInterface(const USBInterface&) = delete;
  USBInterface& operator=(const USBInterface&) = delete;

  virtual const InterfaceInfo& info() const = 0;
  // timeoutMs 0 waits without end. written: the bytes that went out.
  virtual Status writePipe(int pipeIndex, const unsigned char* bytes, size_t size,
                           unsigned timeoutMs, size_t& written) = 0;
  // One bulk IN transfer of at most size bytes. It ends at the device's
  // first short packet or when size bytes came (OK), or when timeoutMs has
  // passed (TIMEOUT, got saying what came before). timeoutMs 0 waits
  // without end.
  virtual Status bulkRead(int pipeIndex, unsigned char* buffer, size_t size, unsigned timeoutMs,
                          size_t& got) = 0;
  // A read with two time-outs, made of bulk transfers: it fails with
  // TIMEOUT when no data comes within noDataTimeoutMs, and ends (OK with
  // what came) when the device pauses that long once data flows, at its
  // first short packet, when size bytes came, or when completionTimeoutMs
  // has passed since the read began. 0 for either time-out means none.
  Status readPipe(int pipeIndex, unsigned char* buffer, size_t size, unsigned noDataTimeoutMs,
                  unsigned completionTimeoutMs, size_t& got);
  virtual Status clearPipeStall(int pipeIndex) = 0;
  virtual void close() = 0;
};

// An opened device, to examine its interfaces and claim one.
class USBDevice {
 public:
  USBDevice() = default;
  virtual ~USBDevice();
  USBDevice(const USBDevice&) = delete;
  USBDevice& operator=(const USBDevice&) = delete;

  // Every alternate setting of every interface, in descriptor order.
  virtual Status interfaces(std::vector<InterfaceInfo>& out) = 0;
  // Null with the reason in status when it cannot be claimed. The claimed
  // interface may outlive this object.
  virtual std::unique_ptr<USBInterface> openInterface(const InterfaceInfo& which,
                                                      Status& status) = 0;
};

class USBHost {
 public:
  USBHost() = default;
  virtual ~USBHost();
  USBHost(const USBHost&) = delete;
  USBHost& operator=(const USBHost&) = delete;

  // The attached devices in the host's order. A device whose strings cannot
  // be read is listed without them.
  virtual Status listDevices(std::vector<DeviceInfo>& out) = 0;
  // Null with the reason in status when the device is gone or cannot be
  // opened.
  virtual std::unique_ptr<USBDevice> openDevice(const DeviceInfo& device, Status& status) = 0;
};

// libusb's host, or the one a test put in its place.
USBHost& systemUSBHost();
// Puts a host in place of the system's until called with null (tests).
void setSystemUSBHostForTesting(USBHost* host);

}  // namespace usb
