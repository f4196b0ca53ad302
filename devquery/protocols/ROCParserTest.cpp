// The options text of the ROC answer and the flash memory it reports.
#include <gtest/gtest.h>

#include "NPATestAnswers.h"
#include "ROCParser.h"

using namespace npatest;

namespace {

// The ROC answer: header, one unread byte, the count, the text's length
// and the text.
std::string rocAnswer(int count, const std::string& text) {
  // The packet header fills offsets 0 to 4, so the count lands at 6, the length at 7 and the text
  // at 8. The length is one byte, which limits the text to 255 bytes. The count is given
  // separately because the parser only tells zero from non-zero.
  return packet(0x00, 0x01, bytes({0x00, count}) + be(text.size(), 1) + text);
}

// The answer lives only during this call. Later questions to the parser work on the strings it
// copied.
int parse(ROCParser& parser, const std::string& answer) {
  Data d = toData(answer);
  return parser.parseData(&d, ROC_COMMAND);
}

// The starting state 5 is neither 0 nor 1, so an untouched argument can be told from a written
// one.
struct FlashCase {
  const char* name;
  int count;
  std::string text;
  int result;  // of getFLash
  int state;   // after getFLash, starting from 5
};

// Failure messages show the case's name instead of a dump of the struct.
void PrintTo(const FlashCase& c, std::ostream* os) {
  *os << c.name;
}

class RocFlash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(RocFlash, ReportsTheFlashMemory) {
  ROCParser parser;
  const FlashCase& c = GetParam();
  // Even the broken texts must parse with 0: a bad pair shortens the result but is no error.
  EXPECT_EQ(parse(parser, rocAnswer(c.count, c.text)), 0);
  int state = 5;
  EXPECT_EQ(parser.getFLash(state), c.result);
  EXPECT_EQ(state, c.state);
}

// The length 16 keeps the two closing zero bytes (8 + 6 + 2), which a plain literal would lose. In
// the long case 60 nines exceed a long, and the pair after them must still be found.
INSTANTIATE_TEST_SUITE_P(
    Texts, RocFlash,
    ::testing::Values(FlashCase{"FlashAndDisk", 1, std::string("FLASH:1;HDD:0;\0\0", 16), 0, 1},
                      FlashCase{"FlashWithValueZeroCounts", 1, "FLASH:0;", 0, 1},
                      FlashCase{"OtherCaseDoesNotCount", 1, "Flash:1;", 0, 5},
                      FlashCase{"BlankBeforeTheColonStaysInTheName", 1, "FLASH :1;", 0, 5},
                      FlashCase{"BlankAfterASemicolonIsSkipped", 2, "HDD:1; FLASH:1;", 0, 1},
                      FlashCase{"NoOptions", 0, "FLASH:1;", 0, 5},
                      FlashCase{"NameWithoutColonEndsTheText", 1, "HDD;FLASH", 0, 5},
                      FlashCase{"ValueWithoutSemicolonEndsTheText", 1, "FLASH:1", 0, 5},
                      FlashCase{"PairAfterAnUnendedValueIsNotRead", 2, "HDD:1 FLASH:1", 0, 5},
                      FlashCase{"LongNamesAndValues", 2,
                                std::string(40, 'N') + ":" + std::string(60, '9') +
                                    ";FLASH:" + std::string(40, '1') + ";",
                                0, 1}),
    CaseName());

// The first colon is at position 7, so the stored name is "x;FLASH" and the state stays 0.
TEST(ROCParser, FirstPairIsNamedUpToItsColon) {
  ROCParser parser;
  // "FLASH" is preceded by text without a colon of its own.
  EXPECT_EQ(parse(parser, rocAnswer(1, "x;FLASH:1;")), 0);
  int state = 0;
  EXPECT_EQ(parser.getFLash(state), 0);
  EXPECT_EQ(state, 0);
}

// With one byte behind the header, offset 6 is already past the end.
TEST(ROCParser, AnswerOfSixBytesIsTooShort) {
  ROCParser parser;
  EXPECT_EQ(parse(parser, packet(0x00, 0x01, bytes({0x00}))), INSUFFICIENT_NPA_DATA_ERROR);
  int state = 5;
  EXPECT_EQ(parser.getFLash(state), NOT_AVAILABLE);
  EXPECT_EQ(state, 5);
}

TEST(ROCParser, TextLengthPastTheAnswerFailsTheParse) {
  ROCParser parser;
  // 0xC8 announces 200 bytes of text where 8 follow.
  std::string answer = packet(0x00, 0x01, bytes({0x00, 0x01, 0xC8}) + "FLASH:1;");
  EXPECT_EQ(parse(parser, answer), INVALID_RESPONSE_DATA_ERROR);
  int state = 5;
  EXPECT_EQ(parser.getFLash(state), NOT_AVAILABLE);
  EXPECT_EQ(state, 5);
  // A count without a length byte.
  EXPECT_EQ(parse(parser, packet(0x00, 0x01, bytes({0x00, 0x01}))), INVALID_RESPONSE_DATA_ERROR);
}

TEST(ROCParser, PacketTestFailuresLeaveTheFlashOut) {
  ROCParser parser;
  std::string answer = rocAnswer(1, "FLASH:1;");
  // The extra byte lies behind the packet's end, so the packet test fails before any option is
  // read.
  EXPECT_EQ(parse(parser, answer + "x"), INVALID_RESPONSE_DATA_ERROR);
  EXPECT_EQ(parser.parseData(nullptr, ROC_COMMAND), NPA_DATA_RESPONSE_ERROR);
  int state = 5;
  EXPECT_EQ(parser.getFLash(state), NOT_AVAILABLE);
}

// The second answer has no "FLASH", yet the first answer's group is still searched because
// clearData drops nothing.
TEST(ROCParser, EarlierTextsStay) {
  ROCParser parser;
  parse(parser, rocAnswer(1, "FLASH:1;"));
  parse(parser, rocAnswer(1, "HDD:1;"));
  int state = 0;
  EXPECT_EQ(parser.getFLash(state), 0);
  EXPECT_EQ(state, 1);
}

// The arguments start with contents of their own, so a method that cleared or set them would be
// noticed.
TEST(ROCParser, AnswersNothingElse) {
  ROCParser parser;
  parse(parser, rocAnswer(1, "FLASH:1;"));
  OptionMap m{{1, "kept"}};
  SupplyList s;
  int v = 3;
  EXPECT_EQ(parser.getTrays(m), 0);
  EXPECT_EQ(parser.getBins(m), 0);
  EXPECT_EQ(parser.getFinishers(m), 0);
  EXPECT_EQ(parser.getSupplyInfo(s), 0);
  EXPECT_EQ(parser.getDuplex(v), 0);
  EXPECT_EQ(parser.getSNMPCodePage(v), 0);
  EXPECT_EQ(m, (OptionMap{{1, "kept"}}));
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(v, 3);
}

}  // namespace
