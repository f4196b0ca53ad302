// The container encoder against byte vectors written out by hand.
#include <gtest/gtest.h>

#include "sim/Bytes.h"
#include "sim/ContainerEncoder.h"
#include "sim/DescriptionParser.h"

using namespace npasim;

namespace {

std::string hex(const char* text) {
  std::string out;
  EXPECT_TRUE(parseHex(text, out)) << text;
  return out;
}

// The root container of the first answer of a description.
std::string rootOf(const std::string& description) {
  Description d;
  std::string error;
  EXPECT_TRUE(parseDescription(description, d, error)) << error;
  if (d.answers.empty()) return "";
  std::string out;
  EXPECT_TRUE(encodeNode(d.answers[0].root, d.answers[0].widths, out, error)) << error;
  return out;
}

}  // namespace

TEST(ContainerEncoder, WritesTheHeaderTextOfTheWidths) {
  EXPECT_EQ(headerText(Widths{}), "P{ID:1 DT:1} {NE:2 LD:2} {LD:2}");
  EXPECT_EQ(headerText(Widths{2, 1, 4, 4, 3}), "P{ID:2 DT:1} {NE:4 LD:4} {LD:3}");
}

struct TreeCase {
  const char* name;
  const char* description;
  const char* root;
};

void PrintTo(const TreeCase& c, std::ostream* os) {
  *os << c.name;
}

class TreeBytes : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeBytes, EncodeAsWrittenByHand) {
  EXPECT_EQ(toHex(rootOf(GetParam().description)), toHex(hex(GetParam().root)));
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, TreeBytes,
    testing::Values(
        // The root holding one integer with ID 2 and value 7.
        TreeCase{"OneInteger", "answer rdc\n 1.2 int:1 7\n", "01 00 0001 0005 02 01 0001 07"},
        TreeCase{"FourByteIntegerByDefault", "answer rdc\n 1.2 int 258\n",
                 "01 00 0001 0008 02 01 0004 00000102"},
        TreeCase{"NegativeInTwosComplement", "answer rdc\n 1.2 int:2 -2\n",
                 "01 00 0001 0006 02 01 0002 FFFE"},
        TreeCase{"StringWithoutTerminator", "answer rdc\n 1.3 string \"Ab\"\n",
                 "01 00 0001 0006 03 02 0002 4162"},
        // Containers come from the paths, in the order they first appear.
        TreeCase{
            "NestedContainers", "answer rdc\n 1.2.4.1 int:1 1\n 1.2.5 container\n",
            "01 00 0001 0017  02 00 0002 0011  04 00 0001 0005 01 01 0001 01  05 00 0000 0000"},
        TreeCase{"SiblingsShareTheirContainer",
                 "answer rdc\n 1.2.1.1 int:1 2\n 1.2.1.3 string \"T\"\n",
                 "01 00 0001 0016 02 00 0001 0010 01 00 0002 000A 01 01 0001 02 03 02 0001 54"},
        TreeCase{"RepeatedPathComponents", "answer rdc\n 1.2*2.3 int:1 1\n",
                 "01 00 0001 0011 02 00 0001 000B 02 00 0001 0005 03 01 0001 01"},
        TreeCase{"OtherWidths", "widths 2 1 1 4 1\nanswer rdc\n 1.300 int:1 9\n",
                 "0001 00 01 00000005 012C 01 01 09"},
        TreeCase{"UnknownDataTypeKeepsItsBytes", "answer rdc\n 1.7 type:9 AA BB\n",
                 "01 00 0001 0006 07 09 0002 AABB"},
        // Lies about sizes, for hostile answers.
        TreeCase{"DeclaredCountAndLength",
                 "answer rdc\n 1 container count=5 length=999\n 1.2 int:1 7\n",
                 "01 00 0005 03E7 02 01 0001 07"},
        TreeCase{"DeclaredValueLength", "answer rdc\n 1.2 string \"x\" length=400\n",
                 "01 00 0001 0005 02 02 0190 78"}),
    [](const testing::TestParamInfo<TreeCase>& p) { return std::string(p.param.name); });

TEST(ContainerEncoder, PlacesHeaderTextAtTwelveAndTheRootAtFortySix) {
  Description d;
  std::string error;
  ASSERT_TRUE(parseDescription("answer rdc\n 1.2 int:1 7\n", d, error)) << error;
  const std::string& p = d.answers[0].packets.at(0);
  ASSERT_EQ(p.size(), kRootOffset + 11);
  EXPECT_EQ(p.substr(kHeaderTextOffset, 31), "P{ID:1 DT:1} {NE:2 LD:2} {LD:2}");
  EXPECT_EQ(p.substr(kHeaderTextOffset + 31, 3), std::string(3, '\0'));
  EXPECT_EQ(toHex(p.substr(kRootOffset)), "01 00 00 01 00 05 02 01 00 01 07");
  EXPECT_EQ(toHex(p.substr(0, 5)), "A5 00 36 00 E0");
}

TEST(ContainerEncoder, RefusesFieldsThatDoNotFitTheirWidth) {
  const std::string longName(300, 'x');
  struct Case {
    std::string description;
    const char* message;
  } cases[] = {
      {"widths 1 1 1 2 2\nanswer rdc\n 1 container count=256\n", "element count 256"},
      {"answer rdc\n 1.256 int 1\n", "ID 256"},
      {"widths 1 1 2 1 2\nanswer rdc\n 1.2 string \"" + longName + "\"\n", "body length"},
      {"answer rdc\n 1.2 int:1 256\n", "does not fit in 1 byte"},
      {"answer rdc\n 1.2 int:1 -129\n", "does not fit in 1 byte"},
      {"answer rdc\n header \"" + std::string(35, 'P') + "\"\n", "header text"},
  };
  for (const Case& c : cases) {
    Description d;
    std::string error;
    EXPECT_FALSE(parseDescription(c.description, d, error)) << c.description;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}
