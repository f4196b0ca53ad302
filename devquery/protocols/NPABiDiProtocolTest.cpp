// NPA over UDP: the request datagram, the acknowledgements, the sequence
// numbers answers are stored under, refused datagrams, and the results an
// exchange ends with.
#include <gtest/gtest.h>
#include <sys/time.h>

#include "NPABiDiProtocol.h"
#include "NPAFrame.h"
#include "NPANetworkHeader.h"
#include "NPAResp.h"
#include "NPATestAnswers.h"
#include "ScriptedConnection.h"
#include "sim/Bytes.h"

using namespace npatest;
using npasim::toHex;

namespace {

// Drives NPABiDiProtocol through a scripted connection that supplies the datagrams to read and
// records what is written. The protocol owns the connection while the fixture keeps a plain
// pointer to it, so a test fills link->reads, calls request() and compares the result, the joined
// answer and the writes, of which the first is the request and the rest are acknowledgements. A
// parameterised table covers answers of one or more datagrams; separate tests cover failed opens
// and writes, leftovers of an earlier exchange and endless answers. The header functions are also
// tested without a connection.
const std::string kSupplies =
    bytes({0xA5, 0x00, 0x08, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x01, 0x08});

// An answer datagram: 2 unread bytes, the 4-byte token the acknowledgement
// echoes, the sequence number, 4 unread bytes, the NPA packet.
std::string datagram(int sequence, const std::string& npaPacket, unsigned long token = 0x11223344) {
  return bytes({0, 0}) + be(token, 4) + be(sequence, 2) + std::string(4, '\0') + npaPacket;
}

// Two constant bytes and the 4-byte token, 6 bytes in all. The table also feeds one back as a
// datagram, which is too short to be an answer.
std::string ackOf(unsigned long token) {
  return bytes({0x01, 0x03}) + be(token, 4);
}

class NPABiDiTest : public ::testing::Test {
 protected:
  // link is declared before protocol, so it is already set when the protocol's constructor
  // receives it.
  NPABiDiTest() : link(new ScriptedConnection()), protocol(link) {
    link->setProtocol(&protocol);
    protocol.assignResponseBuilder(new NPAResp());
  }
  int request(std::string* answer = nullptr, const std::string& bytesOut = kSupplies) {
    Data req = toData(bytesOut);
    req.setHeaderSize(5);
    // Index 4 of kSupplies is 0xE0, the byte the answers must repeat. An answer carrying 0x01 in
    // its place cannot be joined.
    req.setErrorCheckingByte(4);
    Data out;
    int result = protocol.doRequest(&req, out);
    if (answer) *answer = toString(out);
    return result;
  }
  // The acknowledgements, in order (every write after the request).
  std::vector<std::string> acks() const {
    // With no writes, begin() + 1 would lie past the end, so that case starts at begin() and gives
    // an empty list.
    return std::vector<std::string>(link->writes.begin() + (link->writes.empty() ? 0 : 1),
                                    link->writes.end());
  }
  ScriptedConnection* link;  // owned by the protocol
  NPABiDiProtocol protocol;
};

TEST(NPANetworkHeader, RequestDatagramCarriesTheConstantAndTheStampLowByteFirst) {
  std::vector<unsigned char> d = npa::requestDatagram(
      reinterpret_cast<const unsigned char*>(kSupplies.data()), kSupplies.size(), 0x0A0B0C0D);
  EXPECT_EQ(toHex(std::string(d.begin(), d.end())),
            "01 00 00 31 0D 0C 0B 0A A5 00 08 50 E0 21 01 00 00 01 08");
}

TEST(NPANetworkHeader, StampIsMillisecondsOfTheDayModulo2To32) {
  // Seconds count 1000 each and microseconds are cut to whole milliseconds: 1 s and 999999 us give
  // 1000 + 999 = 1999, and 999 us give 0. The last two pass 2 to the 32, which is 4294967296:
  // 4294968000 leaves 704, and 4294967000 + 296 leaves exactly 0.
  const struct {
    long sec, usec;
    uint32_t stamp;
  } cases[] = {{1, 999999, 1999}, {0, 999, 0}, {4294968, 0, 704}, {4294967, 296999, 0}};
  for (const auto& c : cases) {
    timeval tv{};
    tv.tv_sec = c.sec;
    tv.tv_usec = c.usec;
    EXPECT_EQ(npa::timeStamp(tv), c.stamp) << c.sec << "." << c.usec;
  }
}

TEST_F(NPABiDiTest, SendsTheRequestBehindANetworkHeaderWithTheTimeOfDay) {
  link->reads = {datagram(0, packet(0x00, 0xE0, "ab"))};
  timeval before{};
  gettimeofday(&before, nullptr);
  request();
  ASSERT_FALSE(link->writes.empty());
  const std::string& sent = link->writes[0];
  ASSERT_EQ(sent.size(), 8 + kSupplies.size());
  EXPECT_EQ(sent.substr(0, 4), bytes({0x01, 0x00, 0x00, 0x31}));
  EXPECT_EQ(sent.substr(8), kSupplies);
  uint32_t stamp = 0;
  // Goes from byte 7 down to byte 4, because the stamp is sent low byte first.
  for (int i = 3; i >= 0; --i) stamp = (stamp << 8) | static_cast<unsigned char>(sent[4 + i]);
  // Subtracting in 32 bits keeps the difference small even if the stamp wraps in between: from
  // 4294967290 to 4 is 10. The exchange has two seconds to finish.
  EXPECT_LT(static_cast<uint32_t>(stamp - npa::timeStamp(before)), 2000u);
  EXPECT_EQ(link->opens, 1);
  EXPECT_EQ(link->closes, 1);
}

TEST_F(NPABiDiTest, ReportsNpaOnPort9300) {
  EXPECT_EQ(protocol.getProtocolType(), NPA_PROTOCOL);
  EXPECT_EQ(protocol.getProtocolPort(), 9300);
}

TEST_F(NPABiDiTest, AcknowledgesWithTheDatagramsTokenAndStoresUnderSequenceZero) {
  // The header is spelled out here, so this test does not lean on the datagram helper.
  link->reads = {bytes({0x00, 0x00, 0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}) +
                 packet(0x00, 0xE0, "xy")};
  std::string answer;
  EXPECT_EQ(request(&answer), 0);
  EXPECT_EQ(answer, packet(0x00, 0xE0, "xy"));
  ASSERT_EQ(acks().size(), 1u);
  EXPECT_EQ(toHex(acks()[0]), "01 03 11 22 33 44");
}

// One scripted exchange. The answer is compared only when result is 0, the acknowledgements in
// every case.
struct DatagramCase {
  const char* name;
  std::vector<std::string> datagrams;
  int result;
  std::string answer;
  std::vector<std::string> acks;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const DatagramCase& c, std::ostream* os) {
  *os << c.name;
}

class NPABiDiDatagrams : public NPABiDiTest, public ::testing::WithParamInterface<DatagramCase> {};

TEST_P(NPABiDiDatagrams, JoinsAndAcknowledgesWhatThePrinterSent) {
  const DatagramCase& c = GetParam();
  for (const std::string& d : c.datagrams) link->reads.push_back(d);
  std::string answer;
  EXPECT_EQ(request(&answer), c.result);
  if (c.result == 0) {
    EXPECT_EQ(toHex(answer), toHex(c.answer));
  }
  EXPECT_EQ(acks(), c.acks);
}

const std::string kHeader = std::string(12, '\0');

// Flag byte 0x20 announces more, 0x80 marks failure and 0x00 ends the answer, so 0xA0 fails
// although more is announced. Joined packets keep the first one's flag byte: "ab" under 0x20 and
// "c" under 0x00 give "abc" under 0x20. A gap in the sequence shows only when the packets are
// joined, which is why both datagrams are acknowledged before the -1.
INSTANTIATE_TEST_SUITE_P(
    Answers, NPABiDiDatagrams,
    ::testing::Values(
        DatagramCase{
            "TwoDatagramsJoin",
            {datagram(0, packet(0x20, 0xE0, "ab"), 1), datagram(1, packet(0x00, 0xE0, "c"), 2)},
            0,
            packet(0x20, 0xE0, "abc"),
            {ackOf(1), ackOf(2)}},
        DatagramCase{
            "GapAtTheStartFails",
            {datagram(1, packet(0x20, 0xE0, "a"), 1), datagram(2, packet(0x00, 0xE0, "b"), 2)},
            -1,
            "",
            {ackOf(1), ackOf(2)}},
        DatagramCase{
            "MissingMiddleFails",
            {datagram(0, packet(0x20, 0xE0, "a"), 1), datagram(2, packet(0x00, 0xE0, "c"), 3)},
            -1,
            "",
            {ackOf(1), ackOf(3)}},
        DatagramCase{
            "RepeatedDatagramCountsOnce",
            {datagram(0, packet(0x20, 0xE0, "a"), 1), datagram(0, packet(0x20, 0xE0, "a"), 1),
             datagram(1, packet(0x00, 0xE0, "b"), 2)},
            0,
            packet(0x20, 0xE0, "ab"),
            {ackOf(1), ackOf(1), ackOf(2)}},
        DatagramCase{"LostLastDatagramLeavesTheFirst",
                     {datagram(0, packet(0x20, 0xE0, "a"), 1)},
                     0,
                     packet(0x20, 0xE0, "a"),
                     {ackOf(1)}},
        DatagramCase{
            "FailFlagEndsTheExchange",
            {datagram(0, packet(0xA0, 0xE0, "a"), 1), datagram(1, packet(0x00, 0xE0, "b"), 2)},
            COMMAND_FAILED,
            "",
            {ackOf(1)}},
        DatagramCase{"AnswerOfAnotherCommandFails",
                     {datagram(0, packet(0x00, 0x01, "a"), 1)},
                     -1,
                     "",
                     {ackOf(1)}},
        DatagramCase{"EmptyPacketIsTaken",
                     {datagram(0, packet(0x00, 0xE0, ""), 1)},
                     0,
                     packet(0x00, 0xE0, ""),
                     {ackOf(1)}},
        // Refused: too short for the header and a packet, no start byte, a
        // length past the datagram's end. Neither acknowledged nor stored.
        DatagramCase{"ShortAndForeignDatagramsAreRefused",
                     {bytes({0x01}), ackOf(7), kHeader, kHeader + bytes({0xA5, 0x00, 0x02, 0x00}),
                      kHeader + bytes({0x00, 0x00, 0x02, 0x00, 0xE0}),
                      kHeader + bytes({0xA5, 0x00, 0x10, 0x00, 0xE0}),
                      datagram(0, packet(0x00, 0xE0, "ok"), 5)},
                     0,
                     packet(0x00, 0xE0, "ok"),
                     {ackOf(5)}},
        DatagramCase{"OnlyRefusedDatagramsFail", {kHeader, bytes({0xA5})}, -1, "", {}}),
    CaseName());

TEST_F(NPABiDiTest, NoDatagramIsNoResponseAndNothingIsAcknowledged) {
  EXPECT_EQ(request(), NO_RESPONSE);
  EXPECT_EQ(link->writes.size(), 1u);
  // One failed read ends the exchange; the request is not sent again.
  EXPECT_EQ(link->readCalls, 1);
}

TEST_F(NPABiDiTest, FailedSendIsNoResponseWithoutReading) {
  // Write number 0 is the request itself. Its failure skips the read loop, so the waiting datagram
  // stays unread, but the connection is still closed.
  link->failWriteNumber = 0;
  link->reads = {datagram(0, packet(0x00, 0xE0, "ab"))};
  EXPECT_EQ(request(), NO_RESPONSE);
  EXPECT_EQ(link->readCalls, 0);
  EXPECT_EQ(link->closes, 1);
}

TEST_F(NPABiDiTest, FailedAcknowledgementDoesNotEndTheExchange) {
  // Write number 1 is the first acknowledgement. Reading goes on because the flag byte 0x20
  // decides that, not the result of the write.
  link->failWriteNumber = 1;
  link->reads = {datagram(0, packet(0x20, 0xE0, "a")), datagram(1, packet(0x00, 0xE0, "b"))};
  std::string answer;
  EXPECT_EQ(request(&answer), 0);
  EXPECT_EQ(answer, packet(0x20, 0xE0, "ab"));
}

TEST_F(NPABiDiTest, FailedOpenIsReturnedAndNothingSent) {
  link->openResult = 10;
  EXPECT_EQ(request(), 10);
  EXPECT_TRUE(link->writes.empty());
}

TEST_F(NPABiDiTest, PacketsOfAFailedExchangeDoNotJoinTheNext) {
  // The failed packet is stored before COMMAND_FAILED is returned and stays in the builder until
  // the next request clears it. Without that clearing, "old" under 0 and "new" under 1 would form
  // an unbroken sequence.
  link->reads = {datagram(0, packet(0x80, 0xE0, "old"))};
  EXPECT_EQ(request(), COMMAND_FAILED);
  // Without sequence 0 of its own the second answer cannot be joined.
  link->reads = {datagram(1, packet(0x00, 0xE0, "new"))};
  EXPECT_EQ(request(), -1);
}

TEST_F(NPABiDiTest, EndlessMoreDatagramsAreBounded) {
  link->endless = datagram(0, packet(0x20, 0xE0, "again"));
  EXPECT_EQ(request(), -1);
  // Each repeat of sequence 0 raises storedPackets, although a repeated packet is joined only
  // once. The limit is tested before the next read, so the reads equal the packets.
  EXPECT_EQ(link->readCalls, npa::kMaxPacketsPerRequest);
}

TEST_F(NPABiDiTest, EndlessRefusedDatagramsAreBounded) {
  link->endless = kHeader;
  EXPECT_EQ(request(), -1);
  // Nothing is stored here, so only the limit on reads can end the loop.
  EXPECT_EQ(link->readCalls, npa::kMaxReadsPerRequest);
}

TEST_F(NPABiDiTest, NullRequestOrNoBuilderIsMinusOne) {
  Data out;
  EXPECT_EQ(protocol.doRequest(nullptr, out), -1);
  // No builder is assigned to this one, and doRequest tests for it before it opens the connection.
  NPABiDiProtocol bare(new ScriptedConnection());
  Data req = toData(kSupplies);
  req.setErrorCheckingByte(4);
  EXPECT_EQ(bare.doRequest(&req, out), -1);
}

}  // namespace
