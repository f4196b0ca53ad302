// Arbitrary usb device URIs and attached devices as the direct USB link
// meets them. The input's first line is the URI; each further line is a
// device, its product name and serial number split at a tab. An open
// succeeds only on a device whose serial is the URI's (ignoring case), and
// the interface is given back whatever happens.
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
    device.interfaces = {usb::FakeUSBHost::printerInterface()};
    device.reads = {{usb::Status::OK, fields[0]}};
    host.devices.push_back(device);
  }

  USBConnection link(lines[0], host);
  check(link.getMaker().find('/') == std::string::npos);
  check(link.getModel().find_first_of("/?") == std::string::npos);
  check(link.getSerial().find_first_of("/=&") == std::string::npos);
  if (link.doOpen() == 0) {
    check(host.opened.size() == 1);
    const usb::FakeUSBDevice* opened = host.find(host.opened[0]);
    check(opened && !link.getSerial().empty() &&
          lower(opened->info.serialNumber) == lower(link.getSerial()));
    Data request(reinterpret_cast<const unsigned char*>("\xA5\x00\x03\x50\x01\x04"), 6);
    check(link.doWrite(&request) == 0);
    Data answer;
    link.doRead(answer);
    check(answer.size() <= USBConnection::kReadSize);
  } else {
    check(!link.isOpen());
  }
  link.doClose();
  for (const usb::FakeUSBDevice& d : host.devices) check(d.claimed == 0 && d.kernelDriverBound);
  return 0;
}
