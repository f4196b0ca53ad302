// The simulated printer (npa-sim's session and encoder) behind a device of
// the scripted USB host: the bytes the program writes are cut into
// requests, and each answer's pieces become the device's next reads.
#pragma once
#include <string>

#include "sim/Description.h"
#include "sim/RequestStream.h"
#include "sim/Session.h"
#include "usb/FakeUSBHost.h"

class SimulatedUsbPrinter {
 public:
  // The description is lent and must outlive the printer; so must the
  // printer the device it is attached to.
  explicit SimulatedUsbPrinter(const npasim::Description& description)
      : session_(description, true) {}

  void attach(usb::FakeUSBDevice& device) {
    device.onWrite = [this](usb::FakeUSBDevice& self, const std::string& bytes) {
      stream_.feed(bytes);
      npasim::Segment segment;
      while (stream_.next(segment)) {
        const npasim::Answer* answer = session_.onSegment(segment);
        if (!answer) continue;
        for (const std::string& piece : answer->chunks)
          self.reads.push_back({usb::Status::OK, piece});
      }
    };
  }

  // What the printer saw: requests, mismatches, bytes after the last
  // request.
  const npasim::SessionLog& finish() {
    npasim::Segment rest;
    if (stream_.rest(rest)) session_.onSegment(rest);
    session_.finish();
    return session_.log();
  }

 private:
  npasim::Session session_;
  npasim::RequestStream stream_;
};
