// The feature record: options in order, indices, texts, default, barred list.
#include <gtest/gtest.h>

#include "FakeFrameServices.h"
#include "PPDUIOption.h"

namespace panesuite {
namespace {

// Builds records by hand and reads them back through their getters, without a PPD file. The tests
// cover a half-given feature, a repeated keyword, the fallback for an unlisted one, and the
// default and barred options. The lookup test also compares the trace lines that FakeFrameServices
// collects.
TEST(PPDUIOptionTest, KeepsKeywordAndTextOnlyWhenBothAreGiven) {
  PPDUIOption both("MediaType", std::string("Media Type"));
  EXPECT_EQ("MediaType", both.getFeatureKeyword());
  EXPECT_EQ("Media Type", both.getFeatureDisplayString());
  PPDUIOption one("MediaType", std::nullopt);
  EXPECT_EQ("", one.getFeatureKeyword());
  EXPECT_EQ("", one.getFeatureDisplayString());
  EXPECT_FALSE(one.getDefaultOption());
  EXPECT_TRUE(one.getOptionValues().empty());
}

TEST(PPDUIOptionTest, AKeywordListedTwiceShowsBothEntriesWithTheLaterText) {
  PPDUIOption r("MediaType", std::string("Media Type"));
  // The three accepted options take the indices 0, 1 and 2; the two half-given calls below take
  // none.
  r.setOptionValueString(std::string("Plain"), std::string("Plain"));
  r.setOptionValueString(std::string("Bond 1"), std::string("Bond"));
  r.setOptionValueString(std::string("Bond 2"), std::string("Bond"));
  r.setOptionValueString(std::nullopt, std::string("Ignored"));
  r.setOptionValueString(std::string("Ignored"), std::nullopt);
  EXPECT_EQ((OptionList{{"Plain", "Plain"}, {"Bond", "Bond 2"}, {"Bond", "Bond 2"}}),
            r.getOptionValues());
  // The getter returns an optional, so a keyword that was not found would fail this comparison
  // rather than count as 0.
  EXPECT_EQ(2u, r.getIndexForOptionKeyword("Bond"));
  EXPECT_EQ(0u, r.getIndexForOptionKeyword("Plain"));
  EXPECT_FALSE(r.getIndexForOptionKeyword("Ignored"));
}

TEST(PPDUIOptionTest, AnUnlistedKeywordAnswersTheFirstOptionsText) {
  // Must exist before the lookups, or their trace lines would not be collected.
  FakeFrameServices services;
  PPDUIOption r("InputSlot", std::string("Paper Source"));
  // A record without options returns before it traces, which is why no line is expected yet.
  EXPECT_FALSE(r.getOptionStringValueforOptionKeyword(std::string("Tray1")));
  EXPECT_TRUE(services.lines.empty());
  r.setOptionValueString(std::string("Auto Select"), std::string("Auto"));
  r.setOptionValueString(std::string("Tray 1"), std::string("Tray1"));
  EXPECT_EQ("Tray 1", r.getOptionStringValueforOptionKeyword(std::string("Tray1")));
  EXPECT_EQ("Auto Select", r.getOptionStringValueforOptionKeyword(std::string("Tray9")));
  EXPECT_EQ("Auto Select", r.getOptionStringValueforOptionKeyword(std::nullopt));
  // The trace names the keyword asked for, not the option that answered: Tray9 stands beside "Auto
  // Select". A missing keyword is written as "(null)".
  EXPECT_EQ((std::vector<std::string>{
                "getOptionStringValueforOptionKeyword: Option =Tray1, and String Value =Tray 1",
                "getOptionStringValueforOptionKeyword: Option =Tray9, and String Value =Auto "
                "Select",
                "getOptionStringValueforOptionKeyword: Option =(null), and String Value =Auto "
                "Select"}),
            services.lines);
}

TEST(PPDUIOptionTest, KeepsTheDefaultAndTheBarredOptionsInOrder) {
  PPDUIOption r("InputSlot", std::string("Paper Source"));
  r.setDefaultOption(std::string("Tray1"));
  // An absent keyword does not clear the default set before.
  r.setDefaultOption(std::nullopt);
  EXPECT_EQ("Tray1", r.getDefaultOption());
  // Added out of alphabetical order, so sorting the list would make the comparison fail.
  r.setConflictOption("Tray3");
  r.setConflictOption("Tray2");
  EXPECT_EQ((std::vector<std::string>{"Tray3", "Tray2"}), r.getConflictOptions());
}

}  // namespace
}  // namespace panesuite
