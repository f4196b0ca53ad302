// Joining the stored rows of an SNMP exchange.
#include <gtest/gtest.h>

#include <string>

#include "SNMPResp.h"

namespace {

// Checks the builder's three outcomes: packets joined by number whatever their order of arrival, a
// gap that leaves them stored for a later try, and a refusal by size that empties the builder. The
// helpers turn strings into packets and the result back into a string.
std::string text(const Data& d) {
  return d.get() ? std::string(reinterpret_cast<const char*>(d.get()), d.size()) : "";
}

void add(SNMPResp& builder, int seq, const std::string& bytes) {
  Data packet(bytes);
  builder.addData(seq, &packet);
}

TEST(SNMPResp, JoinsInSequenceOrderAndEmptiesTheBuilder) {
  SNMPResp builder;
  add(builder, 1, "b=2\n");
  add(builder, 0, "a=1\n");
  add(builder, 2, "c=3\n");
  Data out;
  EXPECT_EQ(builder.repackResponse(out, 0), 0);
  EXPECT_EQ(text(out), "a=1\nb=2\nc=3\n");
  EXPECT_EQ(builder.getExpectedSequence(), 0);
  EXPECT_EQ(builder.repackResponse(out, 0), -1);  // nothing stored any more
}

TEST(SNMPResp, MissingSequenceNumberFailsAndKeepsThePackets) {
  SNMPResp builder;
  add(builder, 0, "a=1\n");
  add(builder, 2, "c=3\n");
  Data out;
  EXPECT_EQ(builder.repackResponse(out, 0), -1);
  // A failed join must leave the output untouched.
  EXPECT_EQ(out.size(), 0);
  add(builder, 1, "b=2\n");
  EXPECT_EQ(builder.repackResponse(out, 0), 0);
  EXPECT_EQ(text(out), "a=1\nb=2\nc=3\n");
}

TEST(SNMPResp, AnswerBeyondSixteenBitsIsRefused) {
  SNMPResp builder;
  // 65534 bytes plus 2 make 65536, one more than the limit.
  add(builder, 0, std::string(SNMPResp::kMaxAnswerBytes - 1, 'x'));
  add(builder, 1, "yz");
  Data out;
  EXPECT_EQ(builder.repackResponse(out, 0), -1);
  EXPECT_EQ(builder.getExpectedSequence(), 0);
  add(builder, 0, std::string(SNMPResp::kMaxAnswerBytes - 1, 'x'));
  // 65534 plus 1 is exactly 65535, which must still pass; it also shows that the refused packets
  // are gone.
  add(builder, 1, "y");
  EXPECT_EQ(builder.repackResponse(out, 0), 0);
  EXPECT_EQ(out.size(), SNMPResp::kMaxAnswerBytes);
}

}  // namespace
