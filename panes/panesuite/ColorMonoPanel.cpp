// The mono colour panel.
#include "ColorMonoPanel.h"

#include "PaneSuiteBundle.h"
#include "PanelControls.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;
using Model = ColorMonoPanelModel;

namespace {

// The gray corrections the panel tells apart, spelt exactly.
const char* const kGrayManual = "Manual";
// The key behind the "Off" entry. It ends in M, so a plain "False" does not count as off here.
const char* const kGrayOff = "FalseM";

// The comparison is between optionals, so a missing gray correction is simply not manual and needs
// no check by the caller.
bool isManual(const std::optional<std::string>& gray) {
  return gray == std::optional<std::string>(kGrayManual);
}

// This is not the opposite of isManual: a key that is neither leaves setUIMenuItems with the
// sliders' enabled state and the remembered levels as they were.
bool isPrintersOrOff(const std::optional<std::string>& gray) {
  return isOneOf(gray, {kPrinterSetting, kGrayOff});
}

}  // namespace

// Ties the feature numbers of the header to their PPD keywords. The panel uses the numbers
// throughout, so a keyword is spelt in this one place.
ColorMonoPanelModel::ColorMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                                         std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {
  _featureTypePPDkeywordMap[kColorMode] = "ColorMode";
  _featureTypePPDkeywordMap[kGrayCorrection] = "GrayCorrection";
  _featureTypePPDkeywordMap[kBrightness] = "QenBrightness";
  _featureTypePPDkeywordMap[kContrast] = "QenContrast";
}

// The slider lists lose the printer's entry, so that position 0 is a real level. With the five
// levels "1" to "5", position 0 stands for "1" and position 3 for "4"; with the entry left in,
// each position would be off by one.
std::optional<OptionList> ColorMonoPanelModel::getOptionValuesForFeatureType(FeatureType type) {
  std::optional<OptionList> list = PDEModel::getOptionValuesForFeatureType(type);
  if (type == kBrightness || type == kContrast)
    return createExplicitOptionValuesWithExclusion(list);
  return list;
}

std::optional<std::string> ColorMonoPanelModel::getPanelName() {
  return groupDisplayName("Color");
}

// Registers the outlets and actions by name before any control exists; the controls arrive when
// panelView loads the interface. The names have to match the ones the interface uses.
ColorMonoPanelController::ColorMonoPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.ColorMonoKind";
  outlet("ibColorMonoPanelView", &ibColorMonoPanelView);
  outlet("ibColorMode", &ibColorMode);
  outlet("ibColorModeLabel", &ibColorModeLabel);
  outlet("dataControllerColorMode", &dataControllerColorMode);
  outlet("ibGrayCorrection", &ibGrayCorrection);
  outlet("ibGrayCorrectionLabel", &ibGrayCorrectionLabel);
  outlet("dataControllerGrayCorrection", &dataControllerGrayCorrection);
  outlet("ibsBrightness", &ibsBrightness);
  outlet("ibBrightnessLabel", &ibBrightnessLabel);
  outlet("ibDimmestLabel", &ibDimmestLabel);
  outlet("ibBrightestLabel", &ibBrightestLabel);
  outlet("ibsContrast", &ibsContrast);
  outlet("ibContrastLabel", &ibContrastLabel);
  outlet("ibLowestLabel", &ibLowestLabel);
  outlet("ibHighestLabel", &ibHighestLabel);
  // The actions capture a bare this, so they are valid only as long as the controller lives.
  registerAction("SetColorMode:", [this](widgets::Object* s) { SetColorMode(s); });
  registerAction("SetGrayCorrection:", [this](widgets::Object* s) { SetGrayCorrection(s); });
  registerAction("SetBrightness:", [this](widgets::Object* s) { SetBrightness(s); });
  registerAction("SetContrast:", [this](widgets::Object* s) { SetContrast(s); });
}

// The interface is loaded on the first call, but the menus are filled again on each call. The
// controller keeps ownership of the view it returns.
widgets::View* ColorMonoPanelController::panelView() {
  if (!ibColorMonoPanelView) loadPanelInterface("ColorMonoPanelView");
  initUIMenuItem();
  return ibColorMonoPanelView.get();
}

void ColorMonoPanelController::initUIMenuItem() {
  // The menus count as initialised only if the feature dictionaries could be taken. Otherwise
  // setUIMenuItems comes back here on its next call.
  if (takeFeatureDictionaries("ColorMonoPanelController")) menuInitialized();
  // This method can run more than once, so the old items go first; without that the pop-ups would
  // list their choices twice.
  if (ibColorMode) ibColorMode->removeAllItems();
  if (ibGrayCorrection) ibGrayCorrection->removeAllItems();
  if (_ppdFeatureDict) {
    setLabel(ibColorModeLabel.get(), Model::kColorMode, false);
    setLabel(ibGrayCorrectionLabel.get(), Model::kGrayCorrection, false);
    setLabel(ibBrightnessLabel.get(), Model::kBrightness, false);
    setLabel(ibContrastLabel.get(), Model::kContrast, false);
  }
  // The end labels take their texts from the bundle's strings, not from the PPD. The list is used
  // again below to hide them.
  const std::pair<TextField*, const char*> ends[] = {{ibDimmestLabel.get(), "dimmest"},
                                                     {ibBrightestLabel.get(), "brightest"},
                                                     {ibLowestLabel.get(), "lowest"},
                                                     {ibHighestLabel.get(), "highest"}};
  for (const auto& end : ends) {
    if (end.first) end.first->setStringValue(localizedString(end.second));
  }
  populateItems(ibColorMode.get(), dataControllerColorMode.get(), Model::kColorMode, false);
  populateItems(ibGrayCorrection.get(), dataControllerGrayCorrection.get(), Model::kGrayCorrection,
                false);
  // The tick marks follow the number of levels: five levels give five marks and positions 0 to 4.
  tickmarkSlider(ibsBrightness.get(), ibDimmestLabel.get(), ibBrightestLabel.get(),
                 Model::kBrightness);
  tickmarkSlider(ibsContrast.get(), ibLowestLabel.get(), ibHighestLabel.get(), Model::kContrast);
  // The levels have no meaning without a gray correction, so the sliders and their end labels are
  // hidden. The other methods check the same feature and leave the levels alone.
  if (!isFeatureAvailable(Model::kGrayCorrection)) {
    for (widgets::View* v : {static_cast<widgets::View*>(ibsBrightness.get()),
                             static_cast<widgets::View*>(ibsContrast.get())}) {
      if (v) v->setHidden(true);
    }
    for (const auto& end : ends) {
      if (end.first) end.first->setHidden(true);
    }
  }
}

// The sliders and their six labels change together, so that no label looks active beside a greyed
// slider.
void ColorMonoPanelController::enableLevels(bool enabled) {
  setSliderEnableDisable(ibsBrightness.get(), enabled);
  setSliderEnableDisable(ibsContrast.get(), enabled);
  for (TextField* label : {ibBrightnessLabel.get(), ibContrastLabel.get(), ibDimmestLabel.get(),
                           ibBrightestLabel.get(), ibLowestLabel.get(), ibHighestLabel.get()}) {
    setLableEnableDisable(label, enabled);
  }
}

// Brings the controls in line with the stored settings, for showing the panel and for undoing a
// refused choice. It stores nothing, but with manual gray correction it refreshes the remembered
// levels.
void ColorMonoPanelController::setUIMenuItems() {
  if (!isMenuInitialized()) initUIMenuItem();
  selectPosition(ibColorMode.get(), getCurrentOptionIndexForFeatureType(Model::kColorMode));
  if (!isFeatureAvailable(Model::kGrayCorrection)) return;
  selectPosition(ibGrayCorrection.get(),
                 getCurrentOptionIndexForFeatureType(Model::kGrayCorrection));
  std::optional<std::string> brightness = getDefaultOptionForFeatureType(Model::kBrightness);
  std::optional<std::string> contrast = getDefaultOptionForFeatureType(Model::kContrast);
  std::optional<std::string> gray = getDefaultOptionForFeatureType(Model::kGrayCorrection);
  if (isPrintersOrOff(gray)) {
    // The greyed sliders keep the user's last manual levels.
    enableLevels(false);
    // Under the printer's setting or off the stored level key is the printer's entry, which is no
    // slider position. If "4" was remembered, the slider stays at position 3. With nothing
    // remembered yet, the stored or default key is used.
    if (_MonoBrightnessOption) brightness = _MonoBrightnessOption;
    if (_MonoContrastOption) contrast = _MonoContrastOption;
  } else if (isManual(gray)) {
    enableLevels(true);
    // The stored manual levels become the remembered ones, so a panel opened on manual can restore
    // them even if the sliders are not moved.
    _MonoBrightnessOption = brightness;
    _MonoContrastOption = contrast;
  }
  setSliderOption(ibsBrightness.get(), Model::kBrightness, brightness);
  setSliderOption(ibsContrast.get(), Model::kContrast, contrast);
}

// The one choice of this panel that asks the host. After a refusal the stored settings are read
// back, which returns the pop-up to its earlier entry.
void ColorMonoPanelController::SetColorMode(widgets::Object*) {
  if (!saveToPrintSetting(Model::kColorMode,
                          getSelectedOption(ibColorMode.get(), dataControllerColorMode.get()))) {
    setUIMenuItems();
  }
}

// Turns the slider's position into the key to store, such as position 1 into "2". The result can
// be empty, so callers check it before using the text.
std::optional<std::string> ColorMonoPanelController::brightnessUnderSlider() const {
  return getSliderOption(sliderPosition(ibsBrightness.get()), Model::kBrightness);
}

std::optional<std::string> ColorMonoPanelController::contrastUnderSlider() const {
  return getSliderOption(sliderPosition(ibsContrast.get()), Model::kContrast);
}

void ColorMonoPanelController::levelKeys(bool manual, std::optional<std::string>* brightness,
                                         std::optional<std::string>* contrast) {
  // Without manual both levels take the first key of the gray correction list, the printer's
  // entry, and this holds for off as well. The remembered levels are not touched, which is what
  // lets them come back later.
  if (!manual) {
    *brightness = *contrast = firstOptionKey(dataControllerGrayCorrection.get());
    return;
  }
  *brightness = _MonoBrightnessOption = brightnessUnderSlider();
  *contrast = _MonoContrastOption = contrastUnderSlider();
}

// A change of gray correction rewrites three keys, so that the levels fit the mode. Choosing
// manual with the sliders at 0 and 2 stores "Manual", "1" and "3"; choosing off stores "FalseM"
// and the printer's entry twice.
void ColorMonoPanelController::SetGrayCorrection(widgets::Object*) {
  std::optional<std::string> gray =
      getSelectedOption(ibGrayCorrection.get(), dataControllerGrayCorrection.get());
  std::optional<std::string> brightness, contrast;
  levelKeys(isManual(gray), &brightness, &contrast);
  enableLevels(isManual(gray));
  saveToPrintSettingWithoutConflictCheck(Model::kGrayCorrection, gray);
  saveToPrintSettingWithoutConflictCheck(Model::kBrightness, brightness);
  saveToPrintSettingWithoutConflictCheck(Model::kContrast, contrast);
}

void ColorMonoPanelController::SetBrightness(widgets::Object*) {
  // While the user moves the slider its tool tip is the level's keyword.
  std::optional<std::string> key = brightnessUnderSlider();
  // The tool tip is the key here, such as "5", while setUIMenuItems leaves the level's display
  // text there, such as "+2".
  if (key && ibsBrightness) ibsBrightness->setToolTip(*key);
  saveToPrintSettingWithoutConflictCheck(Model::kBrightness, key);
  // Remembered on each move, so the level survives a change to the printer's setting and back.
  _MonoBrightnessOption = key;
}

void ColorMonoPanelController::SetContrast(widgets::Object*) {
  std::optional<std::string> key = contrastUnderSlider();
  if (key && ibsContrast) ibsContrast->setToolTip(*key);
  saveToPrintSettingWithoutConflictCheck(Model::kContrast, key);
  _MonoContrastOption = key;
}

// Reads the controls again and does not rely on earlier actions, so a slider moved without its
// action is saved too. Without a gray correction the colour mode is the one key written.
bool ColorMonoPanelController::saveValuesAndReturnError(std::string*) {
  saveToPrintSettingWithoutConflictCheck(
      Model::kColorMode, getSelectedOption(ibColorMode.get(), dataControllerColorMode.get()));
  if (!isFeatureAvailable(Model::kGrayCorrection)) return true;
  std::optional<std::string> gray =
      getSelectedOption(ibGrayCorrection.get(), dataControllerGrayCorrection.get());
  std::optional<std::string> brightness, contrast;
  levelKeys(isManual(gray), &brightness, &contrast);
  saveToPrintSettingWithoutConflictCheck(Model::kGrayCorrection, gray);
  saveToPrintSettingWithoutConflictCheck(Model::kBrightness, brightness);
  saveToPrintSettingWithoutConflictCheck(Model::kContrast, contrast);
  return true;
}

values::ValueRef ColorMonoPanelController::summaryInfo() {
  // Asked before the view was ever loaded, the summary still names its
  // settings.
  if (!_ppdFeatureDict) takeFeatureDictionaries("ColorMonoPanelController");
  SummaryInfo summary;
  summary.add(displayString(Model::kColorMode),
              summaryText(*this, Model::kColorMode, selectedTitle(ibColorMode.get()), false, ""));
  if (!isFeatureAvailable(Model::kGrayCorrection)) return summary.dictionary();
  summary.add(
      displayString(Model::kGrayCorrection),
      summaryText(*this, Model::kGrayCorrection, selectedTitle(ibGrayCorrection.get()), false, ""));
  // Decided by what the pop-up shows, not by the stored key, so the summary agrees with the panel.
  bool printers = isPrintersOrOff(
      getSelectedOption(ibGrayCorrection.get(), dataControllerGrayCorrection.get()));
  // The first gray correction entry is the printer's, and its title stands in for both levels
  // while they are not manual, with off too. Without a pop-up or an item the title is empty.
  widgets::MenuItem* first = ibGrayCorrection ? ibGrayCorrection->itemAtIndex(0) : nullptr;
  std::string firstTitle = first ? first->title : std::string();
  const std::pair<FeatureType, widgets::Slider*> levels[] = {
      {Model::kBrightness, ibsBrightness.get()}, {Model::kContrast, ibsContrast.get()}};
  for (const auto& level : levels) {
    // The level's display text, such as "-2" for position 0, or an empty text if the position has
    // no value. It is replaced by the first title unless the levels are in use.
    std::string text =
        getSliderValue(sliderPosition(level.second), level.first).value_or(std::string());
    summary.add(displayString(level.first),
                summaryText(*this, level.first, text, printers, firstTitle));
  }
  return summary.dictionary();
}

}  // namespace panesuite
