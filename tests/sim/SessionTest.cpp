// The requests the printer expects, the cutting of the request stream and
// the choice of answer.
#include <gtest/gtest.h>

#include "sim/Bytes.h"
#include "sim/DescriptionParser.h"
#include "sim/Requests.h"
#include "sim/Session.h"

using namespace npasim;

namespace {

// Checks three layers in turn: the exact bytes of the requests, how a RequestStream cuts incoming
// bytes into segments, and which answer a Session picks for each segment. The session tests parse
// a small description from text, push a whole stream through feed and compare the line numbers of
// the chosen answers, with -1 where there was none. They then read the session's log for requests,
// trailer, mismatches and notes. The descriptions are kept in locals because a Session holds only
// a reference to its description.
std::string hex(const char* text) {
  std::string out;
  EXPECT_TRUE(parseHex(text, out)) << text;
  return out;
}

Description described(const std::string& text) {
  Description d;
  std::string error;
  EXPECT_TRUE(parseDescription(text, d, error)) << error;
  return d;
}

// Feeds the stream in one piece and collects the answers chosen.
std::vector<int> feed(Session& s, const std::string& stream) {
  RequestStream rs;
  rs.feed(stream);
  std::vector<int> lines;
  Segment seg;
  auto take = [&](const Segment& x) {
    const Answer* a = s.onSegment(x);
    // Each segment adds one entry, mode packets included, so a position in the result is a
    // position in the stream.
    lines.push_back(a ? a->line : -1);
  };
  while (rs.next(seg)) take(seg);
  // What is still buffered after the last full packet is passed on too, as the printer does at end
  // of input.
  if (rs.rest(seg)) take(seg);
  // finish adds the trailer and the answers left over, so the log must be read after feed returns.
  s.finish();
  return lines;
}

}  // namespace

TEST(Requests, AreTheBytesTheProgramsSend) {
  EXPECT_EQ(toHex(modePacket()), "A5 00 10 80 A4 5B A4 5B 10 EF A4 5B 11 EE 00 FF 13 EC 2E");
  EXPECT_EQ(toHex(rdcRequest()), "A5 00 07 50 E0 21 01 00 00 00");
  EXPECT_EQ(toHex(rocRequest()), "A5 00 03 50 01 04");
  EXPECT_EQ(toHex(suppliesRequest(5)), "A5 00 08 50 E0 21 01 00 05 01 08");
  EXPECT_EQ(toHex(endOfJobPacket()), "A5 00 06 40 03 04 20 20 20");
}

TEST(Requests, MatchTheSuppliesLanguageByteOrAny) {
  EXPECT_TRUE(requestMatches(RequestKind::Supplies, -1, "", suppliesRequest(9)));
  EXPECT_TRUE(requestMatches(RequestKind::Supplies, 9, "", suppliesRequest(9)));
  EXPECT_FALSE(requestMatches(RequestKind::Supplies, 0, "", suppliesRequest(9)));
  EXPECT_FALSE(requestMatches(RequestKind::Supplies, -1, "", rdcRequest()));
  // Only the last byte differs from the rdc request, 01 for 00, which shows that the whole request
  // is compared.
  EXPECT_FALSE(requestMatches(RequestKind::Rdc, -1, "", hex("A5 00 07 50 E0 21 01 00 00 01")));
  EXPECT_EQ(requestName(suppliesRequest(17)), "supplies lang 17");
}

TEST(RequestStream, CutsPacketsByTheirLengthAndKeepsOtherBytesApart) {
  RequestStream rs;
  rs.feed(hex("00 00 A5 00 03 50 01"));
  Segment s;
  ASSERT_TRUE(rs.next(s));
  EXPECT_EQ(s.kind, Segment::Kind::Bytes);
  EXPECT_EQ(toHex(s.bytes), "00 00");
  // The length 00 03 asks for three bytes after it and only 50 01 have come.
  EXPECT_FALSE(rs.next(s));  // the packet is not complete yet
  rs.feed(hex("04 A5 00"));
  ASSERT_TRUE(rs.next(s));
  EXPECT_EQ(toHex(s.bytes), "A5 00 03 50 01 04");
  EXPECT_FALSE(rs.next(s));
  ASSERT_TRUE(rs.rest(s));
  EXPECT_EQ(s.kind, Segment::Kind::Incomplete);
  EXPECT_EQ(toHex(s.bytes), "A5 00");
}

TEST(Session, AnswersRequestsAfterTheModePacketAndKeepsTheTrailer) {
  Description d = described("answer rdc\n data 01\nanswer roc\n");
  Session s(d, true);
  std::vector<int> lines =
      feed(s, modePacket() + rdcRequest() + modePacket() + rocRequest() + endOfJobPacket());
  EXPECT_EQ(lines, (std::vector<int>{-1, 1, -1, 3, -1}));
  EXPECT_EQ(s.log().requests, (std::vector<std::string>{rdcRequest(), rocRequest()}));
  EXPECT_EQ(toHex(s.log().trailer), "A5 00 06 40 03 04 20 20 20");
  EXPECT_TRUE(s.log().mismatches.empty());
}

TEST(Session, ReportsARequestWithoutTheModePacket) {
  Description d = described("answer rdc\n");
  Session s(d, true);
  EXPECT_EQ(feed(s, rdcRequest()), (std::vector<int>{1}));
  ASSERT_EQ(s.log().mismatches.size(), 1u);
  EXPECT_NE(s.log().mismatches[0].find("without the mode packet"), std::string::npos);
}

TEST(Session, ReportsAModePacketThatDiffers) {
  Description d = described("answer rdc\n");
  Session s(d, true);
  std::string mode = modePacket();
  // Index 18 is the last of the packet's 19 bytes, so the length still fits and only the content
  // differs.
  mode[18] = 0x2F;
  feed(s, mode + rdcRequest());
  ASSERT_EQ(s.log().mismatches.size(), 1u);
  EXPECT_NE(s.log().mismatches[0].find("mode packet differs"), std::string::npos);
}

TEST(Session, ReportsARequestTheDescriptionCannotAnswer) {
  Description d = described("answer supplies lang 0\n");
  Session s(d, true);
  EXPECT_EQ(feed(s, modePacket() + suppliesRequest(5)), (std::vector<int>{-1, -1}));
  ASSERT_EQ(s.log().mismatches.size(), 1u);
  EXPECT_NE(s.log().mismatches[0].find("supplies lang 5"), std::string::npos);
}

TEST(Session, UsesAnswersInTurnThenAnswersAgainWithTheLast) {
  Description d = described("answer supplies\n fail\nanswer supplies\n data 01\n");
  Session s(d, true);
  std::string one = modePacket() + suppliesRequest(0);
  EXPECT_EQ(feed(s, one + one + one), (std::vector<int>{-1, 1, -1, 3, -1, 3}));
  EXPECT_TRUE(s.log().mismatches.empty());
  EXPECT_EQ(s.log().notes.size(), 1u);
}

TEST(Session, InStrictOrderRefusesARequestOutOfTurnAndAnAnswerLeftOver) {
  Description d = described("order strict\nanswer rdc\nanswer roc\n");
  Session s(d, true);
  EXPECT_EQ(feed(s, modePacket() + rocRequest()), (std::vector<int>{-1, -1}));
  ASSERT_EQ(s.log().mismatches.size(), 3u);
  EXPECT_NE(s.log().mismatches[0].find("expected rdc (line 2)"), std::string::npos);
  EXPECT_NE(s.log().mismatches[1].find("rdc (line 2) was never asked for"), std::string::npos);
}
