// The supply records derived from the marker-supplies, colorant, general
// and localization tables.
#include <gtest/gtest.h>

#include "SNMPParser.h"
#include "SNMPTestMessages.h"
#include "SNMPWalkSuppliesTableParser.h"
#include "TraceTestSupport.h"

using namespace snmptest;

namespace {

// Checks how raw supply rows become supply records with a fixed ID, type, capacity, level and
// name. The tables are fed to an SNMPParser separately, and getSupplyInfo() brings them together:
// the colorant table decides the colour, while the general table picks the localization whose
// character set converts the names. Several tests leave a table out or change the feeding order,
// because a device may answer just some of the walks.
const char* const kSuppliesEntry = ".1.3.6.1.2.1.43.11.1.1";
const char* const kColorantEntry = ".1.3.6.1.2.1.43.12.1.1";
const char* const kLocalizationEntry = ".1.3.6.1.2.1.43.7.1.1";
const char* const kGeneralEntry = ".1.3.6.1.2.1.43.5.1.1";

// A supplies row by position: marker, colorant, class, type, description,
// unit, capacity, level.
std::vector<std::string> supply(const std::string& colorant, const std::string& type,
                                const std::string& description, const std::string& capacity,
                                const std::string& level) {
  return {"1", colorant, "3", type, description, "13", capacity, level};
}

// Colorant rows by position: marker, role, value, tonality.
const Rows kColorants = {{1, {"1", "3", "black", "256"}},
                         {2, {"1", "3", "cyan", "256"}},
                         {3, {"1", "3", "magenta", "256"}},
                         {4, {"1", "3", "yellow", "256"}}};

class SNMPSupplyTablesTest : public tracetest::TraceTest {
 protected:
  void feed(CommandID id, Data walk) { front_.parseData(&walk, id); }
  void feedSupplies(const Rows& rows) {
    feed(PRT_MARKER_SUPPLIES, walked(kSuppliesEntry, 2, rows));
  }
  SupplyList supplies() {
    SupplyList list;
    EXPECT_EQ(front_.getSupplyInfo(list), 0);
    return list;
  }
  SNMPParser front_;
};

struct SupplyCase {
  const char* what;
  std::vector<std::string> row;
  int fixedID;
  int supplyType;
};

TEST_F(SNMPSupplyTablesTest, TypeAndColourGiveTheFixedIdAndSupplyType) {
  // Within toner, drum and ink the ID is a base plus a colour step of 0 for black, 1 for cyan, 2
  // for magenta and 3 for yellow. Magenta toner is 1 + 2 = 3, yellow drum 16 + 3 = 19, cyan ink 64
  // + 1 = 65. The value 255 stands where no fixed ID applies. Descriptions are matched with exact
  // case, so "hole punch box" misses the 114 that "Hole Punch Box" gets.
  const SupplyCase cases[] = {
      {"magenta toner", supply("3", "3", "Magenta Toner", "100", "50"), 3, 3},
      {"toner without colorant row", supply("9", "3", "Toner", "100", "50"), 1, 3},
      {"waste toner", supply("0", "4", "Waste Toner Box", "100", "20"), 112, 7},
      {"yellow opc", supply("4", "9", "Drum", "100", "20"), 19, 4},
      {"black opc", supply("1", "9", "Drum", "100", "20"), 16, 4},
      {"cyan ink", supply("2", "5", "Ink", "100", "20"), 65, 6},
      {"ink cartridge without colour", supply("", "6", "Ink", "100", "20"), 64, 6},
      {"hole punch box", supply("0", "1", "Hole Punch Box", "100", "20"), 114, 7},
      {"hole punch box in other case", supply("0", "1", "hole punch box", "100", "20"), 255, 7},
      {"fuser", supply("0", "15", "Fuser", "100", "20"), 255, 5},
      {"staples", supply("0", "32", "Staples", "100", "20"), 255, 7},
      {"developer", supply("1", "10", "Developer", "100", "20"), 255, 0},
  };
  for (const SupplyCase& c : cases) {
    // A fresh parser for each case, so that no table from the case before can affect it.
    SNMPParser front;
    Data colorants = walked(kColorantEntry, 2, kColorants);
    Data supplies = walked(kSuppliesEntry, 2, {{1, c.row}});
    front.parseData(&colorants, PRT_MARKER_COLORANT);
    front.parseData(&supplies, PRT_MARKER_SUPPLIES);
    SupplyList list;
    front.getSupplyInfo(list);
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0]->fixedID, c.fixedID) << c.what;
    EXPECT_EQ(list[0]->supplyType, c.supplyType) << c.what;
  }
}

TEST_F(SNMPSupplyTablesTest, LevelsAndCapacitiesAsTheDeviceGivesThem) {
  // Negative levels become 0 but a negative capacity is kept, as row 3 shows with -2 in both
  // columns. Text that is no number, or is empty, counts as 0 in either.
  feedSupplies({{1, supply("1", "3", "Black Toner", "80", "40")},
                {2, supply("1", "3", "Black Toner", "100", "-3")},
                {3, supply("1", "3", "Black Toner", "-2", "-2")},
                {4, supply("1", "3", "Black Toner", "x", "")}});
  SupplyList list = supplies();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->maxCapacity, 80);
  EXPECT_EQ(list[0]->currentLevel, 40);
  EXPECT_EQ(list[1]->currentLevel, 0);
  EXPECT_EQ(list[2]->maxCapacity, -2);
  EXPECT_EQ(list[2]->currentLevel, 0);
  EXPECT_EQ(list[3]->maxCapacity, 0);
  EXPECT_EQ(list[3]->currentLevel, 0);
  EXPECT_EQ(list[0]->name, "Black Toner");
}

TEST_F(SNMPSupplyTablesTest, WithoutColorantTableColouredSuppliesCountAsBlack) {
  feedSupplies({{1, supply("2", "3", "Cyan Toner", "100", "50")},
                {2, supply("3", "9", "Magenta Drum", "100", "50")},
                {3, supply("4", "5", "Yellow Ink", "100", "50")}});
  SupplyList list = supplies();
  ASSERT_EQ(list.size(), 3u);
  // The colorant numbers 2, 3 and 4 cannot be looked up, so each supply gets the black ID of its
  // kind: 1 for toner, 16 for drum, 64 for ink.
  EXPECT_EQ(list[0]->fixedID, 1);
  EXPECT_EQ(list[1]->fixedID, 16);
  EXPECT_EQ(list[2]->fixedID, 64);
}

TEST_F(SNMPSupplyTablesTest, ColorantAnsweredAfterTheSuppliesStillColoursThem) {
  feedSupplies({{1, supply("2", "3", "Cyan Toner", "100", "50")}});
  // The colour must not be fixed while the supplies table is being fed; the records have to
  // reflect tables that arrive later.
  feed(PRT_MARKER_COLORANT, walked(kColorantEntry, 2, kColorants));
  EXPECT_EQ(supplies()[0]->fixedID, 2);
}

TEST_F(SNMPSupplyTablesTest, NamesConvertFromTheCurrentLocalizationsCharacterSet) {
  // Localization 2 uses code page 850, in which 0x9A is U+00DC.
  feed(PRT_LOCALIZATION,
       walked(kLocalizationEntry, 2, {{1, {"en", "US", "106"}}, {2, {"de", "DE", "2009"}}}));
  // The second value, 2, names the current localization, so row 2's 2009 applies and not row 1's
  // 106. The expected bytes C3 9C are U+00DC in UTF-8.
  feed(PRT_GENERAL, walked(kGeneralEntry, 1, {{1, {"12", "2"}}}, ""));
  feedSupplies({{1, supply("1", "3", "Toner \x9A", "100", "50")}});
  EXPECT_EQ(supplies()[0]->name, "Toner \xC3\x9C");
}

TEST_F(SNMPSupplyTablesTest, UnknownCurrentLocalizationOrNoGeneralTableLeavesNamesAsSent) {
  feed(PRT_LOCALIZATION, walked(kLocalizationEntry, 2, {{1, {"de", "DE", "2009"}}}));
  // Localization 7 is not in the table. The one row there must not be used as a substitute, so the
  // byte stays as it was sent.
  feed(PRT_GENERAL, walked(kGeneralEntry, 1, {{1, {"12", "7"}}}, ""));
  feedSupplies({{1, supply("1", "3", "Toner \x9A", "100", "50")}});
  EXPECT_EQ(supplies()[0]->name, "Toner \x9A");

  // Second case: the general table is missing altogether, so nothing says which localization is
  // current.
  SNMPParser front;
  Data localization = walked(kLocalizationEntry, 2, {{1, {"de", "DE", "2009"}}});
  Data walk = walked(kSuppliesEntry, 2, {{1, supply("1", "3", "Toner \x9A", "100", "50")}});
  front.parseData(&localization, PRT_LOCALIZATION);
  front.parseData(&walk, PRT_MARKER_SUPPLIES);
  SupplyList list;
  front.getSupplyInfo(list);
  EXPECT_EQ(list[0]->name, "Toner \x9A");
}

TEST_F(SNMPSupplyTablesTest, NamesAreCleanedOfWhatWouldBreakTheReportLine) {
  // The name has 15 characters before the 80 added ones, 95 in all, and is cut to 64. Each
  // offending character becomes one blank, so the positions of the others do not move.
  feedSupplies({{1, supply("1", "3", "Bla\"ck,To'ner\\\x01" + std::string(80, 'x'), "1", "1")}});
  std::string name = supplies()[0]->name;
  EXPECT_EQ(name.substr(0, 12), "Bla ck To ne");
  EXPECT_EQ(name.size(), 64u);
  EXPECT_EQ(name.find_first_of("\"',\\\x01"), std::string::npos);
}

TEST_F(SNMPSupplyTablesTest, MissingColumnsLeaveFieldsEmptyAndNumbersZero) {
  // The row stops after the type, so description, unit, capacity and level are missing; the type
  // alone still yields supply type 3.
  feedSupplies({{1, {"1", "2", "3", "3"}}});
  SupplyList list = supplies();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->name, "");
  EXPECT_EQ(list[0]->maxCapacity, 0);
  EXPECT_EQ(list[0]->supplyType, 3);
}

TEST_F(SNMPSupplyTablesTest, ColourOfASupplyIsExactAndCaseSensitive) {
  SNMPParser front;
  Data colorants =
      walked(kColorantEntry, 2, {{1, {"1", "3", "Cyan", "256"}}, {2, {"1", "3", "cyan", "256"}}});
  front.parseData(&colorants, PRT_MARKER_COLORANT);
  SNMPWalkSuppliesTableParser table(&front);
  // Loads the colorants from the parser given to the constructor, so it has to run before
  // isCMYK().
  table.derive();
  // Row 1 says "Cyan" with a capital and is not recognised. Like the unknown row 5 and the empty
  // index below, it falls back to black.
  EXPECT_EQ(table.isCMYK("1"), 'K');
  EXPECT_EQ(table.isCMYK("2"), 'C');
  EXPECT_EQ(table.isCMYK("5"), 'K');
  EXPECT_EQ(table.isCMYK(""), 'K');
}

}  // namespace
