// The PPD data store: its questions, the lazy default and constraint parses,
// and the help book.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "HelpBook.h"
#include "PPDDataStorage.h"
#include "ParserTestSupport.h"
#include "TempDir.h"

namespace panesuite {
namespace {

using testing::kSamplePPD;
using Strings = std::vector<std::string>;

// Each test makes its store as a local, so the store is destroyed before these members and its
// last trace lines still reach services.
class PPDDataStorageTest : public ::testing::Test {
 protected:
  // Points the help book lookup into the temporary directory; "%@" takes the manufacturer, so
  // VELDORA leads to VELDORA/PaneSuite.bundle there.
  void SetUp() override { setHelpBookPathFormatForTesting(books.path() + "/%@/PaneSuite.bundle"); }
  void TearDown() override { setHelpBookPathFormatForTesting(""); }

  FakeFrameServices services;
  FakeHostCallback callback{kSamplePPD};
  testsupport::TempDir books;
};

TEST_F(PPDDataStorageTest, AnswersTheQuestionsOfThePanels) {
  PPDDataStorage store(&callback);
  EXPECT_EQ("VELDORA", store.getManufacturer());
  EXPECT_FALSE(store.isColorDevice());
  EXPECT_TRUE(store.supportPrintAndHold());
  EXPECT_TRUE(store.supportTolverning());
  EXPECT_EQ("InputSlot", store.getFeatureKeyword("InputSlot"));
  EXPECT_EQ("Paper Source", store.getFeatureDisplayString("InputSlot"));
  EXPECT_EQ((OptionList{{"Auto", "Auto Select"}, {"Tray1", "Tray 1"}, {"Tray2", "Tray 2"}}),
            store.getOptionValuesForFeature("InputSlot"));
  EXPECT_EQ("Tray 1", store.getValueForOptionKeyword("Tray1", "InputSlot"));
  EXPECT_EQ("Tray 1", store.getOptionStringValueForOption("Tray1", "InputSlot"));
  // Indexes count from 0 in PPD order: Auto is 0, Tray1 is 1 and Tray2 is 2.
  EXPECT_EQ(2u, store.getOptionIndexForOption("Tray2", "InputSlot"));
  EXPECT_EQ("Auto", store.getDefaultOptionForFeature("InputSlot"));
  EXPECT_EQ("Installable Options", store.getGroupName("InstallableOptions"));
  // Tray2 is barred because the default of OptTray2 is "False", the value its constraint names;
  // the question resolves the defaults itself before it compares.
  EXPECT_EQ(Strings{"Tray2"}, store.getConflictOptionsWithInstallableItemForFeature("InputSlot"));
  EXPECT_EQ("False", store.isOptionInstalled("OptTray2"));
  EXPECT_EQ("True", store.isOptionInstalled("OptStapler"));
  // The counts are traced while the store is made, once per store, so the questions above add no
  // further lines.
  EXPECT_EQ(1u, services.count("-------------Items in _ppdUIGroup =2"));
  EXPECT_EQ(1u, services.count("-------------Items in _ppdFeatureObject =5"));
}

TEST_F(PPDDataStorageTest, AKeywordThePPDLacksIsAnsweredWithNothing) {
  PPDDataStorage store(&callback);
  EXPECT_FALSE(store.getFeatureKeyword("Fold"));
  EXPECT_FALSE(store.getFeatureDisplayString("Fold"));
  EXPECT_FALSE(store.getOptionValuesForFeature("Fold"));
  EXPECT_FALSE(store.getValueForOptionKeyword("On", "Fold"));
  EXPECT_FALSE(store.getOptionIndexForOption("On", "Fold"));
  EXPECT_FALSE(store.getDefaultOptionForFeature("Fold"));
  EXPECT_FALSE(store.getConflictOptionsWithInstallableItemForFeature("Fold"));
  EXPECT_FALSE(store.isOptionInstalled("OptFold"));
  EXPECT_FALSE(store.getGroupName("Fold"));
  // An index lookup answers nothing for an option the feature does not list, unlike the text
  // lookup, which falls back to the first text.
  EXPECT_FALSE(store.getOptionIndexForOption("Tray9", "InputSlot"));
}

// The edge cases of the store, one behaviour each.
TEST_F(PPDDataStorageTest, AnOptionListedTwiceShowsBothWithTheLaterText) {
  // Bond is listed at positions 0 and 2. Both entries stay in the list, but the text is held per
  // keyword, so "Bond 2" shows at both and the index answered is the later one, 2.
  callback.ppd =
      "*OpenUI *MediaType/Media Type: PickOne\n*MediaType Bond/Bond 1: \"\"\n"
      "*MediaType Plain/Plain: \"\"\n*MediaType Bond/Bond 2: \"\"\n*CloseUI: *MediaType\n";
  PPDDataStorage store(&callback);
  EXPECT_EQ((OptionList{{"Bond", "Bond 2"}, {"Plain", "Plain"}, {"Bond", "Bond 2"}}),
            store.getOptionValuesForFeature("MediaType"));
  EXPECT_EQ(2u, store.getOptionIndexForOption("Bond", "MediaType"));
  EXPECT_EQ("Bond 2", store.getValueForOptionKeyword("Bond", "MediaType"));
}

TEST_F(PPDDataStorageTest, AnUnlistedOptionAnswersTheFirstTextAndAnEmptyFeatureNothing) {
  // The added feature opens and closes without an option line, so it has a record and a display
  // text but nothing to choose from.
  callback.ppd = kSamplePPD + "*OpenUI *Empty/Empty: PickOne\n*CloseUI: *Empty\n";
  PPDDataStorage store(&callback);
  EXPECT_EQ("Auto Select", store.getValueForOptionKeyword("Tray9", "InputSlot"));
  EXPECT_EQ("Empty", store.getFeatureDisplayString("Empty"));
  EXPECT_FALSE(store.getValueForOptionKeyword("Any", "Empty"));
  // The empty list proves that the record exists; an unknown keyword would answer nothing at all.
  EXPECT_EQ(OptionList{}, store.getOptionValuesForFeature("Empty"));
}

TEST_F(PPDDataStorageTest, AFeatureWithoutDefaultLineHasNoDefault) {
  callback.ppd = "*OpenUI *Q/Q: PickOne\n*Q a/A: \"\"\n*CloseUI: *Q\n";
  PPDDataStorage store(&callback);
  EXPECT_FALSE(store.getDefaultOptionForFeature("Q"));
  // The default parse succeeds here, so this nothing comes from the record's unset default and not
  // from the check on unresolved defaults.
  EXPECT_FALSE(store.isOptionInstalled("Q"));
}

TEST_F(PPDDataStorageTest, TheBarredListsStayAsTheFirstQuestionFoundThem) {
  PPDDataStorage store(&callback);
  EXPECT_EQ(Strings{"Tray2"}, store.getConflictOptionsWithInstallableItemForFeature("InputSlot"));
  // By now the PPD has been read three times: for the features, for the defaults and for the
  // constraints.
  const int reads = callback.calls;
  std::string installed = kSamplePPD;
  // 23 is the length of "*DefaultOptTray2: False", so the whole statement is replaced. With "True"
  // a fresh parse would no longer bar Tray2, which makes a reread visible in the answers.
  installed.replace(installed.find("*DefaultOptTray2: False"), 23, "*DefaultOptTray2: True");
  callback.ppd = installed;
  EXPECT_EQ(Strings{"Tray2"}, store.getConflictOptionsWithInstallableItemForFeature("InputSlot"));
  EXPECT_EQ("False", store.isOptionInstalled("OptTray2"));
  // An unchanged count shows that the answers came from the stored records and not from the
  // changed text.
  EXPECT_EQ(reads, callback.calls);
}

TEST_F(PPDDataStorageTest, DefaultsAreReadWhenFirstNeededAndAgainAfterAFailure) {
  PPDDataStorage store(&callback);
  // Making the store reads the PPD once, for features, groups and attributes.
  EXPECT_EQ(1, callback.calls);
  const std::string ppd = *callback.ppd;
  callback.ppd.reset();
  EXPECT_FALSE(store.getDefaultOptionForFeature("InputSlot"));
  EXPECT_FALSE(store.isOptionInstalled("OptTray2"));
  // Each of the two questions retried the default parse and failed, which takes the count from 1
  // to 3.
  EXPECT_EQ(3, callback.calls);
  callback.ppd = ppd;
  EXPECT_EQ("Auto", store.getDefaultOptionForFeature("InputSlot"));
  EXPECT_EQ("False", store.isOptionInstalled("OptTray2"));
  // One successful read serves both questions, so the count rises by one and not by two.
  EXPECT_EQ(4, callback.calls);
  store.getConflictOptionsWithInstallableItemForFeature("InputSlot");
  store.getConflictOptionsWithInstallableItemForFeature("StapleJob");
  // The constraints take one read of their own, shared by the questions about both features.
  EXPECT_EQ(5, callback.calls);
}

TEST_F(PPDDataStorageTest, WithoutPPDTextNothingIsInstalledAndNothingBarred) {
  callback.ppd.reset();
  PPDDataStorage store(&callback);
  // Without text the attributes are never read, so the parser's initial value answers, and that
  // value is colour.
  EXPECT_TRUE(store.isColorDevice());
  EXPECT_FALSE(store.supportPrintAndHold());
  EXPECT_FALSE(store.supportTolverning());
  EXPECT_FALSE(store.getManufacturer());
  EXPECT_FALSE(store.isOptionInstalled("OptTray2"));
  EXPECT_FALSE(store.getConflictOptionsWithInstallableItemForFeature("InputSlot"));
  // The counts are traced even when the parse fails, because the store goes on after it.
  EXPECT_EQ(1u, services.count("-------------Items in _ppdFeatureObject =0"));
  EXPECT_TRUE(services.helpBooks.empty());
}

TEST_F(PPDDataStorageTest, WithoutCallbackEveryQuestionAnswersNothing) {
  // A null literal picks the raw pointer constructor, since the shared pointer one would need a
  // user-defined conversion.
  PPDDataStorage store(nullptr);
  EXPECT_FALSE(store.isColorDevice());
  EXPECT_FALSE(store.getManufacturer());
  EXPECT_FALSE(store.getDefaultOptionForFeature("InputSlot"));
  EXPECT_FALSE(store.getConflictOptionsWithInstallableItemForFeature("InputSlot"));
  EXPECT_FALSE(store.isOptionInstalled("OptTray2"));
  // The store returns before the parse when it has no callback, so not even a count of 0 is
  // traced.
  EXPECT_EQ(0u, services.count("-------------Items in", true));
}

TEST_F(PPDDataStorageTest, RegistersTheHelpBookOfTheManufacturer) {
  const std::string path = books.path() + "/VELDORA/PaneSuite.bundle";
  // The manufacturer's directory has to exist before the bundle can be made in it, as mkdir
  // creates a single level.
  ASSERT_EQ(0, ::mkdir((books.path() + "/VELDORA").c_str(), 0700));
  ASSERT_EQ(0, ::mkdir(path.c_str(), 0700));
  // A failing return code is traced and changes nothing else: the store is still made and the call
  // is still recorded.
  services.helpResult = -50;
  PPDDataStorage store(&callback);
  EXPECT_EQ(Strings{path}, services.helpBooks);
  EXPECT_EQ(1u, services.count("Calling AHRegisterHelpBook with path=" + path));
  EXPECT_EQ(1u, services.count(" AHRegisterHelpBook returns with : return Code = -50"));
}

TEST_F(PPDDataStorageTest, RegistersNoHelpBookWithoutABookOrAPlainManufacturer) {
  // This bundle sits directly in the books directory, where a manufacturer of "." would lead. The
  // test therefore passes only if such a name is refused before the path is checked for existence.
  ASSERT_EQ(0, ::mkdir((books.path() + "/PaneSuite.bundle").c_str(), 0700));
  const char* manufacturers[] = {"*Manufacturer: \"NoBook\"\n", "*Manufacturer: \"..\"\n",
                                 "*Manufacturer: \".\"\n", "*Manufacturer: \"\"\n", ""};
  for (const char* m : manufacturers) {
    // Each round makes a new store from its own text, because the manufacturer is read when the
    // store is made.
    callback.ppd = std::string(m) + "*OpenUI *Q/Q: PickOne\n*Q a/A: \"\"\n";
    PPDDataStorage store(&callback);
    EXPECT_TRUE(services.helpBooks.empty()) << m;
    EXPECT_EQ(0u, services.count("Calling AHRegisterHelpBook", true)) << m;
  }
}

TEST_F(PPDDataStorageTest, ReleasingTheStoreWritesItsTraceLines) {
  { PPDDataStorage store(&callback); }
  // The next line subtracts 2 from an unsigned size, which would wrap around if fewer lines had
  // been written.
  ASSERT_GE(services.lines.size(), 2u);
  EXPECT_EQ("+PPDDataStorage::dealloc", services.lines[services.lines.size() - 2]);
  EXPECT_EQ("-PPDDataStorage::dealloc", services.lines.back());
}

}  // namespace
}  // namespace panesuite
