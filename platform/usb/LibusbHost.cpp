// USB through libusb-1.0. Device strings need the device opened, so a
// device the user may not open is listed without them. libusb has one
// time-out per transfer; reads with a no-data and a completion time-out
// are made of such transfers (USBInterface::readPipe).
#include "usb/LibusbHost.h"

#include <climits>
#include <cstdint>
#include <utility>

namespace usb {
namespace {

using HandlePtr = std::shared_ptr<libusb_device_handle>;

// Lists and opens USB devices through libusb and turns its descriptors and result codes into the
// host's own types. Listing gives each device a location string; opening takes a fresh list and
// looks for the same location and identifiers. The opened handle is shared between the device
// object and the interfaces claimed from it, and is closed when the last of them lets go. An
// interface is claimed after the kernel driver is detached, and closing it undoes both in reverse.
std::string locationOf(libusb_device* device) {
  uint8_t ports[8];
  int count = libusb_get_port_numbers(device, ports, sizeof ports);
  std::string where = std::to_string(libusb_get_bus_number(device)) + "-";
  // Bus 1, ports 2 and 4, address 7 give "1-2.4:7". A count of 0 or a negative error code adds no
  // ports.
  for (int i = 0; i < count; ++i) {
    if (i) where += ".";
    where += std::to_string(ports[i]);
  }
  return where + ":" + std::to_string(libusb_get_device_address(device));
}

bool readString(libusb_device_handle* handle, uint8_t index, std::string& out) {
  // Index 0 in a descriptor means the device has no such string.
  if (index == 0) return false;
  unsigned char text[256];
  int length = libusb_get_string_descriptor_ascii(handle, index, text, sizeof text);
  if (length < 0) return false;
  // An empty string still counts as read, since only a negative length is an error.
  out.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
  return true;
}

PipeInfo pipeOf(const libusb_endpoint_descriptor& endpoint, int index) {
  PipeInfo pipe;
  pipe.index = index;
  pipe.endpointAddress = endpoint.bEndpointAddress;
  pipe.direction =
      (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) ? Direction::IN : Direction::OUT;
  // The low two bits hold the transfer type, and TransferType uses the same numbers: 2 is BULK.
  // The higher bits are masked off.
  pipe.transferType = static_cast<TransferType>(endpoint.bmAttributes & 0x03);
  pipe.maxPacketSize = endpoint.wMaxPacketSize;
  pipe.interval = endpoint.bInterval;
  return pipe;
}

InterfaceInfo interfaceOf(const libusb_interface_descriptor& setting) {
  InterfaceInfo info;
  info.number = setting.bInterfaceNumber;
  info.alternate = setting.bAlternateSetting;
  info.interfaceClass = setting.bInterfaceClass;
  info.subClass = setting.bInterfaceSubClass;
  info.protocol = setting.bInterfaceProtocol;
  for (int e = 0; e < setting.bNumEndpoints; ++e)
    info.pipes.push_back(pipeOf(setting.endpoint[e], e + 1));
  return info;
}

// A null handle_ marks the interface as closed, and transfers then fail without reaching libusb.
// While open, its share of the handle keeps the device open even after the LibusbDevice is gone.
class LibusbInterface : public USBInterface {
 public:
  LibusbInterface(HandlePtr handle, InterfaceInfo info, bool detached)
      : handle_(std::move(handle)), info_(std::move(info)), detached_(detached) {}
  ~LibusbInterface() override { close(); }

  const InterfaceInfo& info() const override { return info_; }

  Status writePipe(int pipeIndex, const unsigned char* bytes, size_t size, unsigned timeoutMs,
                   size_t& written) override {
    written = 0;
    const PipeInfo* pipe = find(pipeIndex);
    // libusb takes the length as an int, so a larger size is refused rather than cut by the cast.
    if (!handle_ || !pipe || size > INT_MAX) return Status::FAILED;
    // libusb takes a mutable buffer even for an OUT transfer.
    std::vector<unsigned char> copy(bytes, bytes + size);
    int done = 0;
    int code =
        libusb_bulk_transfer(handle_.get(), static_cast<unsigned char>(pipe->endpointAddress),
                             copy.data(), static_cast<int>(size), &done, timeoutMs);
    // Set whatever the result code, because a transfer that times out may have sent part of the
    // data.
    written = done > 0 ? static_cast<size_t>(done) : 0;
    return LibusbHost::toStatus(code);
  }

  Status bulkRead(int pipeIndex, unsigned char* buffer, size_t size, unsigned timeoutMs,
                  size_t& got) override {
    got = 0;
    const PipeInfo* pipe = find(pipeIndex);
    if (!handle_ || !pipe || size > INT_MAX) return Status::FAILED;
    int done = 0;
    int code =
        libusb_bulk_transfer(handle_.get(), static_cast<unsigned char>(pipe->endpointAddress),
                             buffer, static_cast<int>(size), &done, timeoutMs);
    // Kept on a time-out as well: readPipe adds these bytes to its total and goes on from there.
    got = done > 0 ? static_cast<size_t>(done) : 0;
    return LibusbHost::toStatus(code);
  }

  Status clearPipeStall(int pipeIndex) override {
    const PipeInfo* pipe = find(pipeIndex);
    if (!handle_ || !pipe) return Status::FAILED;
    return LibusbHost::toStatus(
        libusb_clear_halt(handle_.get(), static_cast<unsigned char>(pipe->endpointAddress)));
  }

  void close() override {
    if (!handle_) return;
    // The release comes first, since the kernel driver cannot bind to an interface that is still
    // claimed. The handle goes last because both calls need it.
    libusb_release_interface(handle_.get(), info_.number);
    if (detached_) libusb_attach_kernel_driver(handle_.get(), info_.number);
    handle_.reset();
  }

 private:
  // Returns null for an unknown pipe number, which callers must check. The pointer leads into
  // info_ and lives as long as this object.
  const PipeInfo* find(int index) const {
    for (const PipeInfo& pipe : info_.pipes)
      if (pipe.index == index) return &pipe;
    return nullptr;
  }

  HandlePtr handle_;
  InterfaceInfo info_;
  bool detached_;
};

class LibusbDevice : public USBDevice {
 public:
  explicit LibusbDevice(HandlePtr handle) : handle_(std::move(handle)) {}

  Status interfaces(std::vector<InterfaceInfo>& out) override {
    libusb_config_descriptor* config = nullptr;
    int code = libusb_get_active_config_descriptor(libusb_get_device(handle_.get()), &config);
    if (code != 0) return LibusbHost::toStatus(code);
    for (int i = 0; i < config->bNumInterfaces; ++i) {
      const libusb_interface& interface = config->interface[i];
      for (int a = 0; a < interface.num_altsetting; ++a)
        out.push_back(interfaceOf(interface.altsetting[a]));
    }
    // Can be freed here because interfaceOf copied the values out.
    libusb_free_config_descriptor(config);
    return Status::OK;
  }

  std::unique_ptr<USBInterface> openInterface(const InterfaceInfo& which, Status& status) override {
    libusb_device_handle* handle = handle_.get();
    bool detached = false;
    // Only 1 means a driver is bound; 0 and error codes go straight to the claim, which then
    // decides the outcome.
    if (libusb_kernel_driver_active(handle, which.number) == 1) {
      int code = libusb_detach_kernel_driver(handle, which.number);
      if (code != 0) {
        status = LibusbHost::toStatus(code);
        return nullptr;
      }
      detached = true;
    }
    int code = libusb_claim_interface(handle, which.number);
    if (code == 0 && which.alternate != 0) {
      code = libusb_set_interface_alt_setting(handle, which.number, which.alternate);
      // Gives the claim back at once, so the failure path below has only the driver to restore.
      if (code != 0) libusb_release_interface(handle, which.number);
    }
    if (code != 0) {
      if (detached) libusb_attach_kernel_driver(handle, which.number);
      status = LibusbHost::toStatus(code);
      return nullptr;
    }
    status = Status::OK;
    return std::unique_ptr<USBInterface>(new LibusbInterface(handle_, which, detached));
  }

 private:
  HandlePtr handle_;
};

// The device list, freed with its references however the caller leaves.
struct DeviceList {
  libusb_device** devices = nullptr;
  ssize_t count = 0;
  ~DeviceList() {
    // The 1 also drops the list's reference on each device. An opened handle holds its own
    // reference, so it outlasts the list.
    if (devices) libusb_free_device_list(devices, 1);
  }
};

}  // namespace

// Devices and interfaces opened through this host must be gone by now, because their handles
// belong to this context.
LibusbHost::~LibusbHost() {
  if (context_) libusb_exit(context_);
}

libusb_context* LibusbHost::context() {
  if (!triedInit_) {
    // Set before the attempt, so a failed start is remembered and later calls return null without
    // trying again.
    triedInit_ = true;
    if (libusb_init(&context_) != 0) context_ = nullptr;
  }
  return context_;
}

Status LibusbHost::toStatus(int code) {
  switch (code) {
    case LIBUSB_SUCCESS:
      return Status::OK;
    case LIBUSB_ERROR_NO_DEVICE:
      return Status::NO_DEVICE;
    case LIBUSB_ERROR_TIMEOUT:
      return Status::TIMEOUT;
    case LIBUSB_ERROR_PIPE:
      return Status::STALL;
    // Other codes, such as a refused access, all end up as FAILED.
    default:
      return Status::FAILED;
  }
}

Status LibusbHost::listDevices(std::vector<DeviceInfo>& out) {
  libusb_context* ctx = context();
  if (!ctx) return Status::FAILED;
  DeviceList list;
  list.count = libusb_get_device_list(ctx, &list.devices);
  // A negative count is an error code, not a length.
  if (list.count < 0) return toStatus(static_cast<int>(list.count));
  for (ssize_t i = 0; i < list.count; ++i) {
    libusb_device_descriptor descriptor;
    if (libusb_get_device_descriptor(list.devices[i], &descriptor) != 0) continue;
    DeviceInfo info;
    info.vendorId = descriptor.idVendor;
    info.productId = descriptor.idProduct;
    info.location = locationOf(list.devices[i]);
    libusb_device_handle* handle = nullptr;
    // Opened only to read the strings. If that fails, both flags stay false and the device is
    // still listed.
    if (libusb_open(list.devices[i], &handle) == 0) {
      info.hasProductName = readString(handle, descriptor.iProduct, info.productName);
      info.hasSerialNumber = readString(handle, descriptor.iSerialNumber, info.serialNumber);
      libusb_close(handle);
    }
    out.push_back(info);
  }
  return Status::OK;
}

std::unique_ptr<USBDevice> LibusbHost::openDevice(const DeviceInfo& device, Status& status) {
  status = Status::FAILED;
  libusb_context* ctx = context();
  if (!ctx) return nullptr;
  DeviceList list;
  list.count = libusb_get_device_list(ctx, &list.devices);
  if (list.count < 0) {
    status = toStatus(static_cast<int>(list.count));
    return nullptr;
  }
  // From here the bus has been read, so running out of entries means the device is gone.
  status = Status::NO_DEVICE;
  for (ssize_t i = 0; i < list.count; ++i) {
    libusb_device_descriptor descriptor;
    // The identifiers are compared too, so a different device now at that location is not opened
    // by mistake.
    if (libusb_get_device_descriptor(list.devices[i], &descriptor) != 0 ||
        descriptor.idVendor != device.vendorId || descriptor.idProduct != device.productId ||
        locationOf(list.devices[i]) != device.location)
      continue;
    libusb_device_handle* handle = nullptr;
    int code = libusb_open(list.devices[i], &handle);
    if (code != 0) {
      status = toStatus(code);
      return nullptr;
    }
    status = Status::OK;
    // libusb_close is the shared pointer's deleter, so it runs once, when the last owner lets go.
    return std::unique_ptr<USBDevice>(new LibusbDevice(HandlePtr(handle, libusb_close)));
  }
  return nullptr;
}

}  // namespace usb
