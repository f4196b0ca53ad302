// Packets, flags, pieces and datagrams of an answer, against bytes written
// out by hand.
#include <gtest/gtest.h>

#include "sim/AnswerEncoder.h"
#include "sim/Bytes.h"
#include "sim/DescriptionParser.h"

using namespace npasim;

namespace {

// Checks the encoder through the description parser: each text is parsed, and the packets and
// pieces already filled in the resulting Answer are compared as hex with literal bytes. Only the
// packet length limit and the datagram header are tested by direct calls. EXPECT_TRUE does not
// stop a test, so a text that yields no answer returns a blank Answer here instead of reading from
// an empty list.
Answer only(const std::string& text) {
  Description d;
  std::string error;
  EXPECT_TRUE(parseDescription(text, d, error)) << error;
  return d.answers.empty() ? Answer{} : d.answers[0];
}

std::vector<std::string> hexAll(const std::vector<std::string>& list) {
  std::vector<std::string> out;
  for (const std::string& s : list) out.push_back(toHex(s));
  return out;
}

using Strings = std::vector<std::string>;

}  // namespace

// Three data bytes in packets of two give 2 and 1. Each length field counts two bytes more than
// the data, hence 04 and 03.
TEST(AnswerEncoder, SplitsDataIntoPacketsWithTheMoreFlagOnAllButTheLast) {
  // Joined, these two are A5 00 05 20 E0 11 22 33.
  Answer a = only("answer rdc\n data 11 22 33\n packets 2\n");
  EXPECT_EQ(hexAll(a.packets), (Strings{"A5 00 04 20 E0 11 22", "A5 00 03 00 E0 33"}));
  EXPECT_EQ(a.chunks, a.packets);
}

// Sizes 1 and 2 over five bytes give 1, 2 and 2; the second size serves the third packet too.
TEST(AnswerEncoder, RepeatsTheLastPacketSize) {
  Answer a = only("answer rdc\n data 01 02 03 04 05\n packets 1 2\n");
  EXPECT_EQ(hexAll(a.packets),
            (Strings{"A5 00 03 20 E0 01", "A5 00 04 20 E0 02 03", "A5 00 04 00 E0 04 05"}));
}

TEST(AnswerEncoder, SetsFailureAndExplicitFlags) {
  // A0 is the failure bit 80 together with the "more" bit 20; the last packet keeps only 80.
  EXPECT_EQ(hexAll(only("answer rdc\n data 01 02\n packets 1\n fail\n").packets),
            (Strings{"A5 00 03 A0 E0 01", "A5 00 03 80 E0 02"}));
  // An endless chain: "more" on the last packet too.
  EXPECT_EQ(hexAll(only("answer rdc\n data 01 02\n packets 1\n flags 20\n").packets),
            (Strings{"A5 00 03 20 E0 01", "A5 00 03 20 E0 02"}));
  EXPECT_EQ(hexAll(only("answer rdc\n data 01\n code 33\n").packets),
            (Strings{"A5 00 03 00 33 01"}));
}

// With no code line the answer takes its code from the request: E0 for supplies, 01 for roc, and
// for a literal request its fifth byte, here 07.
TEST(AnswerEncoder, EchoesTheCommandCodeOfEachRequest) {
  EXPECT_EQ(toHex(only("answer supplies\n data 01\n").packets[0]), "A5 00 03 00 E0 01");
  EXPECT_EQ(toHex(only("answer roc\n data 01\n").packets[0]), "A5 00 03 00 01 01");
  EXPECT_EQ(toHex(only("answer request A5 00 03 50 07 00\n data 01\n").packets[0]),
            "A5 00 03 00 07 01");
}

TEST(AnswerEncoder, WritesTheOptionsText) {
  // Count 1, length 16: the text and two zero bytes.
  Answer a = only("answer roc\n options 1 \"FLASH:1;HDD:0;\\0\\0\"\n");
  // The data is 3 bytes in front plus 16 of text, 19 in all; with flags and code the length is 21,
  // hex 15.
  EXPECT_EQ(toHex(a.packets[0]),
            "A5 00 15 00 01 00 01 10 46 4C 41 53 48 3A 31 3B 48 44 44 3A 30 3B 00 00");
  // Without an options line the three leading bytes are still sent, with count and text length 0.
  EXPECT_EQ(toHex(only("answer roc\n").packets[0]), "A5 00 05 00 01 00 00 00");
}

TEST(AnswerEncoder, CutsTheStreamIntoReadsOfTheGivenSizes) {
  // Start byte, two length bytes, flags and code add 5 bytes to the 695.
  std::string data(695, '\x11');  // one packet of 700 bytes
  std::string text = "answer rdc\n data " + toHex(data) + "\n reads 512 188\n";
  Answer a = only(text);
  ASSERT_EQ(a.packets.size(), 1u);
  ASSERT_EQ(a.packets[0].size(), 700u);
  ASSERT_EQ(a.chunks.size(), 2u);
  EXPECT_EQ(a.chunks[0].size(), 512u);
  EXPECT_EQ(a.chunks[1].size(), 188u);
  EXPECT_EQ(a.chunks[0] + a.chunks[1], a.packets[0]);
}

TEST(AnswerEncoder, SendsForeignBytesAroundThePackets) {
  Answer a = only("answer rdc\n data 01\n before 00 FF\n after 42\n");
  EXPECT_EQ(hexAll(a.chunks), (Strings{"00 FF", "A5 00 03 00 E0 01", "42"}));
  a = only("answer rdc\n data 01\n before 00 FF\n reads 100\n");
  // The two foreign bytes and the 6-byte packet fit into one read of 100, so they arrive joined.
  EXPECT_EQ(hexAll(a.chunks), (Strings{"00 FF A5 00 03 00 E0 01"}));
}

TEST(AnswerEncoder, SendsOnePacketADatagramWhateverTheReads) {
  Answer a = only("answer supplies\n data 01 02\n packets 1\n reads 3\n before 00\n");
  EXPECT_EQ(hexAll(a.datagramChunks), (Strings{"00", "A5 00 03 20 E0 01", "A5 00 03 00 E0 02"}));
  // One foreign byte and two packets of 6 make 13 bytes, which reads of 3 cut into 3, 3, 3, 3 and
  // 1.
  EXPECT_EQ(a.chunks.size(), 5u);
  a = only("answer supplies\n raw 01 02 03\n reads 2\n");
  // Raw bytes have no packet borders, so here the read sizes cut the datagrams as well.
  EXPECT_EQ(hexAll(a.datagramChunks), (Strings{"01 02", "03"}));
}

TEST(AnswerEncoder, RepeatsRawBytesOneReadEach) {
  Answer a = only("answer rdc\n raw A5 00 02 20 E0\n times 3\n");
  EXPECT_TRUE(a.packets.empty());
  EXPECT_EQ(hexAll(a.chunks), (Strings{"A5 00 02 20 E0", "A5 00 02 20 E0", "A5 00 02 20 E0"}));
  EXPECT_TRUE(only("answer rdc\n silent\n").chunks.empty());
}

TEST(AnswerEncoder, RefusesAPacketLongerThanItsLengthField) {
  std::string packet;
  // 65533 data bytes plus flags and code give 65535, the largest value of two bytes; one more must
  // be refused.
  EXPECT_TRUE(npaPacket(0, 0xE0, std::string(65533, 'x'), packet));
  EXPECT_EQ(toHex(packet.substr(0, 3)), "A5 FF FF");
  EXPECT_FALSE(npaPacket(0, 0xE0, std::string(65534, 'x'), packet));
}

TEST(AnswerEncoder, WritesTheNetworkHeaderOfAnAnswerDatagram) {
  // The explicit length 5 is needed because the literal contains zero bytes, at which a plain C
  // string would end.
  EXPECT_EQ(toHex(answerDatagram(0x11223344, 2, std::string("\xA5\x00\x02\x00\xE0", 5))),
            "00 00 11 22 33 44 00 02 00 00 00 00 A5 00 02 00 E0");
}
