// The direct USB link over the scripted USB host: which device and which
// interface a URI opens, the pipes it uses, the time-outs of its transfers
// and what it does when the device stalls, stays silent or sends nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Data.h"
#include "NPAProtocol.h"
#include "NPAResp.h"
#include "USBConnection.h"
#include "usb/FakeUSBHost.h"

using usb::FakeUSBDevice;
using usb::FakeUSBHost;
using usb::Status;
using usb::TransferType;

namespace {

// Parses to maker "Maker", model "Model Series" and serial "ABC123"; the devices of the tests
// below are built to fit it or to miss it in one point.
const char* const kUri = "usb://Maker/Model%20Series?serial=ABC123";

// A device with a single printer interface. The default identifiers are the same for each call, so
// two of them are twins that only serial number and location tell apart.
FakeUSBDevice printer(const std::string& product, const std::string& serial,
                      const std::string& location, int vendor = 0x1A2B, int productId = 0x0901) {
  FakeUSBDevice d;
  d.info = FakeUSBHost::device(vendor, productId, product, serial, location);
  d.interfaces = {FakeUSBHost::printerInterface()};
  return d;
}

// A response that was never filled may have no buffer, and a std::string must not be built from a
// null pointer.
std::string text(const Data& data) {
  return data.get() ? std::string(reinterpret_cast<const char*>(data.get()),
                                  static_cast<size_t>(data.size()))
                    : std::string();
}

// The length is taken from the string, so zero bytes inside a request are kept.
Data bytes(const std::string& s) {
  return Data(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
}

TEST(USBConnectionUri, ParsesMakerModelAndSerial) {
  const struct {
    const char* uri;
    const char* maker;
    const char* model;
    const char* serial;
  } cases[] = {
      {"usb://Maker/Model%20Series?serial=ABC123", "Maker", "Model Series", "ABC123"},
      {"usb://Maker/Model%20Series%20?serial=AB%20C", "Maker", "Model Series ", "AB C"},
      {"usb://Maker/Model%2520X?serial=1", "Maker", "Model%2520X", "1"},
      {"usb://Maker/Model%41?serial=1", "Maker", "Model%41", "1"},
      {"usb://VELDORA/T9?serial=S1&interface=1", "VELDORA", "T9", "S1"},
      {"usb://M/X?serial=a=b", "M", "X", "a"},
      {"usb://M/X?serial=", "M", "X", ""},
      {"usb://M/X/extra?serial=1", "M", "X", ""},
      {"usb://VELDORA/T9", "VELDORA", "T9", ""},
      {"usb://VELDORA", "VELDORA", "", ""},
      {"usb:", "", "", ""},
      {"usb://M\xC3\xA4ker/T9?serial=1", "", "", ""},
  };
  FakeUSBHost host;
  for (const auto& c : cases) {
    USBConnection link(c.uri, host);
    EXPECT_EQ(link.getMaker(), c.maker) << c.uri;
    EXPECT_EQ(link.getModel(), c.model) << c.uri;
    EXPECT_EQ(link.getSerial(), c.serial) << c.uri;
  }
}

TEST(USBConnectionMatch, ProductNameAndSerialPickTheDevice) {
  // Null and "" are different cases: null clears the presence flag, while "" is a text that is
  // present but empty.
  struct Device {
    const char* product;  // null: the device has no product name
    const char* serial;   // null: the device has no serial number
    int vendor;
  };
  // Each row is one bus and the vendor identifier that must be found. The devices of a row carry
  // different vendor numbers, so the number shows which one was picked.
  const struct {
    const char* what;
    const char* uri;
    std::vector<Device> devices;
    int vendor;  // 0: none matches
  } cases[] = {
      {"model holds the product name, serial in another case", kUri, {{"Model", "abc123", 1}}, 1},
      {"product name holds the model", kUri, {{"MODEL SERIES 5", "ABC123", 2}}, 2},
      {"product name holds the maker", kUri, {{"maker printer", "ABC123", 3}}, 3},
      {"other product", kUri, {{"Other", "ABC123", 4}}, 0},
      {"other serial", kUri, {{"Model", "ABC124", 5}}, 0},
      {"no serial number", kUri, {{"Model", nullptr, 6}}, 0},
      {"no product name", kUri, {{nullptr, "ABC123", 7}}, 0},
      {"empty product name", kUri, {{"", "ABC123", 8}}, 0},
      {"the first that matches",
       kUri,
       {{"Other", "ABC123", 9}, {"Model", "ABC123", 10}, {"Model Series", "ABC123", 11}},
       10},
      {"URI without serial", "usb://Maker/Model", {{"Model", "", 12}}, 0},
      {"URI without model", "usb://Maker", {{"Model", "ABC123", 13}}, 0},
  };
  for (const auto& c : cases) {
    FakeUSBHost host;
    int location = 0;
    for (const Device& d : c.devices) {
      FakeUSBDevice device = printer(d.product ? d.product : "", d.serial ? d.serial : "",
                                     "1-" + std::to_string(++location), d.vendor);
      // printer() is given "" for a missing text, so the flags must be set here to make the text
      // truly absent.
      device.info.hasProductName = d.product != nullptr;
      device.info.hasSerialNumber = d.serial != nullptr;
      host.devices.push_back(device);
    }
    USBConnection link(c.uri, host);
    EXPECT_EQ(link.getVIDPID(), c.vendor ? 0 : -1) << c.what;
    // 0 works as "none matches" because the identifier keeps its starting value when the search
    // fails.
    EXPECT_EQ(link.getVID(), c.vendor) << c.what;
    if (!c.vendor) {
      EXPECT_EQ(link.doOpen(), -1) << c.what;
    }
    // Looking for the device only lists the bus. In the rows without a match doOpen() ran as well,
    // and it must give up before it opens anything.
    EXPECT_TRUE(host.opened.empty()) << c.what;
  }
}

TEST(USBConnectionPipes, LastBulkPipeOfEachDirection) {
  // The three helpers give a pipe the same index and endpoint number; 0x80 is the direction bit of
  // an input endpoint, so in(2) has the address 0x82.
  const auto out = [](int i) { return FakeUSBHost::pipe(i, i, TransferType::BULK); };
  const auto in = [](int i) { return FakeUSBHost::pipe(i, 0x80 | i, TransferType::BULK); };
  const auto irq = [](int i) { return FakeUSBHost::pipe(i, 0x80 | i, TransferType::INTERRUPT); };
  const struct {
    const char* what;
    std::vector<usb::PipeInfo> pipes;
    int read, write;
  } cases[] = {
      {"out then in", {out(1), in(2)}, 2, 1},
      {"two input pipes: the higher index reads", {in(1), out(2), in(3)}, 3, 2},
      {"two output pipes: the higher index writes", {out(1), out(2), in(3)}, 3, 2},
      {"an interrupt pipe is not read", {out(1), in(2), irq(3)}, 2, 1},
      {"no input pipe", {out(1), irq(2)}, 0, 1},
      {"no pipes", {}, 0, 0},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that a 0 in the result was written by the function and not left over.
    int read = -1, write = -1;
    USBConnection::choosePipes(c.pipes, read, write);
    EXPECT_EQ(read, c.read) << c.what;
    EXPECT_EQ(write, c.write) << c.what;
  }
}

// Each test gets a new host. As a member of the fixture it outlives the link that a test body
// creates, which the link's borrowed reference requires.
class USBConnectionTest : public ::testing::Test {
 protected:
  // at() throws for a missing device, so a wrong index fails the test instead of reading past the
  // list.
  FakeUSBDevice& device(size_t i = 0) { return host.devices.at(i); }
  std::vector<std::string> events(size_t i = 0) { return device(i).events; }

  FakeUSBHost host;
};

TEST_F(USBConnectionTest, ClaimsTheBidirectionalInterfaceWithTheKernelDriverDetached) {
  FakeUSBDevice d = printer("Model Series", "ABC123", "1-1");
  // The two decoys miss in one number each: this one has the right class but protocol 1, the next
  // one has another class.
  usb::InterfaceInfo unidirectional = FakeUSBHost::printerInterface(0, 0);
  unidirectional.protocol = 1;
  usb::InterfaceInfo storage = FakeUSBHost::printerInterface(1, 0);
  storage.interfaceClass = 8;
  // The fitting interface comes last, as alternate setting 1 of interface 0, so the search has to
  // pass both decoys and the setting has to be selected.
  d.interfaces = {storage, unidirectional, FakeUSBHost::printerInterface(0, 1)};
  host.devices.push_back(d);
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  EXPECT_TRUE(link.isOpen());
  EXPECT_FALSE(device().kernelDriverBound);
  // The order matters: the kernel driver has to let go before the interface can be claimed, and
  // the alternate setting is chosen on the claimed interface.
  EXPECT_EQ(events(), (std::vector<std::string>{"open", "detach 0", "claim 0", "alt 0 1"}));
  // -1 is the regular result of closing; what counts is the state checked below, with the claim
  // gone and the kernel driver bound again.
  EXPECT_EQ(link.doClose(), -1);
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(device().kernelDriverBound);
  EXPECT_EQ(device().claimed, 0);
  EXPECT_EQ(events().back(), "attach 0");
}

TEST_F(USBConnectionTest, TwoPrintersOfOneModelTheSerialDecides) {
  host.devices.push_back(printer("Model Series", "XYZ999", "1-1"));
  host.devices.push_back(printer("Model Series", "abc123", "1-2"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"1-2"}));
  // The twin with the other serial is turned down from the listing alone: it is not even opened.
  EXPECT_TRUE(events(0).empty());
  EXPECT_EQ(device(1).claimed, 1);
}

TEST_F(USBConnectionTest, WithoutAMatchNothingIsOpened) {
  host.devices.push_back(printer("Model Series", "XYZ999", "1-1"));
  host.devices.push_back(printer("Other", "ABC123", "1-2"));
  USBConnection link(kUri, host);
  EXPECT_EQ(link.doOpen(), -1);
  EXPECT_TRUE(host.opened.empty());
  EXPECT_TRUE(events(0).empty());
  EXPECT_TRUE(events(1).empty());
}

// The second open finds the identifiers already known, so the failure comes from
// openUSBDeviceInterface() as 10 and not as -1. The twin shares both identifiers, and its serial
// alone keeps it from being used.
TEST_F(USBConnectionTest, APrinterGoneSinceItWasFoundIsNotReplacedByItsTwin) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  host.devices.push_back(printer("Model Series", "OTHER", "1-2"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  link.doClose();
  host.devices.erase(host.devices.begin());
  EXPECT_EQ(link.doOpen(), 10);
  EXPECT_EQ(host.opened, (std::vector<std::string>{"1-1"}));
  // After the erase, index 0 is the twin, and it must be untouched.
  EXPECT_TRUE(events(0).empty());
}

TEST_F(USBConnectionTest, ASecondOpenKeepsTheIdentifiersFound) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  link.doClose();
  // "Renamed" fits neither model nor maker, so a new search by name would fail. The second open
  // succeeds because the identifiers of the first are reused and the serial still fits.
  device().info.productName = "Renamed";
  EXPECT_EQ(link.doOpen(), 0);
  EXPECT_EQ(host.opened.size(), 2u);
}

TEST_F(USBConnectionTest, InterfaceThatCannotBeOpenedGives10) {
  // Each row breaks one step of the open, and its events show how far the open came and what was
  // undone. The lambdas capture nothing, so they convert to the plain function pointer.
  const struct {
    const char* what;
    void (*spoil)(FakeUSBDevice&);
    std::vector<std::string> events;
  } cases[] = {
      {"no printer interface", [](FakeUSBDevice& d) { d.interfaces[0].protocol = 1; }, {"open"}},
      {"interfaces unreadable",
       [](FakeUSBDevice& d) { d.interfacesStatus = Status::FAILED; },
       {"open"}},
      {"device cannot be opened", [](FakeUSBDevice& d) { d.openStatus = Status::FAILED; }, {}},
      {"claim refused",
       [](FakeUSBDevice& d) { d.claimStatus = Status::FAILED; },
       {"open", "detach 0", "attach 0"}},
      {"no bulk input pipe",
       [](FakeUSBDevice& d) { d.interfaces[0].pipes.pop_back(); },
       {"open", "detach 0", "claim 0", "release 0", "attach 0"}},
  };
  for (const auto& c : cases) {
    // Each row needs an undamaged device, so it gets its own host in place of the fixture's.
    FakeUSBHost fresh;
    fresh.devices.push_back(printer("Model Series", "ABC123", "1-1"));
    c.spoil(fresh.devices[0]);
    USBConnection link(kUri, fresh);
    EXPECT_EQ(link.doOpen(), 10) << c.what;
    EXPECT_FALSE(link.isOpen()) << c.what;
    EXPECT_EQ(fresh.devices[0].events, c.events) << c.what;
    EXPECT_EQ(fresh.devices[0].claimed, 0) << c.what;
    // Whatever step failed, the device must end as it began: nothing claimed and the kernel driver
    // bound. A refused claim has to attach the driver again, and a missing input pipe shows only
    // after the claim, so that row releases too.
    EXPECT_TRUE(fresh.devices[0].kernelDriverBound) << c.what;
  }
}

TEST_F(USBConnectionTest, WriteWithNoOpenInterfaceFails) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  // The length 6 is given because the bytes include a zero, at which a string built from the bare
  // literal would end.
  Data request = bytes(std::string("\xA5\x00\x03\x50\x01\x04", 6));
  EXPECT_EQ(link.doWrite(&request), -1);
  ASSERT_EQ(link.doOpen(), 0);
  // The same refusal is checked in both closed states, before the first open and after a close,
  // and no byte may reach the device.
  link.doClose();
  EXPECT_EQ(link.doWrite(&request), -1);
  Data response;
  EXPECT_EQ(link.doRead(response), -1);
  EXPECT_TRUE(device().written.empty());
}

TEST_F(USBConnectionTest, WritesGoToTheOutputPipeWithinTheTimeout) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  Data request = bytes(std::string("\xA5\x00\x03\x50\x01\x04", 6));
  EXPECT_EQ(link.doWrite(&request), 0);
  EXPECT_EQ(device().written, text(request));
  // Pipe 1, 6 bytes, 5000 ms: the output pipe, the whole request and the connection's time-out of
  // 5 s.
  EXPECT_EQ(events().back(), "write 1 6 5000");
  // A stall adds a clear of the output pipe after the write. A time-out does not, so the write
  // itself is the last event again.
  device().writeResults = {Status::STALL, Status::TIMEOUT};
  EXPECT_EQ(link.doWrite(&request), -1);
  EXPECT_EQ(events().back(), "clear 1");
  EXPECT_EQ(link.doWrite(&request), -1);
  EXPECT_EQ(events().back(), "write 1 6 5000");
}

TEST_F(USBConnectionTest, ReadsComeFromTheInputPipeInPiecesOf512) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  // One transfer of 700 bytes is larger than the read buffer: the first read takes 512, the second
  // the remaining 188, and the third finds nothing and fails without touching its response.
  device().reads = {{Status::OK, std::string(700, 'x')}};
  Data first, second, third;
  EXPECT_EQ(link.doRead(first), 0);
  EXPECT_EQ(events().back(), "read 2 200");
  EXPECT_EQ(first.size(), 512);
  EXPECT_EQ(link.doRead(second), 0);
  EXPECT_EQ(second.size(), 188);
  EXPECT_EQ(link.doRead(third), -1);
  EXPECT_EQ(third.size(), 0);
}

double millisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A silent printer costs the no-data time-out of 200 ms a read, not the
// completion time-out of 5 s.
TEST_F(USBConnectionTest, SilentPrinterCostsTheNoDataTimeOut) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  Data response;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link.doRead(response), -1);
  double elapsed = millisSince(start);
  // The lower bound lies a little under the 200 ms to allow for timer tolerance; the upper one
  // leaves room for a slow machine and is still far below 5 s.
  EXPECT_GE(elapsed, 190.0);
  EXPECT_LT(elapsed, 1500.0);
  EXPECT_EQ(response.size(), 0);
}

// Once data flows, a pause of the no-data time-out ends the read with what
// came; the rest is the next read's.
TEST_F(USBConnectionTest, APauseAfterTheFirstBytesEndsTheRead) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  // The first bytes come after 50 ms and their transfer stays open, so the read ends about 200 ms
  // later, near 250 ms. The second piece comes after a longer pause and must not be joined to the
  // first.
  device().reads = {{Status::OK, std::string(100, 'a'), 50, false},
                    {Status::OK, std::string(100, 'b'), 400, true}};
  Data first, second;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link.doRead(first), 0);
  double elapsed = millisSince(start);
  EXPECT_EQ(text(first), std::string(100, 'a'));
  EXPECT_GE(elapsed, 240.0);
  EXPECT_LT(elapsed, 1500.0);
  EXPECT_EQ(link.doRead(second), 0);
  EXPECT_EQ(text(second), std::string(100, 'b'));
}

// A printer that keeps sending whole packets never ends a transfer; the
// completion time-out (a tenth of the connection's once a read succeeded)
// ends the read across the transfers.
TEST_F(USBConnectionTest, DataThatKeepsComingIsCutAtTheCompletionTimeOut) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  // An empty read counts as the first answer too.
  device().reads = {{Status::OK, ""}};
  // The gaps of 150 ms are shorter than the no-data time-out, so that limit never ends the read.
  // All twelve packets would take 1800 ms, while the completion time-out is 500 ms after the empty
  // read.
  for (int i = 0; i < 12; ++i)
    device().reads.push_back({Status::OK, std::string(64, 'p'), 150, false});
  Data first = bytes("kept"), second;
  EXPECT_EQ(link.doRead(first), 0);
  // An empty read is a success that leaves the caller's data alone, so "kept" is still there.
  EXPECT_EQ(text(first), "kept");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(link.doRead(second), 0);
  double elapsed = millisSince(start);
  EXPECT_GE(elapsed, 490.0);
  EXPECT_LT(elapsed, 2000.0);
  EXPECT_GE(second.size(), 64);
  // Packets at 150, 300 and 450 ms fit into 500 ms, which makes at most 3 * 64 = 192 bytes. The
  // lower bound asks for just one packet, so a slow machine does not fail the test.
  EXPECT_LE(second.size(), 192);
  EXPECT_EQ(second.size() % 64, 0);
}

TEST_F(USBConnectionTest, StalledReadIsClearedAndReported) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  // A stall, another failure and good data in turn: only the stall gives STALLED and a clear of
  // pipe 2, and neither failure closes the link, so the third read still works.
  device().reads = {{Status::STALL, ""}, {Status::FAILED, ""}, {Status::OK, "ok"}};
  Data response;
  EXPECT_EQ(link.doRead(response), USBConnection::STALLED);
  EXPECT_EQ(events().back(), "clear 2");
  EXPECT_EQ(link.doRead(response), -1);
  EXPECT_EQ(link.doRead(response), 0);
  EXPECT_EQ(text(response), "ok");
}

TEST_F(USBConnectionTest, ZeroLengthReadsAreBounded) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  USBConnection link(kUri, host);
  ASSERT_EQ(link.doOpen(), 0);
  // 100 empty answers are far more than the limit, so the final -1 must come from the counter and
  // not from a device that ran out of answers.
  device().reads.assign(100, usb::FakeRead{Status::OK, ""});
  Data response = bytes("kept");
  for (int i = 0; i < USBConnection::kMaxEmptyReads; ++i) {
    EXPECT_EQ(link.doRead(response), 0) << i;
    EXPECT_EQ(text(response), "kept");
  }
  EXPECT_EQ(link.doRead(response), -1);
}

TEST_F(USBConnectionTest, AnEndlessRunOfEmptyReadsEndsTheNpaExchange) {
  FakeUSBDevice d = printer("Model Series", "ABC123", "1-1");
  // The empty answers are queued when the request is written, so they are there as soon as the
  // exchange starts to read.
  d.onWrite = [](FakeUSBDevice& self, const std::string&) {
    self.reads.assign(10000, usb::FakeRead{Status::OK, ""});
  };
  host.devices.push_back(d);
  NPAProtocol protocol(new USBConnection(kUri, host));
  protocol.assignResponseBuilder(new NPAResp());
  // As in the other requests the length is passed along, because the text has zero bytes inside
  // and at its end.
  Data request = bytes(std::string("\xA5\x00\x07\x50\xE0\x21\x01\x00\x00\x00", 10));
  request.setHeaderSize(5);
  request.setErrorCheckingByte(4);
  Data answer;
  EXPECT_EQ(protocol.doRequest(&request, answer), -1);
  int reads = 0;
  // Searching backwards from position 0 can only match at the start, so this counts the events
  // that begin with "read ".
  for (const std::string& e : events()) reads += e.rfind("read ", 0) == 0;
  // Four empty reads are accepted and the fifth ends the exchange, so 5 of the 10000 queued
  // answers are used.
  EXPECT_EQ(reads, USBConnection::kMaxEmptyReads + 1);
  // The failed exchange must also give the interface back, and this is checked while the protocol
  // object still exists.
  EXPECT_EQ(device().claimed, 0);
}

TEST_F(USBConnectionTest, DestructionReleasesTheInterface) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  {
    // The inner scope ends the link's life before the last checks; doClose() is not called here,
    // so the release must come from the destructor.
    USBConnection link(kUri, host);
    ASSERT_EQ(link.doOpen(), 0);
    EXPECT_EQ(device().claimed, 1);
  }
  EXPECT_EQ(device().claimed, 0);
  EXPECT_TRUE(device().kernelDriverBound);
}

TEST_F(USBConnectionTest, UnreachableHostMatchesNothing) {
  host.devices.push_back(printer("Model Series", "ABC123", "1-1"));
  // The device would fit the URI, so only the failed listing can be the cause. It counts as "no
  // match" and gives -1, because it already fails in getVIDPID(), before the interface is tried.
  host.listStatus = Status::FAILED;
  USBConnection link(kUri, host);
  EXPECT_EQ(link.doOpen(), -1);
  EXPECT_TRUE(host.opened.empty());
}

}  // namespace
