// The base of every PaneSuite panel controller: it answers the print
// dialog's panel calls, loads the panel's interface file (its right-to-left
// twin for Arabic and Hebrew), and offers what every panel fills its
// pop-ups, sliders and labels and stores a choice with. A panel derives
// from it, sets its kind and fills its controls in initUIMenuItem (from the
// PPD) and setUIMenuItems (from the print settings); panelView and
// summaryInfo are each panel's own.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PDEModel.h"
#include "pdehost/PDEProtocols.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

namespace panesuite {

// The summary a panel answers: display text of a setting -> the text of its
// value, and "Summary Display Order" listing those display texts.
class SummaryInfo {
 public:
  SummaryInfo();
  // Adds a line (or replaces its text when the title is there already).
  void add(const std::string& title, const std::string& text);
  // A line of the panel whose title is missing is left out.
  void add(const std::optional<std::string>& title, const std::string& text);
  platform::values::ValueRef dictionary() const { return summary_; }

 private:
  platform::values::ValueRef summary_;
  platform::values::ValueRef order_;
};

class PDEController : public platform::pdehost::PDEPanel {
 public:
  // initWithModel: takes a share of the diagnostics switch and keeps the
  // model (which may be missing).
  explicit PDEController(std::shared_ptr<PDEModel> model);
  ~PDEController() override;

  // The host's panel calls.
  platform::widgets::View* panelView() override = 0;
  platform::values::ValueRef summaryInfo() override = 0;
  std::string panelKind() override { return _panelKind; }
  std::string panelName() override;
  platform::values::ValueRef supportedPPDOptionKeys() override;
  bool shouldHide() override { return true; }
  void PPDOptionKeyValueDidChange(const std::string& key, const std::string& choice) override;
  void willShow() override;
  bool restoreValuesAndReturnError(std::string* error) override;
  bool saveValuesAndReturnError(std::string* error) override;
  // PaneSuite's own help book when one is installed for the PPD's
  // manufacturer, else the dialog's help (YES).
  bool shouldShowHelp() override;
  // NO after opening the book of the bundle folder at the path; YES (the
  // dialog's help) when there is no such folder.
  bool shouldShowDefaultHelp(const std::optional<std::string>& bundlePath);

  // The panel's hooks: fill the controls from the PPD, and show the current
  // values. Empty here.
  virtual void setUIMenuItems() {}
  virtual void initUIMenuItem() {}
  bool isMenuInitialized() const { return _bMenuInitialized; }
  void menuInitialized() { _bMenuInitialized = true; }

  // Stores the option after the host's conflict check; NO when refused
  // (nothing is stored) or when the type has no keyword or there is no
  // option.
  bool saveToPrintSetting(FeatureType type, const std::optional<std::string>& option);
  // Stores the value without asking the host.
  void saveToPrintSettingWithoutConflictCheck(FeatureType type,
                                              const std::optional<std::string>& value);
  void removeFromPrintSetting(FeatureType type);

  // The display text followed by ":".
  std::optional<std::string> formatLabelText(FeatureType type) const;
  // One tick mark per level of the type's list, tick-mark values only, 0
  // to count - 1; each end label's text gets the first or the last level's
  // display text in brackets. No list: the slider is disabled.
  void tickmarkSlider(platform::widgets::Slider* slider, platform::widgets::TextField* valueLowest,
                      platform::widgets::TextField* valueHighest, FeatureType type);
  // The "key" of the controller's entry at the pop-up's selected index.
  std::optional<std::string> getSelectedOption(platform::widgets::PopUpButton* popUp,
                                               platform::widgets::ArrayController* dataController);
  // The "key" and the "value" of the type's entry at a slider position.
  std::optional<std::string> getSliderOption(std::optional<long> position, FeatureType type) const;
  std::optional<std::string> getSliderValue(std::optional<long> position, FeatureType type) const;
  // Places the slider on the value's level with its display text as tool
  // tip. The printer's setting, and a value the list lacks, place it on the
  // first level.
  void setSliderOption(platform::widgets::Slider* slider, FeatureType type,
                       const std::optional<std::string>& value);
  // Fills the pop-up through its array controller with the type's list and
  // greys the options that the installed options bar; hides it when the
  // feature is not available; with the flag, enables it exactly when the
  // feature is installed.
  void populateItems(platform::widgets::PopUpButton* popUp,
                     platform::widgets::ArrayController* dataController, FeatureType type,
                     bool disableIfNotInstalled);
  void setLabel(platform::widgets::TextField* label, FeatureType type, bool disableIfNotInstalled);
  void setButtonLabel(platform::widgets::Button* button, FeatureType type);
  // Whether the panel has a display text for the type: the PPD's feature,
  // or one the panel model supplies.
  bool isFeatureAvailable(FeatureType type) const;
  // The current value (print settings, else the PPD default), its position
  // in the type's list, and its display text.
  std::optional<size_t> getCurrentOptionIndexForFeatureType(FeatureType type);
  std::optional<std::string> getDefaultOptionForFeatureType(FeatureType type);
  std::optional<std::string> getDefaultValueForFeatureType(FeatureType type);
  void setSliderEnableDisable(platform::widgets::Slider* slider, bool isEnabled);
  void setLableEnableDisable(platform::widgets::TextField* label, bool isEnabled);
  std::string replaceWithAsterisk(const std::optional<std::string>& text) const;

 protected:
  // Loads the panel's interface file (its "_RTL" twin for a right-to-left
  // language) with the controller as owner; false when it cannot.
  bool loadPanelInterface(const std::string& name);
  // Takes the display texts and option lists from the model; without a
  // model writes "<controller>::Its nil so" and answers false.
  bool takeFeatureDictionaries(const std::string& controllerName);
  // The display text and the option list of the type, if the panel has one.
  std::optional<std::string> displayString(FeatureType type) const;
  const OptionList* optionList(FeatureType type) const;
  // Selects the position in the pop-up, the first item when there is none.
  static void selectIndexOrFirst(platform::widgets::PopUpButton* popUp,
                                 std::optional<size_t> index);
  // The controller's content: one entry a dictionary of "key" and "value".
  static void setOptionList(platform::widgets::ArrayController* dataController,
                            const OptionList& list);

  std::shared_ptr<PDEModel> _pdeModel;
  std::optional<FeatureStrings> _ppdFeatureDict;
  std::optional<FeatureOptionLists> _ppdOptionValueDict;
  std::string _panelKind;
  bool _bIsRTL = false;
  bool _bMenuInitialized = false;
};

}  // namespace panesuite
