// The NPA exchange: what goes out, how answer reads become stored packets,
// and the results a request ends with.
#include <gtest/gtest.h>

#include "NPAFrame.h"
#include "NPAProtocol.h"
#include "NPAResp.h"
#include "NPATestAnswers.h"
#include "ScriptedConnection.h"

using namespace npatest;

namespace {

// Drives NPAProtocol against a scripted connection that records writes and replays the reads each
// test lays out. The fixture's request helper sends one request with a given echo index and
// returns the result and, if wanted, the joined answer. A parameterized suite covers how reads are
// cut into packets and joined; the single tests cover write and open failures, silence, failure
// flags, state left from an earlier exchange and the bounds on endless answers.
const std::string kRdc = bytes({0xA5, 0x00, 0x07, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x00});
// Sent with echo index 0, where the echoed byte is 0xA5 itself; kRdc goes with index 4, where it
// holds 0xE0.
const std::string kRoc = bytes({0xA5, 0x00, 0x03, 0x50, 0x01, 0x04});

class NPAProtocolTest : public ::testing::Test {
 protected:
  NPAProtocolTest() : link(new ScriptedConnection()), protocol(link) {
    link->setProtocol(&protocol);
    protocol.assignResponseBuilder(new NPAResp());
  }
  int request(const std::string& bytes, int echoIndex, std::string* answer = nullptr) {
    Data req = toData(bytes);
    req.setHeaderSize(5);
    req.setErrorCheckingByte(echoIndex);
    Data out;
    int result = protocol.doRequest(&req, out);
    // Copied out whatever the result, so it means something only when the result is 0.
    if (answer) *answer = toString(out);
    return result;
  }
  // Declared before protocol because members are built in this order and protocol's constructor
  // takes this pointer.
  ScriptedConnection* link;  // owned by the protocol
  NPAProtocol protocol;
};

TEST_F(NPAProtocolTest, SendsModePacketThenRequest) {
  link->reads = {packet(0x00, 0xE0, "xy")};
  request(kRdc, 4);
  ASSERT_EQ(link->writes.size(), 2u);
  EXPECT_EQ(link->writes[0], bytes({0xA5, 0x00, 0x10, 0x80, 0xA4, 0x5B, 0xA4, 0x5B, 0x10, 0xEF,
                                    0xA4, 0x5B, 0x11, 0xEE, 0x00, 0xFF, 0x13, 0xEC, 0x2E}));
  EXPECT_EQ(link->writes[1], kRdc);
  EXPECT_EQ(link->opens, 1);
  EXPECT_EQ(link->closes, 1);
}

TEST_F(NPAProtocolTest, ReportsItselfAsNpaOnPortZero) {
  EXPECT_EQ(protocol.getProtocolType(), NPA_PROTOCOL);
  EXPECT_EQ(protocol.getProtocolPort(), 0);
}

// Reads as the device sends them, and the joined answer they make.
struct ReadCase {
  const char* name;
  std::vector<std::string> reads;
  int echoIndex;
  int result;
  std::string answer;
  int readsLeft;  // scripted reads the protocol did not need
};

// gtest calls this to print a failing case by its name.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class NPAProtocolReads : public NPAProtocolTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(NPAProtocolReads, JoinsWhatTheDeviceSent) {
  const ReadCase& c = GetParam();
  for (const std::string& r : c.reads) link->reads.push_back(r);
  // One read more than needed is scripted on purpose: it must still be there at the end, which
  // shows that reading stops at the last packet.
  link->reads.push_back(packet(0x00, 0xE0, "unused"));
  std::string answer;
  EXPECT_EQ(request(c.echoIndex == 0 ? kRoc : kRdc, c.echoIndex, &answer), c.result);
  if (c.result == 0) {
    EXPECT_EQ(answer, c.answer);
  }
  // The 1 is the unused packet added above.
  EXPECT_EQ(static_cast<int>(link->reads.size()), c.readsLeft + 1);
}

// 695 payload bytes and a 5-byte header, so a first read of 512 bytes leaves 188 for the second.
const std::string kBig = packet(0x00, 0xE0, std::string(695, 'b'));  // 700 bytes

// Joined answers keep the first packet's header, so a run that began with flag 0x20 still shows
// 0x20, with the payloads put together. In HeaderSplitAcrossReads the first read is too short even
// for the length field. In NextPacketStartsInTheSameRead the second packet's first 4 bytes lack
// the echoed byte at index 4, so both packets wait in pending. In FalseStartByteBeforeThePacket
// the first A5 is kept as undecided, then dropped when the second read puts another A5, not E0, at
// index 4.
INSTANTIATE_TEST_SUITE_P(
    Answers, NPAProtocolReads,
    ::testing::Values(
        ReadCase{"OnePacketOneRead", {packet(0x00, 0xE0, "ab")}, 4, 0, packet(0x00, 0xE0, "ab"), 0},
        ReadCase{"ThreePacketsThreeReads",
                 {packet(0x20, 0xE0, "a"), packet(0x20, 0xE0, "b"), packet(0x00, 0xE0, "c")},
                 4,
                 0,
                 packet(0x20, 0xE0, "abc"),
                 0},
        ReadCase{"ForeignBytesBeforeThePacket",
                 {bytes({0x01, 0x02}) + packet(0x00, 0xE0, "ab")},
                 4,
                 0,
                 packet(0x00, 0xE0, "ab"),
                 0},
        ReadCase{"PacketOfAnotherCommandIsSkipped",
                 {packet(0x00, 0x01, "zz"), packet(0x00, 0xE0, "ab")},
                 4,
                 0,
                 packet(0x00, 0xE0, "ab"),
                 0},
        ReadCase{
            "RocTakesAnyPacket", {packet(0x00, 0x77, "ok")}, 0, 0, packet(0x00, 0x77, "ok"), 0},
        ReadCase{"PacketLongerThanOneRead", {kBig.substr(0, 512), kBig.substr(512)}, 4, 0, kBig, 0},
        ReadCase{"HeaderSplitAcrossReads",
                 {kBig.substr(0, 2), kBig.substr(2, 300), kBig.substr(302)},
                 4,
                 0,
                 kBig,
                 0},
        ReadCase{"NextPacketStartsInTheSameRead",
                 {packet(0x20, 0xE0, "a") + packet(0x00, 0xE0, "bcd").substr(0, 4),
                  packet(0x00, 0xE0, "bcd").substr(4)},
                 4,
                 0,
                 packet(0x20, 0xE0, "abcd"),
                 0},
        ReadCase{"TwoPacketsInOneRead",
                 {packet(0x20, 0xE0, "a") + packet(0x00, 0xE0, "b")},
                 4,
                 0,
                 packet(0x20, 0xE0, "ab"),
                 0},
        ReadCase{"FalseStartByteBeforeThePacket",
                 {bytes({0xA5, 0x00}), bytes({0x07, 0x01}) + packet(0x00, 0xE0, "ab")},
                 4,
                 0,
                 packet(0x00, 0xE0, "ab"),
                 0}),
    CaseName());

TEST_F(NPAProtocolTest, FailureFlagEndsTheExchangeEvenWithMoreFlag) {
  // 0xA0 is 0x80 with 0x20: a device that reports failure and promises more must not be read any
  // further.
  for (int flags : {0x80, 0xA0}) {
    link->reads = {packet(flags, 0xE0, "x"), packet(0x00, 0xE0, "y")};
    EXPECT_EQ(request(kRdc, 4), COMMAND_FAILED) << flags;
    // The second packet was not read.
    EXPECT_EQ(link->reads.size(), 1u);
  }
}

TEST_F(NPAProtocolTest, SilentDeviceIsNoResponse) {
  EXPECT_EQ(request(kRdc, 4), NO_RESPONSE);
  // The first failed read ends the exchange; there is no retry.
  EXPECT_EQ(link->readCalls, 1);
}

TEST_F(NPAProtocolTest, UnwritableRequestIsNoResponseWithoutReading) {
  // Writes are counted from 0 here: 0 is the mode packet and 1 the request.
  link->failWriteNumber = 1;
  link->reads = {packet(0x00, 0xE0, "ab")};
  EXPECT_EQ(request(kRdc, 4), NO_RESPONSE);
  EXPECT_EQ(link->readCalls, 0);
  EXPECT_EQ(link->closes, 1);
}

TEST_F(NPAProtocolTest, FailedOpenIsReturnedAndNothingWritten) {
  link->openResult = 10;
  // The link's own code comes back unchanged, not turned into -1.
  EXPECT_EQ(request(kRdc, 4), 10);
  EXPECT_TRUE(link->writes.empty());
}

TEST_F(NPAProtocolTest, ReadsWithoutPacketThenSilenceFail) {
  link->reads = {bytes({0x01, 0x02, 0x03})};
  // Something was read, so NO_RESPONSE does not apply; no packet was stored, so joining fails.
  EXPECT_EQ(request(kRdc, 4), -1);
}

TEST_F(NPAProtocolTest, PacketCutOffByTimeoutFails) {
  // The other 188 bytes never arrive, so the piece stays in pending and is not stored.
  link->reads = {kBig.substr(0, 512)};
  EXPECT_EQ(request(kRdc, 4), -1);
}

TEST_F(NPAProtocolTest, LeftoverPacketsOfAFailedExchangeDoNotJoinTheNext) {
  // The "old" packet is already in the response builder when the failure arrives; the next
  // doRequest must clear it, or the second answer would begin with it.
  link->reads = {packet(0x20, 0xE0, "old"), packet(0x80, 0xE0, "fail")};
  EXPECT_EQ(request(kRdc, 4), COMMAND_FAILED);
  link->reads = {packet(0x00, 0xE0, "new")};
  std::string answer;
  EXPECT_EQ(request(kRdc, 4, &answer), 0);
  EXPECT_EQ(answer, packet(0x00, 0xE0, "new"));
}

TEST_F(NPAProtocolTest, EndlessMorePacketsAreBounded) {
  link->endless = packet(0x20, 0xE0, "again");
  EXPECT_EQ(request(kRdc, 4), -1);
  // Each read stores one packet, so the bound of 64 packets ends the loop long before the bound of
  // 1024 reads.
  EXPECT_LE(link->readCalls, npa::kMaxPacketsPerRequest);
}

TEST_F(NPAProtocolTest, EndlessEmptyReadsAreBounded) {
  // An empty read succeeds but stores nothing, so only the bound on reads can end this exchange.
  link->endless = std::string();
  EXPECT_EQ(request(kRdc, 4), -1);
  EXPECT_EQ(link->readCalls, npa::kMaxReadsPerRequest);
}

TEST_F(NPAProtocolTest, EndlessForeignBytesAreBounded) {
  // No byte here is a start byte, so nothing is kept in pending and the byte bound is not reached
  // either.
  link->endless = std::string(512, '\x01');
  EXPECT_EQ(request(kRdc, 4), -1);
  EXPECT_EQ(link->readCalls, npa::kMaxReadsPerRequest);
}

TEST_F(NPAProtocolTest, AnswerGrowingPastTheByteBoundFails) {
  // Full-size packets, each saying more follow.
  link->endless = packet(0x20, 0xE0, std::string(0xFFFF - 2, 'z'));
  // Each packet has 65533 + 5 = 65538 bytes. One stays within the bound of 65858, two make 131076,
  // so the exchange stops before a third read.
  EXPECT_EQ(request(kRdc, 4), -1);
  EXPECT_LE(link->readCalls, 3);
}

TEST_F(NPAProtocolTest, NullRequestOrBadEchoIndexIsRejected) {
  Data out;
  EXPECT_EQ(protocol.doRequest(nullptr, out), -1);
  // kRdc has 10 bytes, so index 10 is the first one outside it.
  EXPECT_EQ(request(kRdc, 10), -1);
  EXPECT_TRUE(link->writes.empty());
}

TEST(NPAProtocolAlone, WithoutConnectionIsRejected) {
  // The missing connection is noticed before the request is looked at, so a valid request is
  // refused too.
  NPAProtocol protocol(nullptr);
  protocol.assignResponseBuilder(new NPAResp());
  Data req = toData(kRdc), out;
  EXPECT_EQ(protocol.doRequest(&req, out), -1);
}

}  // namespace
