// Parser results mapped to installable-option defaults and marker attributes.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "FakeParser.h"
#include "PPDParser.h"
#include "TraceTestSupport.h"

namespace {

using tracetest::fakeSystem;

// Drives PPDParser with fake devices and compares the pairs it produces. Most tests set the
// answers a fake parser gives and go through createData by way of configure or levels, each of
// which starts from an empty map and a new PPDParser. Comparing whole maps catches extra keys as
// well as wrong values. Tests that depend on the system version replace its name and release
// before asking for levels.
class PPDParserTest : public tracetest::TraceTest {
 protected:
  KeyValueMap configure(FakeParser& parser, int* result = nullptr) {
    KeyValueMap out;
    int r = PPDParser().createData(AUTO_CONFIGURE, &parser, out);
    if (result) *result = r;
    return out;
  }
  // Returns the pairs but not the result, so a refused report shows up as an empty map.
  KeyValueMap levels(std::vector<supplyInfo_> supplies) {
    FakeParser parser;
    parser.supplies = std::move(supplies);
    KeyValueMap out;
    PPDParser().createData(REPORT_LEVELS, &parser, out);
    return out;
  }
};

KeyValueMap allFalse(std::initializer_list<const char*> keywords) {
  KeyValueMap m;
  for (const char* k : keywords) m[std::string("Default") + k] = "False";
  return m;
}

const std::initializer_list<const char*> kTrays = {"OptTray2",
                                                   "OptTray3",
                                                   "OptTray4",
                                                   "OptTray5",
                                                   "OptManualEnvelope",
                                                   "OptEnvFeeder",
                                                   "OptMultipurposeFeeder"};
const std::initializer_list<const char*> kFinishers = {"OptStapler", "OptFold", "OptHolePunch",
                                                       "OptOffset"};

KeyValueMap allBinsFalse() {
  KeyValueMap m;
  // Matches the fifteen keywords of the output table, whose device identifiers are 2 to 16.
  for (int n = 1; n <= 15; ++n) m["DefaultOptBin" + std::to_string(n)] = "False";
  return m;
}

TEST_F(PPDParserTest, EveryKeywordOfAnAnsweredCategoryIsReported) {
  FakeParser parser;
  parser.trays = OptionMap{{2, "Tray 2"}, {131, "MP"}};
  // Empty but answered: all fifteen bin keywords must appear as False. Leaving the category unset
  // would give none.
  parser.bins = OptionMap{};
  parser.finishers = OptionMap{};
  parser.duplex = 1;
  parser.flash = 0;
  int result = 1;
  KeyValueMap got = configure(parser, &result);

  KeyValueMap want = allFalse(kTrays);
  // insert never overwrites, which is harmless here since the three keyword groups have no key in
  // common. The True values are assigned afterwards for that reason.
  for (auto& kv : allBinsFalse()) want.insert(kv);
  for (auto& kv : allFalse(kFinishers)) want.insert(kv);
  want["DefaultOptTray2"] = "True";
  want["DefaultOptMultipurposeFeeder"] = "True";
  want["DefaultOptDuplex"] = "True";
  want["DefaultOptFlash"] = "False";
  EXPECT_EQ(got, want);
  EXPECT_EQ(result, 0);
}

TEST_F(PPDParserTest, UnansweredCategoryAddsNoKeyAtAll) {
  FakeParser parser;
  // Identifiers 2 and 16 are the two ends of the bin table, OptBin1 and OptBin15. Identifier 40
  // has no keyword and must vanish without a trace.
  parser.bins = OptionMap{{2, ""}, {16, ""}, {40, "unknown bin"}};
  KeyValueMap got = configure(parser);
  KeyValueMap want = allBinsFalse();
  want["DefaultOptBin1"] = "True";
  want["DefaultOptBin15"] = "True";
  EXPECT_EQ(got, want);
}

TEST_F(PPDParserTest, DuplexerAndFlashStates) {
  struct Case {
    int state;
    const char* duplex;
    const char* flash;
  };
  // State -1 is the row that separates the two: the duplexer counts it as installed, flash does
  // not. State 2 counts for neither.
  for (Case c : {Case{1, "True", "True"}, Case{-1, "True", "False"}, Case{0, "False", "False"},
                 Case{2, "False", "False"}}) {
    FakeParser parser;
    parser.duplex = c.state;
    parser.flash = c.state;
    KeyValueMap got = configure(parser);
    EXPECT_EQ(got, (KeyValueMap{{"DefaultOptDuplex", c.duplex}, {"DefaultOptFlash", c.flash}}))
        << c.state;
  }
}

TEST_F(PPDParserTest, ResultIsThatOfTheLastTableCategory) {
  FakeParser nothing;
  int result = 0;
  EXPECT_TRUE(configure(nothing, &result).empty());
  EXPECT_EQ(result, -1);
  FakeParser onlyDuplex;
  onlyDuplex.duplex = 1;
  // The duplex pair is added, yet the result stays -1 because trays, bins and finishers all went
  // unanswered.
  configure(onlyDuplex, &result);
  EXPECT_EQ(result, -1);
  FakeParser finishers;
  finishers.finishers = OptionMap{{1, "staple"}};
  EXPECT_EQ(configure(finishers, &result)["DefaultOptStapler"], "True");
  EXPECT_EQ(result, 0);
}

TEST_F(PPDParserTest, UnknownRequestTypeAddsNothing) {
  FakeParser parser;
  parser.duplex = 1;
  KeyValueMap out;
  PPDParser mapping;
  EXPECT_EQ(mapping.createData(static_cast<RequestType>(7), &parser, out), -1);
  // Type 2 has an operation that adds nothing and gives 0, while type 7 has no row at all. Both
  // leave out empty.
  EXPECT_EQ(mapping.createData(static_cast<RequestType>(2), &parser, out), 0);
  EXPECT_TRUE(out.empty());
  // Both real operations refuse a null parser before asking it anything.
  EXPECT_EQ(mapping.createData(AUTO_CONFIGURE, nullptr, out), -1);
  EXPECT_EQ(mapping.createData(REPORT_LEVELS, nullptr, out), -1);
}

class ThrowingParser : public FakeParser {
 public:
  // Bins are asked for after trays and before finishers, so the throw lands with the tray pairs
  // already set.
  int getBins(OptionMap&) override { throw std::runtime_error("device gone"); }
};

TEST_F(PPDParserTest, ExceptionEndsTheOperationButKeepsWhatWasSet) {
  ThrowingParser parser;
  parser.trays = OptionMap{{3, ""}};
  KeyValueMap out;
  EXPECT_EQ(PPDParser().createData(AUTO_CONFIGURE, &parser, out), -1);
  EXPECT_EQ(out["DefaultOptTray3"], "True");
  // count is used because indexing the map would itself add the missing key.
  EXPECT_EQ(out.count("DefaultOptBin1"), 0u);
}

TEST_F(PPDParserTest, SupplyLevels) {
  struct Case {
    const char* what;
    supplyInfo_ supply;
    const char* level;
  };
  // The arguments are identifier, type, capacity and current level. The row with INT_MAX needs 64
  // bits, as 2147483647 * 100 / 1 is 214748364700. For -2 of 3, -200 / 3 truncates to -66, not
  // -67.
  const Case cases[] = {
      {"capacity 0", FakeParser::supply(1, 1, 0, 50), "0"},
      {"negative capacity", FakeParser::supply(1, 1, -5, 50), "0"},
      {"three quarters", FakeParser::supply(1, 1, 200, 150), "75"},
      {"truncated", FakeParser::supply(1, 1, 3, 2), "66"},
      {"hole-punch box counts down", FakeParser::supply(114, 7, 100, 30), "70"},
      {"not clamped", FakeParser::supply(1, 1, 200, 300), "150"},
      {"large device values", FakeParser::supply(1, 1, 2000000000, 1500000000), "75"},
      {"largest level", FakeParser::supply(1, 1, 1, INT_MAX), "214748364700"},
      {"negative level truncates toward zero", FakeParser::supply(1, 1, 3, -2), "-66"},
  };
  for (const Case& c : cases) EXPECT_EQ(levels({c.supply})["marker-levels"], c.level) << c.what;
}

TEST_F(PPDParserTest, WasteTonerCountsDownExceptOnOSX108) {
  struct Case {
    const char* sysname;
    const char* release;
    const char* level;
  };
  // Darwin 12 is OS X 10.8, the one row where 20 of 100 stays 20; the others report 100 - 20 = 80.
  // The Linux row has the same release number and shows that the system name matters as well.
  const Case cases[] = {{"Darwin", "10.8.0", "80"},
                        {"Darwin", "11.4.2", "80"},
                        {"Darwin", "12.5.0", "20"},
                        {"Darwin", "13.4.0", "80"},
                        {"Linux", "12.0.0", "80"}};
  for (const Case& c : cases) {
    fakeSystem(c.sysname, c.release);
    KeyValueMap got = levels({FakeParser::supply(112, 1, 100, 20)});
    EXPECT_EQ(got["marker-levels"], c.level) << c.release;
    EXPECT_EQ(got["marker-types"], "wasteToner");
  }
}

TEST_F(PPDParserTest, SkipsIdentifier42AndUnknownSupplyTypes) {
  // Three supplies drop out: identifier 42 whatever its type, and two with type 9, which the type
  // table lacks. Waste toner gets no exception from that rule.
  KeyValueMap got = levels({FakeParser::supply(42, 1, 100, 10, "hidden"),
                            FakeParser::supply(112, 9, 100, 10, "waste of type 9"),
                            FakeParser::supply(2, 9, 100, 10, "type 9"),
                            FakeParser::supply(3, 2, 100, 10, "Magenta")});
  EXPECT_EQ(got["marker-names"], "'\"Magenta\"'");
  // With all supplies skipped no marker attribute is added, not even an empty one.
  EXPECT_TRUE(levels({FakeParser::supply(42, 1, 1, 1), FakeParser::supply(1, 8, 1, 1)}).empty());
  EXPECT_TRUE(levels({}).empty());
}

TEST_F(PPDParserTest, FourParallelListsInParserOrder) {
  // Identifier 200 has no colour of its own and is reported as black. The order is the parser's,
  // not sorted by identifier or colour.
  KeyValueMap got = levels(
      {FakeParser::supply(68, 1, 100, 50, "Black"), FakeParser::supply(70, 2, 100, 40, "Cyan"),
       FakeParser::supply(69, 3, 100, 30, "Magenta"),
       FakeParser::supply(19, 4, 100, 20, "Yellow drum"),
       FakeParser::supply(200, 5, 100, 10, "Fuser"), FakeParser::supply(65, 6, 100, 0, "Ink")});
  EXPECT_EQ(
      got,
      (KeyValueMap{{"marker-colors", "#000000,#00FFFF,#FF00FF,#FFFF00,#000000,#00FFFF"},
                   {"marker-levels", "50,40,30,20,10,0"},
                   {"marker-names",
                    "'\"Black\"','\"Cyan\"','\"Magenta\"','\"Yellow drum\"','\"Fuser\"','\"Ink\"'"},
                   {"marker-types", "toner,toner,toner,opc,fuser,ink"}}));
}

TEST_F(PPDParserTest, SupplyNamesAreCleaned) {
  // The double quote, apostrophes, comma and backslash become blanks and the line feed disappears,
  // so the embedded "ATTR:" cannot begin a line of its own.
  KeyValueMap got = levels({FakeParser::supply(1, 1, 100, 50, "Bl\"ack\nATTR: x='1',y\\")});
  EXPECT_EQ(got["marker-names"], "'\"Bl ackATTR: x= 1  y \"'");
}

TEST_F(PPDParserTest, MappingIsTraced) {
  startTracing();
  FakeParser parser;
  parser.finishers = OptionMap{};
  configure(parser);
  std::string log = logText();
  EXPECT_NE(log.find("<+PPDParser:createDeviceUnitMap+>"), std::string::npos) << log;
  // The traced name is setDeviceUnitOption although the method is setFinishingUnitOption. Renaming
  // the method must not change this text.
  EXPECT_NE(log.find("<+PPDParser:setDeviceUnitOption+>"), std::string::npos);
  // The request type is logged as its number, so AUTO_CONFIGURE appears as 1.
  EXPECT_NE(log.find("Type =1 found in RequestType\n"), std::string::npos);
  EXPECT_NE(log.find("PPD Option Name =DefaultOptFold, Value=False\n"), std::string::npos);
  EXPECT_NE(log.find("Device Unit map size = 0\n"), std::string::npos);
}

}  // namespace
