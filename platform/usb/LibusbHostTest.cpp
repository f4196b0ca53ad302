// The libusb host on a machine whose USB bus may not be reachable (a
// container without usbfs): it answers with a status, never a crash.
#include <gtest/gtest.h>

#include "usb/LibusbHost.h"

namespace {

TEST(LibusbHost, ListsTheBusOrSaysItCannotReachIt) {
  usb::LibusbHost host;
  std::vector<usb::DeviceInfo> devices;
  usb::Status status = host.listDevices(devices);
  EXPECT_TRUE(status == usb::Status::OK || status == usb::Status::FAILED)
      << usb::statusName(status);
  if (status != usb::Status::OK) {
    EXPECT_TRUE(devices.empty());
  }
  for (const usb::DeviceInfo& d : devices) EXPECT_FALSE(d.location.empty());
}

TEST(LibusbHost, ADeviceNotAttachedIsNotOpened) {
  usb::LibusbHost host;
  usb::DeviceInfo absent;
  absent.vendorId = 0x1234;
  absent.productId = 0x5678;
  absent.location = "250-9.9:127";
  usb::Status status = usb::Status::OK;
  EXPECT_EQ(host.openDevice(absent, status), nullptr);
  EXPECT_NE(status, usb::Status::OK);
}

}  // namespace
