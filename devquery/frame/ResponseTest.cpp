// Answer packets kept by sequence number.
#include <gtest/gtest.h>

#include "Response.h"
#include "TraceTestSupport.h"

namespace {

// Joins the packets in sequence order, as the protocol builders do.
class JoiningResponse : public Response {
 public:
  int repackResponse(Data& answer, unsigned int) override {
    // The map iterates in ascending key order, so the order of arrival does not matter.
    for (const auto& p : packets) answer.append(p.second->get(), p.second->size());
    return 0;
  }
};

std::vector<int> keysOf(const Response& r) {
  std::vector<int> keys;
  r.getKeys(keys);
  return keys;
}

class ResponseTest : public tracetest::TraceTest {};

TEST_F(ResponseTest, KeepsPacketsBySequenceNumber) {
  JoiningResponse r;
  Data two(std::string("22"));
  Data zero(std::string("0"));
  // Packet 2 arrives before packet 0 and packet 1 never does.
  r.addData(2, &two);
  r.addData(0, &zero);
  // One past the highest number stored; the later packet 0 does not pull it back and the gap at 1
  // does not hold it.
  EXPECT_EQ(r.getExpectedSequence(), 3);
  EXPECT_EQ(keysOf(r), (std::vector<int>{0, 2}));
  EXPECT_EQ(r.getMaxSize(), 3);
  Data joined;
  r.repackResponse(joined, 0);
  // Packet 0 comes first in the joined text, although it was added last.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(joined.get()), 3), "022");
}

TEST_F(ResponseTest, SameSequenceReplacesTheCopyAndStillCountsTheOldSize) {
  JoiningResponse r;
  Data first(std::string("abc"));
  Data second(std::string("wxyz"));
  r.addData(2, &first);
  r.addData(2, &second);
  ASSERT_NE(r.getValue(2), nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(r.getValue(2)->get()), 4), "wxyz");
  // 3 bytes for the replaced packet and 4 for the new one: the sum is never reduced, so it can
  // exceed the joined length of 4.
  EXPECT_EQ(r.getMaxSize(), 7);
  EXPECT_EQ(r.getExpectedSequence(), 3);
}

TEST_F(ResponseTest, StoresACopyWithoutTheCallersHeaderFields) {
  JoiningResponse r;
  Data packet(std::string("abc"));
  packet.setHeaderSize(5);
  packet.setErrorCheckingByte(2);
  r.addData(0, &packet);
  Data* stored = r.getValue(0);
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, &packet);
  EXPECT_NE(stored->get(), packet.get());
  // Only the bytes and their count are passed on to the stored packet, so the 5 and the 2 set
  // above stay with the caller's.
  EXPECT_EQ(stored->getHeaderSize(), 0);
  EXPECT_EQ(stored->getErrorCheckingByte(), 0);
  EXPECT_EQ(r.getValue(1), nullptr);
}

TEST_F(ResponseTest, NullOrEmptyPacketIsOnlyTraced) {
  startTracing();
  JoiningResponse r;
  Data empty;
  r.addData(4, nullptr);
  r.addData(5, &empty);
  EXPECT_TRUE(keysOf(r).empty());
  EXPECT_EQ(r.getExpectedSequence(), 0);
  // The trace is written before the check for null or empty, so both numbers appear in the log
  // though neither was stored.
  EXPECT_NE(logText().find(" sequenceID =4\n"), std::string::npos);
  EXPECT_NE(logText().find(" sequenceID =5\n"), std::string::npos);
}

TEST_F(ResponseTest, ClearingForgetsEverything) {
  JoiningResponse r;
  Data p(std::string("x"));
  r.addData(0, &p);
  r.addData(1, &p);
  // Resets the sequence and the size along with the packets, so the builder can start on a new
  // answer.
  r.crearResponse();
  EXPECT_TRUE(keysOf(r).empty());
  EXPECT_EQ(r.getExpectedSequence(), 0);
  EXPECT_EQ(r.getMaxSize(), 0);
}

TEST_F(ResponseTest, GetKeysAppendsToTheList) {
  JoiningResponse r;
  Data p(std::string("x"));
  r.addData(1, &p);
  // The 9 put in beforehand must survive, since getKeys does not clear the list it is given.
  std::vector<int> keys = {9};
  r.getKeys(keys);
  EXPECT_EQ(keys, (std::vector<int>{9, 1}));
}

}  // namespace
