// The panel controller base: filling pop-ups and labels (a missing feature
// hidden, barred options greyed, an uninstalled feature disabled and its
// label greyed), sliders (tick marks, end labels, the printer's setting and
// an unlisted value on the first level), the current value with the PPD
// default as fallback, stores with and without the host's conflict check,
// the host's panel calls, the help book, and the right-to-left language.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "HelpBook.h"
#include "PDEController.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::fixture;
using testing::RecordingHost;

// Runs the controller base against a recording host, a sample PPD and fake frame services. The
// small model gives each feature type one situation to show, such as a gated feature, one the PPD
// lacks, a list of levels or an empty list. A test gets its controller from controller(), passes
// it plain widget objects, and then checks the widgets, the settings and questions the host
// recorded, and the trace lines. The interface loader is not exercised here, so pop-ups are bound
// by hand.
class TestModel : public PDEModel {
 public:
  static constexpr FeatureType kMedia = 0;
  static constexpr FeatureType kStaple = 1;  // gated by OptStapler
  static constexpr FeatureType kFold = 2;    // not in the PPD
  static constexpr FeatureType kTonerMode = 3;
  // Shares the TonerDarkness keyword with kTonerMode: one PPD list is offered once as a mode
  // pop-up and once as slider levels.
  static constexpr FeatureType kTonerLevels = 4;
  static constexpr FeatureType kHalftoneMode = 5;  // no printer's setting
  static constexpr FeatureType kHoldKey = 6;
  // Has a real keyword, ColorMode, but its list is replaced by an empty one below.
  static constexpr FeatureType kEmptyLevels = 7;

  TestModel(std::shared_ptr<PPDDataStorage> store, std::shared_ptr<PrinterSettingHandler> handler)
      : PDEModel(std::move(store), std::move(handler)) {
    // Each type needs an entry here to have a keyword; the store test uses 99 as a type that has
    // none.
    _featureTypePPDkeywordMap = {
        {kMedia, "MediaType"},         {kStaple, "StapleJob"},          {kFold, "Fold"},
        {kTonerMode, "TonerDarkness"}, {kTonerLevels, "TonerDarkness"}, {kHalftoneMode, "Halftone"},
        {kHoldKey, "JRHOLDKEY"},       {kEmptyLevels, "ColorMode"}};
    _featureTypeOptItemMap = {{kStaple, "OptStapler"}};
  }
  std::optional<OptionList> getOptionValuesForFeatureType(FeatureType type) override {
    // The PPD's list is fetched first and then reshaped by type, the way a panel's model would do
    // it. The mode types get the short list with the manual entry, and kTonerLevels gets the five
    // levels without the printer's setting.
    std::optional<OptionList> list = PDEModel::getOptionValuesForFeatureType(type);
    if (type == kTonerMode || type == kHalftoneMode) return createExplicitOptionValues(list);
    if (type == kTonerLevels) return createExplicitOptionValuesWithExclusion(list);
    if (type == kEmptyLevels) return OptionList();
    return list;
  }
  FeatureStrings getFeatureDisplayStrings() override {
    FeatureStrings strings = PDEModel::getFeatureDisplayStrings();
    // Added to the base's texts and not put in their place, so kHoldKey becomes available beside
    // the PPD's features.
    strings[kHoldKey] = "PIN";
    return strings;
  }
  std::optional<std::string> getPanelName() override { return groupDisplayName("Paper"); }
};

// The least a panel must supply to be made: a kind, a view and a summary. Its constructor takes
// the dictionaries at once, so a test can use the lookups straight away.
class TestController : public PDEController {
 public:
  explicit TestController(std::shared_ptr<PDEModel> model) : PDEController(std::move(model)) {
    _panelKind = "xq.veldora.test.Panel";
    takeFeatureDictionaries("TestController");
  }
  widgets::View* panelView() override { return nullptr; }
  platform::values::ValueRef summaryInfo() override { return nullptr; }
  // Counts the refreshes and fills nothing, so the host's calls can be told by their number.
  void setUIMenuItems() override { ++refreshes; }
  bool rightToLeft() const { return _bIsRTL; }
  int refreshes = 0;
};

class PDEControllerTest : public testing::PanelTest {
 protected:
  // The stored map is what the print settings hold at the start; by default they are empty and the
  // PPD's defaults apply.
  std::unique_ptr<TestController> controller(const std::string& ppd = fixture("fixture-panels.ppd"),
                                             std::map<std::string, std::string> stored = {}) {
    // Each call replaces the fixture's host, so after a second call it is the newer controller's
    // host that a test looks at.
    host = std::make_shared<RecordingHost>(ppd, stored);
    // The storage and the handler share one host, so what the model reads and what it stores meet
    // in the same recorder.
    auto model = std::make_shared<TestModel>(std::make_shared<PPDDataStorage>(host),
                                             std::make_shared<PrinterSettingHandler>(host));
    return std::make_unique<TestController>(model);
  }
  std::shared_ptr<RecordingHost> host;
};

// Puts a "-" before the title of each greyed item, so titles, order and state are compared in one
// list.
std::vector<std::string> items(const widgets::PopUpButton& p) {
  std::vector<std::string> titles;
  for (size_t i = 0; i < p.numberOfItems(); ++i) {
    titles.push_back(std::string(p.isItemEffectivelyEnabled(i) ? "" : "-") +
                     p.itemAtIndex(i)->title);
  }
  return titles;
}

// A pop-up bound to its array controller, as an interface file binds them.
struct BoundPopUp {
  // "value" and "key" are the names that setOptionList gives its entries.
  BoundPopUp() { popUp.bindContent(&controller, "value", "key"); }
  // Declared before the pop-up that is bound to its address, so it is destroyed after it.
  widgets::ArrayController controller;
  widgets::PopUpButton popUp;
};

TEST_F(PDEControllerTest, AFeatureThePPDLacksHasItsPopUpAndLabelHidden) {
  auto c = controller();
  BoundPopUp fold;
  widgets::TextField label;
  c->populateItems(&fold.popUp, &fold.controller, TestModel::kFold, true);
  c->setLabel(&label, TestModel::kFold, true);
  EXPECT_TRUE(fold.popUp.isHidden());
  // The feature is found missing before the controller is filled, so nothing is listed.
  EXPECT_EQ(fold.popUp.numberOfItems(), 0u);
  EXPECT_TRUE(label.isHidden());
  // The panel model's own display text makes the feature available.
  widgets::TextField pin;
  c->setLabel(&pin, TestModel::kHoldKey, false);
  EXPECT_FALSE(pin.isHidden());
  EXPECT_EQ(pin.stringValue(), "PIN:");
  EXPECT_TRUE(c->isFeatureAvailable(TestModel::kHoldKey));
  EXPECT_FALSE(c->isFeatureAvailable(TestModel::kFold));
}

TEST_F(PDEControllerTest, BarredOptionsAreListedGreyedAndRefusedToTheUser) {
  auto c = controller();
  BoundPopUp media;
  c->populateItems(&media.popUp, &media.controller, TestModel::kMedia, false);
  EXPECT_FALSE(media.popUp.isHidden());
  EXPECT_FALSE(media.popUp.autoenablesItems());
  // "Labels" is in the list but barred by the installed options, hence the dash.
  EXPECT_EQ(items(media.popUp),
            (std::vector<std::string>{"Plain Paper", "Bond", "-Labels", "Thick Paper"}));
  // The greyed third item refuses the user's choice; the fourth takes it.
  EXPECT_FALSE(media.popUp.userSelect(2));
  EXPECT_TRUE(media.popUp.userSelect(3));
  // The answer is the option's key, not the "Thick Paper" that the pop-up shows.
  EXPECT_EQ(c->getSelectedOption(&media.popUp, &media.controller), "Thick");
  // Filled again, the list is the same, not twice as long.
  c->populateItems(&media.popUp, &media.controller, TestModel::kMedia, false);
  EXPECT_EQ(media.popUp.numberOfItems(), 4u);
  EXPECT_EQ(c->getSelectedOption(nullptr, &media.controller), std::nullopt);
  EXPECT_EQ(c->getSelectedOption(&media.popUp, nullptr), std::nullopt);
}

TEST_F(PDEControllerTest, AGatedFeatureNotInstalledIsDisabledAndItsLabelGreyed) {
  struct Case {
    // Written into the PPD as the default of OptStapler, which decides whether the feature counts
    // as installed.
    const char* stapler;
    // Passed to both calls. When it is off, the pop-up stays enabled and the label keeps its
    // colour even without a stapler.
    bool flag;
    bool enabled;
    bool greyed;
  } cases[] = {
      {"False", true, false, true},
      {"False", false, true, false},
      {"True", true, true, false},
  };
  for (const auto& k : cases) {
    auto c = controller(
        variant("fixture-panels.ppd",
                {{"*DefaultOptStapler: False", std::string("*DefaultOptStapler: ") + k.stapler}}));
    BoundPopUp staple;
    widgets::TextField label;
    c->populateItems(&staple.popUp, &staple.controller, TestModel::kStaple, k.flag);
    c->setLabel(&label, TestModel::kStaple, k.flag);
    // Not installed is different from absent: the pop-up stays visible with its three options.
    EXPECT_FALSE(staple.popUp.isHidden()) << k.stapler;
    EXPECT_EQ(staple.popUp.numberOfItems(), 3u);
    EXPECT_EQ(staple.popUp.isEnabled(), k.enabled) << k.stapler << k.flag;
    EXPECT_EQ(label.stringValue(), "Staple:");
    EXPECT_EQ(widgets::isGreyed(label.textColor()), k.greyed) << k.stapler << k.flag;
  }
}

TEST_F(PDEControllerTest, SlidersTakeTheLevelsAndSitOnTheCurrentOne) {
  auto c = controller();
  widgets::Slider slider;
  widgets::TextField lightest, darkest;
  // Given a text first because tickmarkSlider adds the level to what the label already says.
  lightest.setStringValue("Lightest");
  darkest.setStringValue("Darkest");
  c->tickmarkSlider(&slider, &lightest, &darkest, TestModel::kTonerLevels);
  EXPECT_TRUE(slider.allowsTickMarkValuesOnly());
  EXPECT_EQ(slider.numberOfTickMarks(), 5);
  EXPECT_EQ(slider.minValue(), 0);
  EXPECT_EQ(slider.maxValue(), 4);
  EXPECT_TRUE(slider.isEnabled());
  EXPECT_EQ(lightest.stringValue(), "Lightest (Light)");
  EXPECT_EQ(darkest.stringValue(), "Darkest (Dark)");

  struct Case {
    std::optional<std::string> value;
    long position;
    const char* toolTip;
  } cases[] = {
      {std::string("PrinterS"), 0, "Light"},
      {std::string("3"), 2, "Medium"},
      {std::string("5"), 4, "Dark"},
      // A value the levels lack sits where the printer's setting does.
      {std::string("9"), 0, "Light"},
      {std::nullopt, 0, "Light"},
  };
  for (const auto& k : cases) {
    // No row expects position 3, so a call that failed to move the slider would be noticed.
    slider.setIntValue(3);
    c->setSliderOption(&slider, TestModel::kTonerLevels, k.value);
    EXPECT_EQ(slider.intValue(), k.position) << k.value.value_or("(none)");
    EXPECT_EQ(slider.toolTip(), k.toolTip);
  }
  EXPECT_EQ(c->getSliderOption(2, TestModel::kTonerLevels), "3");
  EXPECT_EQ(c->getSliderValue(2, TestModel::kTonerLevels), "Medium");
  // One past the last of the five levels, 0 to 4.
  EXPECT_EQ(c->getSliderOption(5, TestModel::kTonerLevels), std::nullopt);
  EXPECT_EQ(c->getSliderOption(std::nullopt, TestModel::kTonerLevels), std::nullopt);
  // A type without a list answers nothing even for position 0.
  EXPECT_EQ(c->getSliderOption(0, TestModel::kFold), std::nullopt);

  // No levels: the slider is disabled and stays where it is.
  widgets::Slider none;
  // The end labels may be null.
  c->tickmarkSlider(&none, nullptr, nullptr, TestModel::kEmptyLevels);
  EXPECT_FALSE(none.isEnabled());
  EXPECT_EQ(none.numberOfTickMarks(), 0);
  c->setSliderOption(&none, TestModel::kEmptyLevels, std::string("PrinterS"));
  // With an empty list setSliderOption returns before it reads a first level, so no tool tip is
  // set.
  EXPECT_EQ(none.toolTip(), "");

  c->setSliderEnableDisable(&slider, false);
  EXPECT_FALSE(slider.isEnabled());
  // The title's colour must follow the state, not just the enabled flag.
  EXPECT_TRUE(widgets::isGreyed(slider.titleColor()));
  c->setSliderEnableDisable(&slider, true);
  EXPECT_EQ(slider.titleColor(), widgets::Color::SelectedControlText);
  widgets::TextField label;
  c->setLableEnableDisable(&label, false);
  EXPECT_EQ(label.textColor(), widgets::Color::DisabledControlText);
  c->setLableEnableDisable(&label, true);
  EXPECT_EQ(label.textColor(), widgets::Color::SelectedControlText);
}

TEST_F(PDEControllerTest, ModeListsOfferTheManualEntryBesideThePrintersSetting) {
  auto c = controller();
  BoundPopUp toner, halftone;
  c->populateItems(&toner.popUp, &toner.controller, TestModel::kTonerMode, false);
  c->populateItems(&halftone.popUp, &halftone.controller, TestModel::kHalftoneMode, false);
  // The explicit darkness levels are gathered under "Manual", and the printer's setting stays
  // beside it. The halftone list has no printer's setting, so only "Manual" is left.
  EXPECT_EQ(items(toner.popUp), (std::vector<std::string>{"Printer Setting", "Manual"}));
  EXPECT_EQ(items(halftone.popUp), std::vector<std::string>{"Manual"});
}

TEST_F(PDEControllerTest, TheCurrentValueIsTheStoredOneElseThePPDDefault) {
  auto c = controller();
  EXPECT_EQ(c->getDefaultOptionForFeatureType(TestModel::kMedia), "Plain");
  // Counted before the two calls below, as each of them looks the value up again and writes the
  // line once more.
  EXPECT_EQ(traced("No option is set in PrintSettings for Feature =MediaType. So, taking PPD "
                   "default."),
            1u);
  EXPECT_EQ(c->getCurrentOptionIndexForFeatureType(TestModel::kMedia), 0u);
  EXPECT_EQ(c->getDefaultValueForFeatureType(TestModel::kMedia), "Plain Paper");
  auto stored = controller(fixture("fixture-panels.ppd"), {{"MediaType", "Thick"}});
  // Drops the first controller's lines, so that the count of 0 below speaks for the stored value
  // alone.
  services.lines.clear();
  EXPECT_EQ(stored->getDefaultOptionForFeatureType(TestModel::kMedia), "Thick");
  // Thick is the fourth option, so its index is 3.
  EXPECT_EQ(stored->getCurrentOptionIndexForFeatureType(TestModel::kMedia), 3u);
  EXPECT_EQ(stored->getDefaultValueForFeatureType(TestModel::kMedia), "Thick Paper");
  EXPECT_EQ(traced("No option is set", true), 0u);
  // No value anywhere: nothing, after the same line.
  EXPECT_EQ(stored->getDefaultOptionForFeatureType(TestModel::kFold), std::nullopt);
  EXPECT_EQ(traced("No option is set in PrintSettings for Feature =Fold. So, taking PPD default."),
            1u);
  // Without a current value there is nothing to look up in the list.
  EXPECT_EQ(stored->getCurrentOptionIndexForFeatureType(TestModel::kFold), std::nullopt);
}

TEST_F(PDEControllerTest, AStoreWithConflictCheckAsksTheHostFirst) {
  auto c = controller();
  // Refusals are written as keyword=option, the same form in which the host records what it was
  // asked.
  host->refused = {"MediaType=Labels"};
  EXPECT_TRUE(c->saveToPrintSetting(TestModel::kMedia, std::string("Bond")));
  EXPECT_EQ(host->setting("MediaType"), "Bond");
  EXPECT_FALSE(c->saveToPrintSetting(TestModel::kMedia, std::string("Labels")));
  // The refused store leaves the earlier value in place.
  EXPECT_EQ(host->setting("MediaType"), "Bond");
  EXPECT_EQ(traced("saveToPrintSetting : Conflicted feature =MediaType and option =Labels"), 1u);
  EXPECT_EQ(host->asked, (std::vector<std::string>{"MediaType=Bond", "MediaType=Labels"}));
  // No keyword or no option: NO, and the host is not asked.
  EXPECT_FALSE(c->saveToPrintSetting(99, std::string("Bond")));
  EXPECT_FALSE(c->saveToPrintSetting(TestModel::kMedia, std::nullopt));
  EXPECT_EQ(host->asked.size(), 2u);

  // Without the check: stored as it is, the PIN masked in the line.
  c->saveToPrintSettingWithoutConflictCheck(TestModel::kHoldKey, std::string("4711"));
  EXPECT_EQ(host->setting("JRHOLDKEY"), "4711");
  EXPECT_EQ(traced("saveToPrintSettingWithoutConflictCheck : feature =JRHOLDKEY, option =****"),
            1u);
  // Still two questions, so the unchecked store did not ask the host.
  EXPECT_EQ(host->asked.size(), 2u);
  // The same PIN feature through the checked path, which writes a different line and must mask the
  // value too.
  c->saveToPrintSetting(TestModel::kHoldKey, std::string("1234"));
  EXPECT_EQ(traced("saveToPrintSetting : feature =JRHOLDKEY, option =****"), 1u);
  // Neither PIN may be found in the lines of the two stores.
  EXPECT_EQ(traced("4711", true) + traced("1234", true), 0u);
  c->removeFromPrintSetting(TestModel::kHoldKey);
  // This is how the recorder answers for a keyword that has no setting.
  EXPECT_EQ(host->setting("JRHOLDKEY"), "(none)");
}

TEST_F(PDEControllerTest, LabelsAndTitlesComeFromTheDisplayTexts) {
  auto c = controller();
  EXPECT_EQ(c->formatLabelText(TestModel::kMedia), "Paper Type:");
  EXPECT_EQ(c->formatLabelText(TestModel::kFold), std::nullopt);
  widgets::Button box;
  // A title of its own shows that a feature without a display text leaves the button alone.
  box.setTitle("as in the file");
  c->setButtonLabel(&box, TestModel::kFold);
  EXPECT_EQ(box.title(), "as in the file");
  c->setButtonLabel(&box, TestModel::kStaple);
  EXPECT_EQ(box.title(), "Staple");
  // The last row is five bytes but four characters and gives four asterisks, so masking must count
  // characters. Empty and missing text both give the empty text.
  for (const auto& [text, masked] : std::vector<std::pair<std::optional<std::string>, std::string>>{
           {std::string("4711"), "****"},
           {std::string(""), ""},
           {std::nullopt, ""},
           {std::string("J\xC3\xB6rg"), "****"}}) {
    EXPECT_EQ(c->replaceWithAsterisk(text), masked);
  }
}

TEST_F(PDEControllerTest, AnswersTheHostsPanelCalls) {
  auto c = controller();
  EXPECT_EQ(c->panelKind(), "xq.veldora.test.Panel");
  EXPECT_EQ(c->panelName(), "Paper");
  platform::values::ValueRef keys = c->supportedPPDOptionKeys();
  ASSERT_TRUE(keys);
  // One key for each of the eight types: TonerDarkness counts twice, and Fold is there although
  // the PPD lacks it.
  EXPECT_EQ(keys->count(), 8u);
  EXPECT_EQ(keys->at(0)->text(), "MediaType");
  EXPECT_TRUE(c->shouldHide());
  c->willShow();
  std::string error;
  EXPECT_TRUE(c->restoreValuesAndReturnError(&error));
  c->PPDOptionKeyValueDidChange("MediaType", "Bond");
  // One refresh each from willShow, the restore and the changed option; making the controller adds
  // none.
  EXPECT_EQ(c->refreshes, 3);
  EXPECT_TRUE(c->saveValuesAndReturnError(&error));
  // Without a model the name is empty and the key list is null, and neither call fails.
  TestController modelless(nullptr);
  EXPECT_EQ(modelless.panelName(), "");
  EXPECT_EQ(modelless.supportedPPDOptionKeys(), nullptr);
  EXPECT_EQ(traced("TestController::Its nil so"), 1u);
}

TEST_F(PDEControllerTest, ShowsItsOwnHelpBookOnlyWhenOneIsInstalled) {
  auto c = controller();
  // The manufacturer takes the place of %@, which gives the VELDORA folder made below.
  setHelpBookPathFormatForTesting(dir.file("help/%@/PaneSuite.bundle"));
  // The folder does not exist yet, so the dialog's own help is asked for.
  EXPECT_TRUE(c->shouldShowHelp());
  EXPECT_TRUE(c->shouldShowDefaultHelp(std::nullopt));
  EXPECT_TRUE(c->shouldShowDefaultHelp(dir.file("nothing-here")));
  EXPECT_TRUE(services.helpPages.empty());
  EXPECT_EQ(traced("Calling AHGotoPage", true), 0u);

  std::string book = dir.file("help/VELDORA/PaneSuite.bundle");
  // Made one level at a time, since mkdir does not create missing parents.
  ASSERT_EQ(::mkdir(dir.file("help").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.file("help/VELDORA").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(book.c_str(), 0755), 0);
  EXPECT_FALSE(c->shouldShowHelp());
  // The book name followed by the two empty arguments of the call.
  EXPECT_EQ(services.helpPages, std::vector<std::string>{"PaneSuite Help||"});
  EXPECT_EQ(traced("Calling AHGotoPage with path=" + book + ", metatag=PaneSuite Help"), 1u);
  EXPECT_EQ(traced("AHGotoPage returns with : return Code = 0"), 1u);
  // The path format is kept outside the fixture, so the test has to take its temporary folder out
  // again.
  setHelpBookPathFormatForTesting("");
}

TEST_F(PDEControllerTest, ArabicAndHebrewAreRightToLeftInAnyCase) {
  struct Case {
    std::optional<std::string> language;
    bool rtl;
  } cases[] = {{std::string("he"), true},  {std::string("AR"), true}, {std::string("He"), true},
               {std::string("en"), false}, {std::string(""), false},  {std::nullopt, false},
               {std::string("hew"), false}};
  for (const auto& k : cases) {
    // Set before the controller is made, because the constructor reads the language once.
    services.language = k.language;
    // The direction does not depend on a model, so none is given.
    TestController c(nullptr);
    EXPECT_EQ(c.rightToLeft(), k.rtl) << k.language.value_or("(none)");
  }
}

}  // namespace
}  // namespace panesuite
