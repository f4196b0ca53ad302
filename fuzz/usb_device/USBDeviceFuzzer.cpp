// Arbitrary usb device URIs and attached devices as the direct USB link
// meets them. The input's first line is the URI; each further line is a
// device: its product name, serial number and, when a third field is there,
// its interface descriptors in hexadecimal, split at tabs. The descriptors
// are alternate settings one after another: interface number, alternate
// setting, class, subclass, protocol, endpoint count, then per endpoint its
// address and attributes (the count is cut to the bytes there are); without
// the field the device has one bidirectional printer interface. An open
// succeeds only on a device whose serial is the URI's (ignoring case), on
// its first bidirectional printer interface, and uses a bulk pipe of each
// direction of it; the interface is given back whatever happens.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Data.h"
#include "USBConnection.h"
#include "usb/FakeUSBHost.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::vector<usb::InterfaceInfo> interfacesOf(const std::string& hex) {
  std::vector<unsigned char> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    char pair[3] = {hex[i], hex[i + 1], '\0'};
    char* end = nullptr;
    unsigned long value = std::strtoul(pair, &end, 16);
    if (end != pair + 2) break;
    bytes.push_back(static_cast<unsigned char>(value));
  }
  std::vector<usb::InterfaceInfo> all;
  for (size_t at = 0; at + 6 <= bytes.size() && all.size() < 8;) {
    usb::InterfaceInfo info;
    info.number = bytes[at];
    info.alternate = bytes[at + 1];
    info.interfaceClass = bytes[at + 2];
    info.subClass = bytes[at + 3];
    info.protocol = bytes[at + 4];
    size_t endpoints = bytes[at + 5];
    at += 6;
    for (size_t e = 0; e < endpoints && at + 2 <= bytes.size(); ++e, at += 2)
      info.pipes.push_back(usb::FakeUSBHost::pipe(
          static_cast<int>(e + 1), bytes[at], static_cast<usb::TransferType>(bytes[at + 1] & 3)));
    all.push_back(info);
  }
  return all;
}

bool isPrinter(const usb::InterfaceInfo& i) {
  return i.interfaceClass == 7 && i.subClass == 1 && i.protocol == 2;
}

// The pipe of the interface with that index, if any.
const usb::PipeInfo* pipeOf(const usb::InterfaceInfo& i, int index) {
  for (const usb::PipeInfo& p : i.pipes)
    if (p.index == index) return &p;
  return nullptr;
}

// The pipe index of the last event of that kind ("write", "read").
int lastPipe(const usb::FakeUSBDevice& d, const std::string& kind) {
  for (auto e = d.events.rbegin(); e != d.events.rend(); ++e)
    if (e->rfind(kind + " ", 0) == 0) return std::atoi(e->c_str() + kind.size() + 1);
  return 0;
}

std::vector<std::string> split(const std::string& text, char at) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines =
      split(std::string(reinterpret_cast<const char*>(data), size), '\n');
  if (lines.size() > 16) return 0;
  usb::FakeUSBHost host;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields = split(lines[i], '\t');
    usb::FakeUSBDevice device;
    device.info = usb::FakeUSBHost::device(0x2F3A, static_cast<int>(i % 3), fields[0],
                                           fields.size() > 1 ? fields[1] : "", std::to_string(i));
    device.info.hasSerialNumber = fields.size() > 1;
    device.interfaces = fields.size() > 2
                            ? interfacesOf(fields[2])
                            : std::vector<usb::InterfaceInfo>{usb::FakeUSBHost::printerInterface()};
    device.reads = {{usb::Status::OK, fields[0]}};
    device.realTime = false;
    host.devices.push_back(device);
  }

  USBConnection link(lines[0], host);
  check(link.getMaker().find('/') == std::string::npos);
  check(link.getModel().find_first_of("/?") == std::string::npos);
  check(link.getSerial().find_first_of("/=&") == std::string::npos);
  if (link.doOpen() == 0) {
    // Devices opened before the one claimed had no printer interface.
    check(!host.opened.empty());
    for (size_t i = 0; i + 1 < host.opened.size(); ++i)
      for (const usb::InterfaceInfo& other : host.find(host.opened[i])->interfaces)
        check(!isPrinter(other));
    const usb::FakeUSBDevice* opened = host.find(host.opened.back());
    check(opened && !link.getSerial().empty() &&
          lower(opened->info.serialNumber) == lower(link.getSerial()));
    Data request(reinterpret_cast<const unsigned char*>("\xA5\x00\x03\x50\x01\x04"), 6);
    check(link.doWrite(&request) == 0);
    Data answer;
    link.doRead(answer);
    check(answer.size() <= USBConnection::kReadSize);
    // The interface claimed is the device's first printer interface, and
    // the transfers went to bulk pipes of it, out and in.
    const usb::InterfaceInfo* printer = nullptr;
    for (const usb::InterfaceInfo& i : opened->interfaces)
      if (isPrinter(i)) {
        printer = &i;
        break;
      }
    check(printer != nullptr);
    const usb::PipeInfo* out = pipeOf(*printer, lastPipe(*opened, "write"));
    const usb::PipeInfo* in = pipeOf(*printer, lastPipe(*opened, "read"));
    check(out && out->direction == usb::Direction::OUT &&
          out->transferType == usb::TransferType::BULK);
    check(in && in->direction == usb::Direction::IN && in->transferType == usb::TransferType::BULK);
  } else {
    check(!link.isOpen());
  }
  link.doClose();
  for (const usb::FakeUSBDevice& d : host.devices) check(d.claimed == 0 && d.kernelDriverBound);
  return 0;
}
