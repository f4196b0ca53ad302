// The direct USB link: the device named by the URI, its printer interface
// (class 7, subclass 1, protocol 2: bidirectional) and its bulk pipes.
#include "USBConnection.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "Data.h"
#include "Logger.h"

namespace {

constexpr int kPrinterClass = 7;
constexpr int kPrinterSubClass = 1;
constexpr int kBidirectionalProtocol = 2;

std::string lower(std::string text) {
  // The cast to unsigned char is required: std::tolower is undefined for negative values other
  // than EOF, which a plain char above 0x7F can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return lower(a) == lower(b);
}

// An empty text is found in nothing: an empty URI part matches no device.
bool contains(const std::string& text, const std::string& part) {
  return !part.empty() && text.find(part) != std::string::npos;
}

unsigned millis(double seconds) {
  // Written as a negated comparison so that NaN also gives 0, as zero and negative times do.
  if (!(seconds > 0)) return 0;
  double ms = seconds * 1000.0;
  // Converting a double beyond the range of unsigned is undefined, so larger times are capped at
  // the greatest 32-bit value. 0.5 s gives 500.
  return ms > 4294967295.0 ? 4294967295u : static_cast<unsigned>(ms);
}

std::vector<std::string> splitAtSlashes(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t slash = text.find('/', start);
    parts.push_back(text.substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

}  // namespace

// Only the URI is parsed here; the bus is first asked in getVIDPID() or openUSBDeviceInterface().
USBConnection::USBConnection(std::string deviceURI, usb::USBHost& host)
    : sDevURI_(std::move(deviceURI)), host_(host) {
  parseDevURI(sDevURI_);
}

// A link that goes out of scope while open gives its interface back. Inside a destructor the call
// reaches this class's doClose(), not that of a derived class.
USBConnection::~USBConnection() {
  doClose();
}

void USBConnection::parseDevURI(std::string deviceURI) {
  // The parts are emptied first so that a second parse keeps nothing of the former URI. A URI with
  // a byte above 0x7F leaves them all empty, and findNamedDevice() then matches nothing.
  cfSerial_.clear();
  cfMaker_.clear();
  cfModel_.clear();
  cfModelName_.clear();
  for (char c : deviceURI)
    if (static_cast<unsigned char>(c) > 0x7F) return;
  // Blanks are the one escape the URIs of USB printers carry in their
  // names; nothing else is decoded.
  for (size_t at = deviceURI.find("%20"); at != std::string::npos;
       at = deviceURI.find("%20", at + 1))
    deviceURI.replace(at, 3, " ");
  std::vector<std::string> parts = splitAtSlashes(deviceURI);
  if (parts.size() > 2) cfMaker_ = parts[2];
  if (parts.size() < 4) return;
  const std::string& part = parts[3];
  cfModel_ = part.substr(0, part.find('?'));
  cfModelName_ = cfModel_;
  size_t equals = part.find('=');
  if (equals == std::string::npos) return;
  // CUPS adds "&interface=N" behind the serial of a printer whose
  // interface is not the first.
  size_t end = part.find_first_of("=&", equals + 1);
  // The serial ends at the next "=" or "&": "serial=S1&interface=1" gives "S1", "serial=a=b" gives
  // "a".
  cfSerial_ = part.substr(equals + 1, end == std::string::npos ? end : end - equals - 1);
}

// One of three loose tests is enough, with case ignored: the product name holds the model, the
// model holds the product name, or the product name holds the maker. "Model" and "Model Series 5"
// both fit the model "Model Series". Several devices can pass, so findNamedDevice() also asks for
// the serial number.
bool USBConnection::matchesProduct(const std::string& productName) const {
  std::string name = lower(productName);
  return contains(name, lower(cfModel_)) || contains(lower(cfModelName_), name) ||
         contains(name, lower(cfMaker_));
}

// The first device that passes both tests wins, and named is written only then. The two presence
// flags are tested before the texts they stand for are used.
bool USBConnection::findNamedDevice(const std::vector<usb::DeviceInfo>& devices,
                                    usb::DeviceInfo& named) const {
  Logger log("USBConnection", "findNamedDevice");
  for (const usb::DeviceInfo& device : devices) {
    if (!device.hasProductName) continue;
    log.Log("USB Product Name = %s", device.productName.c_str());
    if (!matchesProduct(device.productName) || !device.hasSerialNumber) continue;
    log.Log("USB Serial Number = %s", device.serialNumber.c_str());
    // Without a serial in the URI no device is accepted, not even one that reports an empty serial
    // number.
    if (cfSerial_.empty() || !equalsIgnoringCase(device.serialNumber, cfSerial_)) continue;
    named = device;
    return true;
  }
  return false;
}

int USBConnection::getVIDPID() {
  Logger log("USBConnection", "getVIDPID");
  try {
    // Both identifiers start at 0, so positive values come from an earlier success. doClose()
    // keeps them: on a reopen the product name is not compared again, and the serial test in
    // openUSBDeviceInterface() picks the device.
    if (iVID_ > 0 && iPID_ > 0) {
      log.Log("Alreary found VID and PID. VID = 0x%x, PID = 0x%x", iVID_, iPID_);
      return 0;
    }
    std::vector<usb::DeviceInfo> devices;
    usb::Status listed = host_.listDevices(devices);
    if (listed != usb::Status::OK) {
      log.Log("Get VID PID : Error = %s", usb::statusName(listed));
      return -1;
    }
    usb::DeviceInfo named;
    if (!findNamedDevice(devices, named)) return -1;
    iVID_ = named.vendorId;
    iPID_ = named.productId;
    log.Log("VID = 0x%x, PID = 0x%x", iVID_, iPID_);
    return 0;
  } catch (...) {
    log.Log("Get VID PID : Error = %s", "Exception.....");
    return -1;
  }
}

// The result reports only whether the interfaces could be listed, so a caller must test found as
// well: a device with no fitting interface gives 0 and false. printer is written only when found
// becomes true, and the first fitting interface is taken.
int USBConnection::getPrintInterface(usb::USBDevice& device, usb::InterfaceInfo& printer,
                                     bool& found) {
  Logger log("USBConnection", "getPrintInterface");
  found = false;
  std::vector<usb::InterfaceInfo> all;
  usb::Status status = device.interfaces(all);
  if (status != usb::Status::OK) {
    log.Log("Unable to create a plug-in (%08x)", static_cast<unsigned>(status));
    return static_cast<int>(status);
  }
  for (const usb::InterfaceInfo& interface : all) {
    log.Log("Interface class =%d, subclass =%d protocol =%d", interface.interfaceClass,
            interface.subClass, interface.protocol);
    if (interface.interfaceClass == kPrinterClass && interface.subClass == kPrinterSubClass &&
        interface.protocol == kBidirectionalProtocol) {
      log.Log("Found the Print Interface =%s...", "SUCCESS");
      printer = interface;
      found = true;
      break;
    }
    log.Log("This is not the Print Interface. %s...", "So, Try again");
  }
  return 0;
}

void USBConnection::choosePipes(const std::vector<usb::PipeInfo>& pipes, int& readPipe,
                                int& writePipe) {
  // 0 means "no such pipe", and openUSBDeviceInterface() refuses to open when either stays 0.
  readPipe = 0;
  writePipe = 0;
  for (const usb::PipeInfo& pipe : pipes) {
    // NPA travels on the bulk pipes; an interrupt pipe beside them is not
    // the printer's data channel.
    if (pipe.transferType != usb::TransferType::BULK) continue;
    // A later pipe overwrites an earlier one of its direction: in 1, out 2, in 3 gives read 3 and
    // write 2.
    if (pipe.direction == usb::Direction::IN)
      readPipe = pipe.index;
    else
      writePipe = pipe.index;
  }
}

void USBConnection::traceAndChoosePipes(const usb::InterfaceInfo& printer) {
  Logger log("USBConnection", "traceAndChoosePipes");
  log.Log("Number of Pipe End Points =%d", static_cast<int>(printer.pipes.size()));
  // The low four bits of an endpoint address are its number and the top bit is the direction, so
  // 0x82 is traced as number 2.
  for (const usb::PipeInfo& pipe : printer.pipes)
    log.Log(
        "PipeProperties: EndPoint =%d, Direction =%d, Number =%d, TransferType =%d, "
        "MaxPacketSize =%d, Interval =%d",
        pipe.index, static_cast<int>(pipe.direction), pipe.endpointAddress & 0x0F,
        static_cast<int>(pipe.transferType), pipe.maxPacketSize, pipe.interval);
  choosePipes(printer.pipes, iReadPipe_, iWritePipe_);
  log.Log("Read End point number =%d, Write End point number =%d", iReadPipe_, iWritePipe_);
}

// Lists the bus again and looks for the device by identifiers and serial, so getVIDPID() must have
// succeeded before. The claimed interface stays in a local pointer until its pipes are accepted;
// each earlier return thereby releases it and leaves the link closed.
int USBConnection::openUSBDeviceInterface() {
  Logger log("USBConnection", "openUSBDeviceInterface");
  try {
    // An interface held from an earlier open is given up before the search, and the state is reset
    // so that a failure below cannot leave old pipes or an open flag behind.
    pInterface_.reset();
    bOpen_ = false;
    iReadPipe_ = iWritePipe_ = 0;
    std::vector<usb::DeviceInfo> devices;
    if (host_.listDevices(devices) != usb::Status::OK) return 10;
    for (const usb::DeviceInfo& candidate : devices) {
      // Two printers of one model share the identifiers: the serial
      // number tells them apart.
      if (candidate.vendorId != iVID_ || candidate.productId != iPID_ ||
          !candidate.hasSerialNumber || !equalsIgnoringCase(candidate.serialNumber, cfSerial_))
        continue;
      usb::Status status = usb::Status::OK;
      std::unique_ptr<usb::USBDevice> device(host_.openDevice(candidate, status));
      // The null pointer is the sign of failure here. A device that fits but cannot be opened ends
      // the search with 10.
      if (!device) return 10;
      usb::InterfaceInfo printer;
      bool found = false;
      // A device whose interfaces cannot be read, or that has no bidirectional one, is passed over
      // and the search goes on; 10 follows when no candidate is left.
      if (getPrintInterface(*device, printer, found) != 0 || !found) continue;
      std::unique_ptr<usb::USBInterface> claimed(device->openInterface(printer, status));
      device.reset();
      if (!claimed) {
        log.Log("Open Interface : Error = %s", "FAIL");
        return 10;
      }
      traceAndChoosePipes(printer);
      // The exchange needs both directions. The interface is already claimed at this point, and
      // leaving the scope releases it.
      if (iReadPipe_ == 0 || iWritePipe_ == 0) {
        log.Log("Open Interface : Error = %s", "No bulk pipe pair");
        return 10;
      }
      pInterface_ = std::move(claimed);
      bOpen_ = true;
      log.Log("Open Interface : Error = %s", "SUCCESS");
      return 0;
    }
    return 10;
  } catch (...) {
    log.Log("Open Interface : Error = %s", "Exception.....");
    pInterface_.reset();
    bOpen_ = false;
    return 10;
  }
}

int USBConnection::doOpen() {
  Logger log("USBConnection", "doOpen");
  // Each open starts with the full allowance of empty reads, whatever the last exchange used up.
  emptyReads_ = 0;
  // The two failures stay distinct: -1 when no device fits the URI, 10 when the device is known
  // but its interface did not open.
  if (getVIDPID() != 0) return -1;
  return openUSBDeviceInterface();
}

// May be called at any time, also twice or before an open: without an interface there is nothing
// to release. The flag is cleared behind the try block, so doWrite() and doRead() refuse to work
// even after an exception in here.
int USBConnection::doClose() {
  Logger log("USBConnection", "doClose");
  try {
    if (pInterface_) {
      if (bOpen_) {
        log.Log("Closing Connection =%s", "TRUE");
        pInterface_->close();
      }
      log.Log("Releasing Interface =%s", "TRUE");
      pInterface_.reset();
    }
  } catch (...) {
    log.Log("Close Connection : Error = %s", "Exception.....");
  }
  bOpen_ = false;
  return -1;
}

int USBConnection::doWrite(Data* request) {
  Logger log("USBConnection", "doWrite");
  try {
    if (!bOpen_ || !pInterface_) {
      log.Log("Write Data Error = %s", "No open interface");
      return -1;
    }
    if (!request || request->size() <= 0 || !request->get()) return -1;
    log.LogData(request->get(), request->size());
    const size_t size = static_cast<size_t>(request->size());
    size_t written = 0;
    // A printer that stops taking data must not hold the program: the
    // write is bounded by the connection's time-out.
    usb::Status status =
        pInterface_->writePipe(iWritePipe_, request->get(), size, millis(timeoutVal), written);
    // OK alone is not success: a transfer that took fewer bytes than the request counts as failed,
    // and the rest is not sent.
    if (status == usb::Status::OK && written == size) {
      log.Log("Write Data Error = %s", "SUCCESS");
      return 0;
    }
    // The stall is cleared so that the pipe can take a later write. This request is not repeated;
    // the caller gets -1 and decides.
    if (status == usb::Status::STALL) {
      log.Log("Write Data Error = %s", "kIOUSBPipeStalled");
      pInterface_->clearPipeStall(iWritePipe_);
      return -1;
    }
    log.Log("Write Data Error = %s", "FAIL");
    return -1;
  } catch (...) {
    log.Log("Write Call : Error = %s", "Exception.....");
    return -1;
  }
}

// With a time-out of 5 s a read may last 5000 ms until one has succeeded, and 500 ms from then on.
unsigned USBConnection::completionTimeoutMs() const {
  return millis(bReadDone_ ? timeoutVal / 10.0 : timeoutVal);
}

int USBConnection::doRead(Data& response) {
  Logger log("USBConnection", "doRead");
  try {
    if (!bOpen_ || !pInterface_) {
      log.Log("Read Data Error = %s", "No open interface");
      return -1;
    }
    unsigned char buffer[kReadSize];
    std::memset(buffer, 0, sizeof buffer);
    size_t got = 0;
    // Two limits apply: 200 ms without data ends a silent read early, and the completion time-out
    // bounds a read during which data keeps coming.
    usb::Status status = pInterface_->readPipe(iReadPipe_, buffer, sizeof buffer, kNoDataTimeoutMs,
                                               completionTimeoutMs(), got);
    if (status == usb::Status::STALL) {
      log.Log("Read Data Error = %s", "kIOUSBPipeStalled");
      pInterface_->clearPipeStall(iReadPipe_);
      // Its own value lets the caller tell a pipe that was just cleared from the other failures,
      // which give -1.
      return STALLED;
    }
    if (status == usb::Status::TIMEOUT) {
      log.Log("Read Data Error = %s", "kIOUSBTransactionTimeout");
      return -1;
    }
    if (status != usb::Status::OK) {
      log.Log("Read Data Error = %s", "FAIL");
      return -1;
    }
    // Set before the size is looked at, so an empty read also shortens the completion time-out of
    // the reads after it.
    bReadDone_ = true;
    if (got == 0) {
      // With a limit of 4, the first four empty reads in a row give 0 and the fifth gives -1.
      if (++emptyReads_ > kMaxEmptyReads) {
        log.Log("Read Data Error = %s", "Too many empty reads");
        return -1;
      }
      return 0;
    }
    // Only an unbroken run counts: one read with data restores the full allowance.
    emptyReads_ = 0;
    // The count comes from the host's read; the cap keeps the copy inside the buffer whatever it
    // reports.
    if (got > sizeof buffer) got = sizeof buffer;
    response.assign(buffer, static_cast<int>(got));
    log.Log("Read Data Size = %d", static_cast<int>(got));
    return 0;
  } catch (...) {
    log.Log("Read Call : Error = %s", "Exception.....");
    return -1;
  }
}
