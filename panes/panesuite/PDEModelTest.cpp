// The panel model base over the store and the bridge: keywords, lists and
// display texts, the installed state by the gating option's default, the
// barred options' positions, the mode and level lists of slider features,
// and stores and reads through the bridge with the host's conflict answer.
#include <gtest/gtest.h>

#include "PDEModel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

using testing::fixture;
using testing::RecordingHost;

// A model of the tests' own over the fixture's features.
class TestModel : public PDEModel {
 public:
  // The numbers also fix an order: the maps sort by type, so the keyword list expected in the
  // first test runs from kMedia to kPaperGroup.
  static constexpr FeatureType kMedia = 0;       // barred "Labels" while Tray 2 is missing
  static constexpr FeatureType kStaple = 1;      // gated by OptStapler
  static constexpr FeatureType kFold = 2;        // not in the PPD
  static constexpr FeatureType kToner = 3;       // with the printer's setting
  static constexpr FeatureType kHalftone = 4;    // without it
  static constexpr FeatureType kGateAbsent = 5;  // gated by an option the PPD lacks
  static constexpr FeatureType kPaperGroup = 6;  // a group keyword

  TestModel(std::shared_ptr<PPDDataStorage> store, std::shared_ptr<PrinterSettingHandler> handler)
      : PDEModel(std::move(store), std::move(handler)) {
    // The maps belong to the base class, so they can't stand in the initializer list and are
    // filled once the base is built. "Fold" and "Paper" are in on purpose: neither is a PPD
    // feature, which exercises the paths that answer nothing.
    _featureTypePPDkeywordMap = {{kMedia, "MediaType"},   {kStaple, "StapleJob"},
                                 {kFold, "Fold"},         {kToner, "TonerDarkness"},
                                 {kHalftone, "Halftone"}, {kGateAbsent, "Resolution"},
                                 {kPaperGroup, "Paper"}};
    // "Resolution" itself is in the PPD, so for kGateAbsent the missing gate alone decides the
    // answer.
    _featureTypeOptItemMap = {{kStaple, "OptStapler"}, {kGateAbsent, "OptDuplex"}};
  }
};

class PDEModelTest : public testing::PanelTest {
 protected:
  std::unique_ptr<TestModel> model(const std::string& ppd = fixture("fixture-panels.ppd"),
                                   std::map<std::string, std::string> stored = {}) {
    // Store and bridge get the same host, so one object supplies the PPD and records the settings.
    // Each call replaces the member, so checks through host concern the model built last.
    host = std::make_shared<RecordingHost>(ppd, stored);
    return std::make_unique<TestModel>(std::make_shared<PPDDataStorage>(host),
                                       std::make_shared<PrinterSettingHandler>(host));
  }
  std::shared_ptr<RecordingHost> host;
};

// Each pair is an option's key and its display text; the expected lists depend on both and on
// their order.
OptionList keys(std::initializer_list<std::pair<const char*, const char*>> entries) {
  OptionList list;
  for (const auto& e : entries) list.push_back(OptionEntry{e.first, e.second});
  return list;
}

TEST_F(PDEModelTest, AnswersFromThePPDForTheTypesKeywords) {
  auto m = model();
  EXPECT_EQ(m->getManufacturer(), "VELDORA");
  // "Fold" and "Paper" are expected here although the PPD has no such features, because the
  // keywords come from the map alone.
  EXPECT_EQ(m->getSupportedPPDOption(),
            (std::vector<std::string>{"MediaType", "StapleJob", "Fold", "TonerDarkness", "Halftone",
                                      "Resolution", "Paper"}));
  FeatureStrings texts = m->getFeatureDisplayStrings();
  // Five texts for seven types: kFold and kPaperGroup are absent rather than present with an empty
  // text.
  EXPECT_EQ(texts, (FeatureStrings{{TestModel::kMedia, "Paper Type"},
                                   {TestModel::kStaple, "Staple"},
                                   {TestModel::kToner, "Toner Darkness"},
                                   {TestModel::kHalftone, "Halftone"},
                                   {TestModel::kGateAbsent, "Resolution"}}));
  FeatureOptionLists lists = m->getOptionValuesForFeature();
  // count() is asked before any operator[], which would insert an empty list for a type that is
  // missing.
  EXPECT_EQ(lists.count(TestModel::kFold), 0u);
  EXPECT_EQ(lists.count(TestModel::kPaperGroup), 0u);
  EXPECT_EQ(lists[TestModel::kHalftone], keys({{"Fine", "Fine Lines"}, {"Smooth", "Smooth"}}));
  // Positions count from zero, so "Labels" is the third media type.
  EXPECT_EQ(m->getOptionIndexForFeatureType(TestModel::kMedia, std::string("Labels")), 2u);
  EXPECT_EQ(m->getOptionIndexForFeatureType(TestModel::kMedia, std::string("Foil")), std::nullopt);
  // An absent option gives the same answer as an unknown one, but it is turned away before the
  // store is asked.
  EXPECT_EQ(m->getOptionIndexForFeatureType(TestModel::kMedia, std::nullopt), std::nullopt);
  EXPECT_EQ(m->getValueForOptionKeyword(std::string("Thick"), TestModel::kMedia), "Thick Paper");
  EXPECT_EQ(m->getDefaultOptionForFeatureType(TestModel::kMedia), "Plain");
  EXPECT_EQ(m->getDefaultOptionForFeatureType(TestModel::kFold), std::nullopt);
  // A keyword needs only the map and a store, so kFold has one although the line above finds no
  // default for it. Type 42 is in no map and has none.
  EXPECT_EQ(m->getFeatureKeywordForFeatureType(TestModel::kFold), "Fold");
  EXPECT_EQ(m->getFeatureKeywordForFeatureType(42), std::nullopt);
  EXPECT_EQ(m->getGroupNameForFeatureType(TestModel::kPaperGroup), "Paper");
  EXPECT_EQ(m->getPanelName(), std::nullopt);
}

TEST_F(PDEModelTest, AFeatureIsInstalledByItsGatingOptionsDefault) {
  struct Case {
    const char* stapler;  // the PPD's "*DefaultOptStapler: " value
    // The comparison ignores case but accepts only the word "True", so "Yes" leaves the stapler
    // not installed.
    bool installed;
  } cases[] = {{"False", false}, {"True", true}, {"true", true}, {"TRUE", true}, {"Yes", false}};
  for (const auto& c : cases) {
    // The default is part of the PPD text, so each case gets its own edited PPD and a new model.
    // The first case replaces the line with itself.
    auto m = model(
        variant("fixture-panels.ppd",
                {{"*DefaultOptStapler: False", std::string("*DefaultOptStapler: ") + c.stapler}}));
    EXPECT_EQ(m->isFeatureInstalledForType(TestModel::kStaple), c.installed) << c.stapler;
    // Without a gating option a feature counts as installed; a gating
    // option the PPD lacks leaves it not installed.
    EXPECT_TRUE(m->isFeatureInstalledForType(TestModel::kMedia));
    EXPECT_FALSE(m->isFeatureInstalledForType(TestModel::kGateAbsent));
  }
  // The missing store is checked before the gate, so even kMedia, which has no gate, is not
  // installed here.
  TestModel storeless(nullptr, nullptr);
  EXPECT_FALSE(storeless.isFeatureInstalledForType(TestModel::kMedia));
}

TEST_F(PDEModelTest, BarredOptionsArePositionsInTheFeaturesList) {
  auto m = model();
  // The braces make a list with the single element 2, the position of "Labels"; parentheses would
  // make two zeros.
  EXPECT_EQ(m->getConflictingOptionsForFeatureType(TestModel::kMedia), std::vector<size_t>{2});
  EXPECT_EQ(m->getConflictingOptionsForFeatureType(TestModel::kStaple), std::vector<size_t>{1});
  // Two ways to an empty result: the toner feature is in the PPD but nothing of it is barred,
  // while "Fold" is no feature at all.
  EXPECT_TRUE(m->getConflictingOptionsForFeatureType(TestModel::kToner).empty());
  EXPECT_TRUE(m->getConflictingOptionsForFeatureType(TestModel::kFold).empty());
  // With Tray 2 installed nothing bars the labels.
  auto installed =
      model(variant("fixture-panels.ppd", {{"*DefaultOptTray2: False", "*DefaultOptTray2: True"}}));
  EXPECT_TRUE(installed->getConflictingOptionsForFeatureType(TestModel::kMedia).empty());
}

TEST_F(PDEModelTest, SliderFeaturesGetAModeListAndALevelList) {
  auto m = model();
  std::optional<OptionList> toner = m->getOptionValuesForFeatureType(TestModel::kToner);
  ASSERT_TRUE(toner);
  // "Printer Setting" is the text of the PPD's own entry, copied over; "Manual" is the localized
  // text of the added entry. The levels 1 to 5 stay out.
  EXPECT_EQ(m->createExplicitOptionValues(toner),
            keys({{"PrinterS", "Printer Setting"}, {"manual", "Manual"}}));
  EXPECT_EQ(m->createExplicitOptionValuesWithExclusion(toner), keys({{"1", "Light"},
                                                                     {"2", "Medium Light"},
                                                                     {"3", "Medium"},
                                                                     {"4", "Medium Dark"},
                                                                     {"5", "Dark"}}));
  // A list without the printer's setting: the manual entry alone, and the
  // same levels in the same order.
  std::optional<OptionList> halftone = m->getOptionValuesForFeatureType(TestModel::kHalftone);
  EXPECT_EQ(m->createExplicitOptionValues(halftone), keys({{"manual", "Manual"}}));
  EXPECT_EQ(m->createExplicitOptionValuesWithExclusion(halftone), *halftone);
  // No list and an empty list both give no modes at all, not even "manual". That entry needs at
  // least one option, as with halftone above.
  EXPECT_TRUE(m->createExplicitOptionValues(std::nullopt).empty());
  EXPECT_TRUE(m->createExplicitOptionValues(OptionList()).empty());
  EXPECT_TRUE(m->createExplicitOptionValuesWithExclusion(std::nullopt).empty());
}

TEST_F(PDEModelTest, StoresAndReadsGoThroughTheBridge) {
  // The host starts with a stored JRHOLDKEY, so the read further down needs no write before it.
  auto m = model(fixture("fixture-panels.ppd"), {{"JRHOLDKEY", "4711"}});
  EXPECT_TRUE(m->saveToPrintSetting("MediaType", std::string("Bond")));
  EXPECT_EQ(host->setting("MediaType"), "Bond");
  EXPECT_EQ(m->getFromPrintSetting("MediaType"), "Bond");
  EXPECT_EQ(traced("PDEModel:getFromPrintSetting: key = [MediaType], value = [Bond]"), 1u);
  EXPECT_EQ(m->getFromPrintSetting("JRHOLDKEY"), "4711");
  // The caller gets 4711 while the trace shows only the mask; the next check makes sure the digits
  // turn up nowhere in the trace.
  EXPECT_EQ(traced("PDEModel:getFromPrintSetting: key = [JRHOLDKEY], value = [****]"), 1u);
  EXPECT_EQ(traced("4711", true), 0u);
  // An absent value takes the key out of the settings; the recording host then answers "(none)"
  // for it.
  EXPECT_TRUE(m->saveToPrintSetting("MediaType", std::nullopt));
  EXPECT_EQ(host->setting("MediaType"), "(none)");
  // Refusals are written as keyword=value. The refused pair answers false and the other true, so
  // true means allowed.
  host->refused = {"MediaType=Labels"};
  EXPECT_FALSE(m->checkForConflictForOptionKey("MediaType", "Labels"));
  EXPECT_TRUE(m->checkForConflictForOptionKey("MediaType", "Bond"));
  // Both questions reached the host, once each and in order; the model answers neither by itself.
  EXPECT_EQ(host->asked, (std::vector<std::string>{"MediaType=Labels", "MediaType=Bond"}));

  // Without a bridge nothing is stored, read or allowed.
  TestModel bridgeless(std::make_shared<PPDDataStorage>(host), nullptr);
  // This model's store uses the same host, which was given a JRHOLDKEY value at the start. The
  // empty read therefore comes from the missing bridge, not from a missing setting.
  EXPECT_FALSE(bridgeless.saveToPrintSetting("MediaType", std::string("Bond")));
  EXPECT_EQ(bridgeless.getFromPrintSetting("JRHOLDKEY"), std::nullopt);
  EXPECT_FALSE(bridgeless.checkForConflictForOptionKey("MediaType", "Bond"));
}

TEST_F(PDEModelTest, WithoutAStoreEveryQuestionAnswersNothing) {
  TestModel m(nullptr, nullptr);
  EXPECT_EQ(m.getManufacturer(), std::nullopt);
  // The map does hold "MediaType" for kMedia; the lookup still answers nothing because it checks
  // for the store first. The option, default and conflict questions below stop at that same point.
  EXPECT_EQ(m.getFeatureKeywordForFeatureType(TestModel::kMedia), std::nullopt);
  EXPECT_EQ(m.getOptionValuesForFeatureType(TestModel::kMedia), std::nullopt);
  EXPECT_TRUE(m.getOptionValuesForFeature().empty());
  EXPECT_TRUE(m.getFeatureDisplayStrings().empty());
  EXPECT_EQ(m.getDefaultOptionForFeatureType(TestModel::kMedia), std::nullopt);
  EXPECT_TRUE(m.getConflictingOptionsForFeatureType(TestModel::kMedia).empty());
}

}  // namespace
}  // namespace panesuite
