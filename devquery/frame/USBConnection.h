// The link to a USB printer when the program runs standalone: no CUPS
// backend is in between, so the printer named by the device URI
// (usb://maker/model?serial=serial) is found on the bus and its
// bidirectional printer interface is claimed for the exchange.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Connection.h"
#include "usb/USBHost.h"

class USBConnection : public Connection {
 public:
  // The host is lent and must outlive the connection.
  explicit USBConnection(std::string deviceURI, usb::USBHost& host = usb::systemUSBHost());
  ~USBConnection() override;

  // 0 when the printer interface is open, -1 when no attached device
  // matches the URI, 10 when the matching device's interface cannot be
  // opened.
  int doOpen() override;
  // Releases the interface; -1 in every case.
  int doClose() override;
  // 0 when the whole request went out; -1 otherwise, also with no open
  // interface.
  int doWrite(Data* request) override;
  // One read of at most 512 bytes: 0 (the response untouched when the
  // device sent none), STALLED after a stalled pipe was cleared, -1 on a
  // time-out, any other failure, with no open interface, or after more
  // than kMaxEmptyReads empty reads in a row.
  int doRead(Data& response) override;

  // Fills maker, model and serial from the URI.
  void parseDevURI(std::string deviceURI);
  // 0 when the vendor and product identifiers are known, -1 when no
  // attached device matches.
  int getVIDPID();
  // 0 when the printer interface is open, 10 otherwise.
  int openUSBDeviceInterface();
  // The host's status of examining the device's interfaces (0 when they
  // could be examined); found tells whether printer holds the
  // bidirectional printer interface.
  int getPrintInterface(usb::USBDevice& device, usb::InterfaceInfo& printer, bool& found);

  // The read and write pipes of an interface: the last bulk pipe of each
  // direction; 0 where there is none.
  static void choosePipes(const std::vector<usb::PipeInfo>& pipes, int& readPipe, int& writePipe);

  const std::string& getMaker() const { return cfMaker_; }
  const std::string& getModel() const { return cfModel_; }
  const std::string& getSerial() const { return cfSerial_; }
  int getVID() const { return iVID_; }
  int getPID() const { return iPID_; }
  bool isOpen() const { return bOpen_; }

  static constexpr int kReadSize = 512;
  static constexpr unsigned kNoDataTimeoutMs = 200;
  // Empty reads that still count as reads; the next one ends the answer,
  // so a device that keeps sending zero-length packets cannot keep the
  // exchange going.
  static constexpr int kMaxEmptyReads = 4;
  static constexpr int STALLED = static_cast<int>(usb::Status::STALL);

 private:
  bool matchesProduct(const std::string& productName) const;
  // The attached device that the URI names, with the identifiers found.
  bool findNamedDevice(const std::vector<usb::DeviceInfo>& devices, usb::DeviceInfo& named) const;
  void traceAndChoosePipes(const usb::InterfaceInfo& printer);
  unsigned completionTimeoutMs() const;

  std::string sDevURI_;
  int iVID_ = 0;
  int iPID_ = 0;
  std::string cfSerial_;
  std::string cfMaker_;
  std::string cfModel_;
  std::string cfModelName_;
  std::unique_ptr<usb::USBInterface> pInterface_;
  bool bOpen_ = false;
  int iWritePipe_ = 0;
  int iReadPipe_ = 0;
  bool bReadDone_ = false;
  int emptyReads_ = 0;
  usb::USBHost& host_;
};
