// The link to a USB printer when the program runs as a CUPS command filter:
// the CUPS backend owns the device, forwards what the filter writes on
// standard output and hands the printer's answers back on the back channel
// (fd 3).
#pragma once
#include "Connection.h"

class CupsBackendConnection : public Connection {
 public:
  CupsBackendConnection() = default;
  ~CupsBackendConnection() override;

  // The backend owns the device: both do nothing.
  int doOpen() override;
  int doClose() override;
  // 0 when every byte went out, or a short write was drained; -1 otherwise.
  int doWrite(Data* request) override;
  // One back-channel read of 1 to 512 bytes: 0, or -1 when nothing came
  // within two tries. The first answer lowers the time-out to 0.2 seconds.
  int doRead(Data& response) override;

  static constexpr int kReadSize = 512;
  static constexpr double kLaterReadTimeout = 0.2;

 private:
  // Waits for the back channel itself: libcups's own wait blocks past its
  // time-out on a silent channel.
  long readOnce(unsigned char* buffer);
};
