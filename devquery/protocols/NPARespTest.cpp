// Joining stored answer packets into one NPA packet.
#include <gtest/gtest.h>

#include "NPAResp.h"
#include "NPATestAnswers.h"

using namespace npatest;

namespace {

// Stores hand-made packets in a builder, joins them and compares the result with the expected
// packet. This helper sets the echo index and header size on the output before repacking, because
// the join reads them from there; the defaults fit answers that carry E0 at index 4. A table
// covers the walk over the length fields, and single tests cover gaps, repeats and an empty
// builder.
int join(NPAResp& builder, Data& out, unsigned echoed = 0xE0, int index = 4) {
  out.setErrorCheckingByte(index);
  out.setHeaderSize(5);
  return builder.repackResponse(out, echoed);
}

void store(NPAResp& builder, int seq, const std::string& bytes) {
  Data d = toData(bytes);
  builder.addData(seq, &d);
}

struct JoinCase {
  const char* name;
  std::vector<std::string> stored;  // under sequence 0, 1, ...
  int result;
  std::string joined;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
  *os << c.name;
}

class NPARespJoin : public ::testing::TestWithParam<JoinCase> {};

// Sequence numbers come from the position in the row, so no table case has a gap. The joined bytes
// are compared only on success.
TEST_P(NPARespJoin, JoinsByLengthFields) {
  const JoinCase& c = GetParam();
  NPAResp builder;
  for (size_t i = 0; i < c.stored.size(); ++i) store(builder, static_cast<int>(i), c.stored[i]);
  Data out;
  EXPECT_EQ(join(builder, out), c.result);
  if (c.result == 0) {
    EXPECT_EQ(toString(out), c.joined);
  }
  std::vector<int> keys;
  builder.getKeys(keys);
  EXPECT_TRUE(keys.empty());  // cleared whatever the result
}

// In the first case the continuation is 6 bytes long, so 6 - 5 = 1 data byte is appended and the
// length grows from 4 to 5. The continuation cut to 6 bytes claims 9, so it needs 7 + 9 = 16 bytes
// where 13 exist, and only the first packet is returned. In the last case 65525 + 32 = 65557 bytes
// would need a length of 65554, above the 65535 that two bytes can hold.
INSTANTIATE_TEST_SUITE_P(
    Packets, NPARespJoin,
    ::testing::Values(
        JoinCase{"TwoPacketsExample",
                 {bytes({0xA5, 0x00, 0x04, 0x20, 0xE0, 0x11, 0x22}),
                  bytes({0xA5, 0x00, 0x03, 0x00, 0xE0, 0x33})},
                 0,
                 bytes({0xA5, 0x00, 0x05, 0x20, 0xE0, 0x11, 0x22, 0x33})},
        JoinCase{
            "SinglePacketUnchanged", {packet(0x00, 0xE0, "abc")}, 0, packet(0x00, 0xE0, "abc")},
        JoinCase{"TwoPacketsInOneStoredRead",
                 {packet(0x20, 0xE0, "ab") + packet(0x00, 0xE0, "cd")},
                 0,
                 packet(0x20, 0xE0, "abcd")},
        JoinCase{
            "ContinuationNeverReceived", {packet(0x20, 0xE0, "ab")}, 0, packet(0x20, 0xE0, "ab")},
        JoinCase{"TrailingBytesAfterLastPacket",
                 {packet(0x00, 0xE0, "ab") + "junk"},
                 0,
                 packet(0x00, 0xE0, "ab")},
        JoinCase{"ContinuationOfOtherCommandStopsTheWalk",
                 {packet(0x20, 0xE0, "ab"), packet(0x00, 0x01, "cd")},
                 0,
                 packet(0x20, 0xE0, "ab")},
        JoinCase{"ContinuationLongerThanItsBytesStopsTheWalk",
                 {packet(0x20, 0xE0, "ab"), packet(0x00, 0xE0, "cdef").substr(0, 6)},
                 0,
                 packet(0x20, 0xE0, "ab")},
        JoinCase{"FirstPacketLongerThanItsBytesFails",
                 {packet(0x00, 0xE0, "abcd").substr(0, 7)},
                 -1,
                 ""},
        JoinCase{"FirstPacketTooShortForItsHeaderFails",
                 {bytes({0xA5, 0x00, 0x00, 0xA5, 0xE0})},
                 -1,
                 ""},
        JoinCase{"NoStartByteFails", {bytes({0x00, 0x00, 0x03, 0x00, 0xE0, 0x01})}, -1, ""},
        JoinCase{"WrongEchoedByteFails", {packet(0x00, 0x01, "ab")}, -1, ""},
        JoinCase{"JoinedPastSixteenBitLengthFails",
                 {packet(0x20, 0xE0, std::string(0xFFF0, 'a')),
                  packet(0x00, 0xE0, std::string(0x20, 'b'))},
                 -1,
                 ""}),
    CaseName());

// Sequence 1 is absent, so the join is refused before any walking, and both packets must still be
// there afterwards.
TEST(NPAResp, MissingSequenceFailsAndKeepsThePackets) {
  NPAResp builder;
  store(builder, 0, packet(0x20, 0xE0, "a"));
  store(builder, 2, packet(0x00, 0xE0, "c"));
  Data out;
  EXPECT_EQ(join(builder, out), -1);
  std::vector<int> keys;
  builder.getKeys(keys);
  EXPECT_EQ(keys, (std::vector<int>{0, 2}));
}

TEST(NPAResp, NothingStoredFails) {
  NPAResp builder;
  Data out;
  EXPECT_EQ(join(builder, out), -1);
}

// The later packet under a sequence number replaces the earlier one, so the joined data holds b
// and not x.
TEST(NPAResp, PacketStoredTwiceCountsOnce) {
  NPAResp builder;
  store(builder, 0, packet(0x20, 0xE0, "a"));
  store(builder, 1, packet(0x00, 0xE0, "x"));
  store(builder, 1, packet(0x00, 0xE0, "b"));
  Data out;
  EXPECT_EQ(join(builder, out), 0);
  EXPECT_EQ(toString(out), packet(0x20, 0xE0, "ab"));
}

// With echo index 0 the byte compared is the start byte A5, so the command code 0x42 plays no part
// in the match.
TEST(NPAResp, RocAnswersMatchOnTheStartByte) {
  NPAResp builder;
  store(builder, 0, packet(0x00, 0x42, "opts"));
  Data out;
  EXPECT_EQ(join(builder, out, 0xA5, 0), 0);
  EXPECT_EQ(toString(out), packet(0x00, 0x42, "opts"));
}

TEST(NPAResp, SwapByteExchangesTheTwoBytes) {
  const unsigned char two[] = {0x12, 0x34};
  EXPECT_EQ(NPAResp::swapByte(two), 0x3412);
}

}  // namespace
