// The container header text and the tree walk, with hostile answers.
#include <gtest/gtest.h>

#include <map>

#include "NPAContainerParser.h"
#include "NPATestAnswers.h"

using namespace npatest;

namespace {

// Keeps every integer and string it meets, and walks into every container.
class RecordingParser : public NPAContainerParser {
 public:
  int parseData(Data* response, CommandID id) override { return parseAndWalk(response, id); }
  // Empties the items but keeps the widths, because parseAndWalk calls this between reading the
  // header text and walking the tree.
  int clearData() override {
    items.clear();
    return 0;
  }
  std::map<std::string, std::string> items;

 protected:
  void takeInteger(const std::string& path, int value) override {
    // A path met twice keeps its last value.
    items[path] = std::to_string(value);
  }
  void takeString(const std::string& path, const std::string& value) override {
    // The quotes tell the string '5' from the integer 5 in the map.
    items[path] = "'" + value + "'";
  }
  bool descendInto(const std::string&) override { return true; }
};

// The answer lives only for this call, so a test may afterwards look only at what the parser has
// copied out of it.
int parse(NPAContainerParser& parser, const std::string& answer) {
  Data d = toData(answer);
  return parser.parseData(&d, RDC_COMMAND);
}

TEST(NPAContainerHeader, ReadsTheFiveWidths) {
  NPAContainerParser parser;
  // The base class reads the header text without walking the tree, so a root with no elements is
  // enough.
  EXPECT_EQ(parse(parser, containerAnswer(container(1, {}))), 0);
  EXPECT_EQ(parser.getIdSize(), 1);
  EXPECT_EQ(parser.getDataTypeSize(), 1);
  EXPECT_EQ(parser.getElementCountSize(), 2);
  EXPECT_EQ(parser.getContainerLengthSize(), 2);
  EXPECT_EQ(parser.getValueLengthSize(), 2);
  EXPECT_EQ(parser.getParseStatus(), 0);
}

TEST(NPAContainerHeader, GroupsWithoutSeparatorLoseTheirFirstKey) {
  NPAContainerParser parser;
  // The first "}" is at 11, so the second group is searched from 14, the E of "NE:", and the count
  // width stays 0 while LD: is still found. The next "}" is at 22, so the third group is searched
  // from 25, the D of its only key.
  EXPECT_EQ(parse(parser, containerAnswer(container(1, {}), "P{ID:1 DT:1}{NE:2 LD:2}{LD:2}")), 0);
  EXPECT_EQ(parser.getIdSize(), 1);
  EXPECT_EQ(parser.getElementCountSize(), 0);
  EXPECT_EQ(parser.getContainerLengthSize(), 2);
  EXPECT_EQ(parser.getValueLengthSize(), 0);
}

struct HeaderCase {
  const char* name;
  std::string answer;
  int result;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.name;
}

class NPAContainerHeaderFailures : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(NPAContainerHeaderFailures, GivesItsResult) {
  NPAContainerParser parser;
  EXPECT_EQ(parse(parser, GetParam().answer), GetParam().result);
}

// The root would begin at byte 46, so an answer of 46 bytes has none. The length field is set to
// 43, which is 46 - 3 and agrees with the size, so the size alone is at fault.
std::string exactly46() {
  std::string a = containerAnswer("");
  a.resize(46);
  a[1] = 0;
  a[2] = 43;
  return a;
}

// The added "x" makes the answer one byte longer than its length field says. Of the widths, 9 is
// just above the limit of 8, -2 is below 0, and 99999999999 does not fit an int, so it is
// saturated and refused as too large.
INSTANTIATE_TEST_SUITE_P(
    Headers, NPAContainerHeaderFailures,
    ::testing::Values(
        HeaderCase{"AnswerOf46BytesIsTooShort", exactly46(), INSUFFICIENT_NPA_DATA_ERROR},
        HeaderCase{"LengthFieldDisagrees", containerAnswer(container(1, {})) + "x",
                   INVALID_RESPONSE_DATA_ERROR},
        HeaderCase{"NoStartByte", "\x01" + containerAnswer(container(1, {})).substr(1),
                   INVALID_RESPONSE_DATA_ERROR},
        HeaderCase{"NoP", containerAnswer(container(1, {}), "Q{ID:1 DT:1} {NE:2 LD:2} {LD:2}"),
                   INVALID_HEADER_INFO_ERROR},
        HeaderCase{"NoClosingBrace", containerAnswer(std::string(8, '\0'), "P{ID:1 DT:1"),
                   INVALID_HEADER_INFO_ERROR},
        HeaderCase{"WidthBeyondALong",
                   containerAnswer(container(1, {}), "P{ID:9 DT:1} {NE:2 LD:2} {LD:2}"),
                   INVALID_HEADER_INFO_ERROR},
        HeaderCase{"NegativeWidth",
                   containerAnswer(container(1, {}), "P{ID:1 DT:1} {NE:-2 LD:2} {LD:2}"),
                   INVALID_HEADER_INFO_ERROR},
        HeaderCase{"HugeWidth",
                   containerAnswer(container(1, {}), "P{ID:1 DT:1} {NE:99999999999 LD:2} {LD:2}"),
                   INVALID_HEADER_INFO_ERROR}),
    CaseName());

TEST(NPAContainerHeader, NullAndEmptyAnswers) {
  NPAContainerParser parser;
  EXPECT_EQ(parser.parseData(nullptr, RDC_COMMAND), NPA_DATA_RESPONSE_ERROR);
  EXPECT_EQ(parser.getParseStatus(), NPA_DATA_RESPONSE_ERROR);
  // Too short comes first, and leaves the status as it was.
  Data empty;
  // The size is tested before the packet, so this call does not touch the status left by the null
  // answer.
  EXPECT_EQ(parser.parseData(&empty, RDC_COMMAND), INSUFFICIENT_NPA_DATA_ERROR);
  EXPECT_EQ(parser.getParseStatus(), NPA_DATA_RESPONSE_ERROR);
}

TEST(NPAContainerWalk, RootWithOneInteger) {
  RecordingParser parser;
  // The bytes of the root as the device sends them.
  std::string root = bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x05, 0x02, 0x01, 0x00, 0x01, 0x07});
  // The root reads as ID 1, type 0, count 1 and length 5. Its element follows with ID 2, type 1,
  // length 1 and value 7, so the path is "1.2".
  EXPECT_EQ(parse(parser, containerAnswer(root)), 0);
  EXPECT_EQ(parser.items, (std::map<std::string, std::string>{{"1.2", "7"}}));
}

TEST(NPAContainerWalk, NestedPathsStringsAndUnknownTypes) {
  RecordingParser parser;
  // Type 7 is none of the three the walk knows; its value is stepped over by its length of 2 and
  // leaves no item.
  std::string unknown = be(9, 1) + be(7, 1) + be(2, 2) + "zz";
  std::string root = container(
      1, {container(2, {intItem(4, 0x01020304, 4), strItem(5, "Tray 1"), unknown}), intItem(3, 9)});
  EXPECT_EQ(parse(parser, containerAnswer(root)), 0);
  // 0x01020304 is 16777216 + 131072 + 768 + 4 = 16909060.
  EXPECT_EQ(parser.items, (std::map<std::string, std::string>{
                              {"1.2.4", "16909060"}, {"1.2.5", "'Tray 1'"}, {"1.3", "9"}}));
}

TEST(NPAContainerWalk, IntegerWiderThan32BitsKeepsTheLowBits) {
  RecordingParser parser;
  // The five bytes are 01 00 00 00 05, and the leading 01 is shifted out of the 32-bit number.
  EXPECT_EQ(parse(parser, containerAnswer(container(1, {intItem(2, 0x0100000005UL, 5)}))), 0);
  EXPECT_EQ(parser.items["1.2"], "5");
}

// Wraps one integer in depth containers. The outermost is walked at depth 0, so the innermost is
// at depth - 1.
std::string deepTree(int depth) {
  std::string tree = intItem(1, 1);
  for (int i = 0; i < depth; ++i) tree = container(2, {tree});
  return tree;
}

// With 1-byte IDs and types the count stands in bytes 2 and 3 of the container, high byte first.
// The tree is a copy, so the rest of it stays consistent and only the count is false.
std::string withCount(std::string tree, int count) {
  tree[2] = static_cast<char>(count >> 8);
  tree[3] = static_cast<char>(count & 0xFF);
  return tree;
}

// The body length follows the count, in bytes 4 and 5.
std::string withLength(std::string tree, int length) {
  tree[4] = static_cast<char>(length >> 8);
  tree[5] = static_cast<char>(length & 0xFF);
  return tree;
}

// Trees whose fields point outside the answer, or nest without end.
struct HostileCase {
  const char* name;
  std::string root;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

class NPAContainerHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(NPAContainerHostile, FailsTheParseAndKeepsNothing) {
  RecordingParser parser;
  EXPECT_EQ(parse(parser, containerAnswer(GetParam().root)), INVALID_RESPONSE_DATA_ERROR);
  // With one element and a count of 2 the integer is delivered before the second element is
  // missed, so the map is empty only because the failed walk clears it.
  EXPECT_TRUE(parser.items.empty());
  EXPECT_EQ(parser.getParseStatus(), INVALID_RESPONSE_DATA_ERROR);
}

// A count of 0xFFFF is refused before any element is read, a count of 2 only when the second is
// looked for. In ChildBodyBeyondParent the 200 zero bytes behind the root keep the child's body
// inside the answer, so only the comparison with the parent's end can refuse it. The deepest tree
// has 34 containers, the innermost at depth 33, one above the cap.
INSTANTIATE_TEST_SUITE_P(
    Trees, NPAContainerHostile,
    ::testing::Values(
        HostileCase{"RootHeaderCut", bytes({0x01, 0x00, 0x00})},
        HostileCase{"BodyLongerThanAnswer", withLength(container(1, {intItem(2, 1)}), 0x7FFF)},
        HostileCase{"CountBeyondTheBody", withCount(container(1, {intItem(2, 1)}), 0xFFFF)},
        HostileCase{"CountOneMoreThanElements", withCount(container(1, {intItem(2, 1)}), 2)},
        HostileCase{"ValueLengthBeyondTheBody",
                    container(1, {be(2, 1) + be(1, 1) + be(0x4000, 2) + "\x01"})},
        HostileCase{"ChildBodyBeyondParent",
                    container(1, {withLength(container(2, {intItem(1, 1)}), 200)}) +
                        std::string(200, '\0')},
        HostileCase{"NestingTooDeep", deepTree(NPAContainerParser::kMaxNestingDepth + 2)}),
    CaseName());

TEST(NPAContainerWalk, NestingUpToTheCapIsRead) {
  RecordingParser parser;
  EXPECT_EQ(parse(parser, containerAnswer(deepTree(NPAContainerParser::kMaxNestingDepth))), 0);
  // The single integer sits inside the innermost container, so one item shows that the walk
  // reached the bottom.
  EXPECT_EQ(parser.items.size(), 1u);
}

TEST(NPAContainerWalk, ZeroWidthElementsCannotBeCounted) {
  RecordingParser parser;
  // Without IDs and types the root is only its count (5) and length (0).
  std::string root = be(5, 2) + be(0, 2);
  // Elements without ID and type would take no bytes, so no body length could bound their number.
  // The count of 5 is refused before the loop.
  EXPECT_EQ(parse(parser, containerAnswer(root, "P{ID:0 DT:0} {NE:2 LD:2} {LD:2}")),
            INVALID_RESPONSE_DATA_ERROR);
}

TEST(NPABaseParser, FieldReaders) {
  const unsigned char b[] = {0x01, 0x02, 0xFF};
  // The high byte comes first: 1 * 256 + 2 = 258. A width of 0 gives 0, which the parser relies on
  // for fields left out of the header text.
  EXPECT_EQ(NPABaseParser::HexStrToLong(b, 0, 2), 258);
  EXPECT_EQ(NPABaseParser::HexStrToLong(b, 0, 0), 0);
  EXPECT_EQ(NPABaseParser::HexStrToLong(b, 1, 2), 0x02FF);
  EXPECT_EQ(NPABaseParser::ByteReverse(b, 2), 258);
  const unsigned char p[] = {0xA5, 0x00, 0x01, 0x00};
  // The length field in bytes 1 and 2 is 1, which fits a packet of 4 bytes as 4 - 3. With a size
  // of 3 it no longer agrees.
  EXPECT_TRUE(NPABaseParser::CheckForDataValidity(p, 4));
  EXPECT_FALSE(NPABaseParser::CheckForDataValidity(p, 3));
}

}  // namespace
