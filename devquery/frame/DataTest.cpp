// The byte buffer: ownership of copies, assign and append rules.
#include <gtest/gtest.h>

#include <string>

#include "Data.h"

namespace {

// Checks that a Data owns what it is given and that empty input leaves it alone. The bytesOf
// helper turns the buffer into a string by its counted length, so zero bytes survive the
// comparison, and a null buffer reads as an empty string. The cases are independent, each building
// its own Data.
std::string bytesOf(const Data& d) {
  return d.get()
             ? std::string(reinterpret_cast<const char*>(d.get()), static_cast<size_t>(d.size()))
             : std::string();
}

const unsigned char kFive[] = {1, 2, 3, 4, 5};

TEST(Data, EmptyDataHoldsNothing) {
  Data d;
  EXPECT_EQ(d.get(), nullptr);
  EXPECT_EQ(d.size(), 0);
  EXPECT_EQ(d.getErrorCode(), 0);
  EXPECT_EQ(d.getHeaderSize(), 0);
  EXPECT_EQ(d.getErrorCheckingByte(), 0);
}

TEST(Data, ZeroLengthCopyIsEmptyButAllocated) {
  Data d(kFive, 0);
  // Size and pointer differ here: no bytes are counted, yet the pointer is not null as it is for a
  // default-made Data.
  EXPECT_EQ(d.size(), 0);
  EXPECT_NE(d.get(), nullptr);
}

TEST(Data, HoldsItsOwnCopyOfBytesAndText) {
  unsigned char bytes[] = {0xA5, 0x00, 0x06};
  Data d(bytes, 3);
  // Changing the source after construction shows that the Data does not alias it.
  bytes[0] = 0;
  // The explicit length 3 is needed because a plain literal would end at the zero byte.
  EXPECT_EQ(bytesOf(d), std::string("\xA5\x00\x06", 3));
  Data t(std::string("a\0b", 3));
  EXPECT_EQ(t.size(), 3);
  EXPECT_EQ(bytesOf(t), std::string("a\0b", 3));
}

TEST(Data, AssignWithNothingNeverEmptiesTheData) {
  Data d(kFive, 5);
  d.assign(kFive, 0);
  d.assign(nullptr, 3);
  d.assign(kFive, -1);
  EXPECT_EQ(d.size(), 5);
  d.setHeaderSize(5);
  // Skips three of the five bytes, so 4 and 5 replace the old content.
  d.assign(kFive + 3, 2);
  EXPECT_EQ(bytesOf(d), "\x04\x05");
  EXPECT_EQ(d.getHeaderSize(), 5) << "assign keeps the other fields";
}

TEST(Data, AppendJoinsInOrder) {
  Data d;
  const unsigned char three[] = {'a', 'b', 'c'};
  const unsigned char four[] = {'d', 'e', 'f', 'g'};
  d.append(three, 3);
  EXPECT_EQ(bytesOf(d), "abc");
  d.append(four, 4);
  d.append(nullptr, 4);
  d.append(four, 0);
  EXPECT_EQ(d.size(), 7);
  EXPECT_EQ(bytesOf(d), "abcdefg");
}

TEST(Data, CopyOwnsFreshBytesAndStartsWithoutErrorCode) {
  Data d(kFive, 5);
  d.setHeaderSize(5);
  d.setErrorCheckingByte(3);
  d.setErrorCode(9);
  Data copy(d);
  EXPECT_NE(copy.get(), d.get());
  EXPECT_EQ(bytesOf(copy), bytesOf(d));
  EXPECT_EQ(copy.getHeaderSize(), 5);
  EXPECT_EQ(copy.getErrorCheckingByte(), 3);
  EXPECT_EQ(copy.getErrorCode(), 0);

  Data target(std::string("old"));
  target.setErrorCode(4);
  target = d;
  EXPECT_EQ(bytesOf(target), bytesOf(d));
  EXPECT_EQ(target.getErrorCode(), 0);
  // The reference makes this a self-assignment, which must keep the bytes.
  Data& same = target;
  target = same;
  EXPECT_EQ(bytesOf(target), bytesOf(d));
}

TEST(Data, CommandDataTypeIsUnmarkedUntilSet) {
  Data d;
  EXPECT_EQ(d.getCommandDataType(), CMD_DATA_NONE);
  d.setCommandDataType(SNMP_WALK);
  EXPECT_EQ(d.getCommandDataType(), SNMP_WALK);
}

}  // namespace
