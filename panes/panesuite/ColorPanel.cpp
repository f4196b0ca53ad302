// The colour panel.
#include "ColorPanel.h"

#include "PaneSuiteBundle.h"
#include "PanelControls.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;
using Model = ColorPanelModel;

namespace {

// The correction methods and modes the panel tells apart, spelt exactly.
const char* const kMethodManual = "Manual";
const char* const kMethodOff = "FalseM";
const char* const kMethodAuto = "Auto";

// The correction methods under which the printer picks the manual
// corrections itself.
bool isPrintersCorrection(const std::optional<std::string>& method) {
  // kPrinterSetting counts here along with the two method names, so three keys lead to greyed
  // manual pop-ups. "Manual" is tested separately by the callers, and a key that is neither
  // "Manual" nor one of these three belongs to no case in showManualChoices.
  return isOneOf(method, {kPrinterSetting, kMethodOff, kMethodAuto});
}

// The test relies on the numbering in the header: 12 to 15 and 18 to 20 pass. The mode lists 11
// and 17 and the RGB group 16 fall outside both ranges, so 17 gives false although it shares its
// keyword with 18. Renumbering or inserting a type means checking these bounds again.
bool isLevelType(FeatureType type) {
  return (type >= Model::kRedCyan && type <= Model::kWhiteBlack) ||
         (type >= Model::kBrightness && type <= Model::kSaturation);
}

}  // namespace

ColorPanelModel::ColorPanelModel(std::shared_ptr<PPDDataStorage> store,
                                 std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {
  // Two types may map to one keyword. Types 11 and 12 both name "CyanBalance", and 17 and 18 both
  // name "QenBrightness", because the PPD has no separate keyword for the mode: whether a group is
  // manual can only be read from the values of its levels.
  _featureTypePPDkeywordMap[kColorGroup] = "Color";
  _featureTypePPDkeywordMap[kColorMode] = "ColorMode";
  _featureTypePPDkeywordMap[kColorSaver] = "ColorSaver";
  _featureTypePPDkeywordMap[kCorrectionGroup] = "ColorCorrection";
  _featureTypePPDkeywordMap[kCorrectionMethod] = "MediaColor";
  _featureTypePPDkeywordMap[kRGBImage] = "ManualRGBImage";
  _featureTypePPDkeywordMap[kRGBText] = "ManualRGBText";
  _featureTypePPDkeywordMap[kRGBGraphics] = "ManualRGBGraphics";
  _featureTypePPDkeywordMap[kCMYK] = "ManualCMYK";
  _featureTypePPDkeywordMap[kBalanceGroup] = "ColorBalance";
  _featureTypePPDkeywordMap[kBalanceMode] = "CyanBalance";
  _featureTypePPDkeywordMap[kRedCyan] = "CyanBalance";
  _featureTypePPDkeywordMap[kGreenMagenta] = "MagentaBalance";
  _featureTypePPDkeywordMap[kBlueYellow] = "YellowBalance";
  _featureTypePPDkeywordMap[kWhiteBlack] = "BlackBalance";
  _featureTypePPDkeywordMap[kRGBGroup] = "RGBCorrection";
  _featureTypePPDkeywordMap[kRGBMode] = "QenBrightness";
  _featureTypePPDkeywordMap[kBrightness] = "QenBrightness";
  _featureTypePPDkeywordMap[kContrast] = "QenContrast";
  _featureTypePPDkeywordMap[kSaturation] = "QenSaturation";
}

// The two types of a pair start from the same PPD list, since they share a keyword, and only the
// type number decides which half comes back. A row in the mode list is therefore no valid row in
// the level list of the same keyword. The base list is handed to the helpers as it comes, even
// when it is empty.
std::optional<OptionList> ColorPanelModel::getOptionValuesForFeatureType(FeatureType type) {
  std::optional<OptionList> list = PDEModel::getOptionValuesForFeatureType(type);
  if (type == kBalanceMode || type == kRGBMode) return createExplicitOptionValues(list);
  if (isLevelType(type)) return createExplicitOptionValuesWithExclusion(list);
  return list;
}

std::optional<std::string> ColorPanelModel::getPanelName() {
  return groupDisplayName("Color");
}

ColorPanelController::ColorPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.ColorPanelKind";
  // The outlets are registered by name together with the address of the member, so that loading
  // the interface can fill them. The string has to equal the name used in the interface, odd
  // spellings such as ibCCRBGImage included; renaming a member without its string and interface
  // would leave the outlet empty.
  outlet("ibColorPanelView", &ibColorPanelView);
  outlet("ibTabColorView", &ibTabColorView);
  outlet("ibTabColorGeneral", &ibTabColorGeneral);
  outlet("ibTabColorCorrection", &ibTabColorCorrection);
  outlet("ibTabColorBalance", &ibTabColorBalance);
  outlet("ibTabRGBCorrection", &ibTabRGBCorrection);
  outlet("ibTabGeneral", &ibTabGeneral);
  outlet("ibGenColorMode", &ibGenColorMode);
  outlet("ibGenColorModeLabel", &ibGenColorModeLabel);
  outlet("dataControllerColorMode", &dataControllerColorMode);
  outlet("ibGenColorSaver", &ibGenColorSaver);
  outlet("ibGenColorSaverLabel", &ibGenColorSaverLabel);
  outlet("dataControllerColorSaver", &dataControllerColorSaver);
  outlet("ibColorCorrection", &ibColorCorrection);
  outlet("ibColorCorrectionLabel", &ibColorCorrectionLabel);
  outlet("dataControllerColorCorrection", &dataControllerColorCorrection);
  outlet("ibCCRBGImage", &ibCCRBGImage);
  outlet("ibCCRBGImageLabel", &ibCCRBGImageLabel);
  outlet("dataControllerRGBCorrectionImage", &dataControllerRGBCorrectionImage);
  outlet("ibCCRBGText", &ibCCRBGText);
  outlet("ibCCRBGTextLabel", &ibCCRBGTextLabel);
  outlet("dataControllerRGBCorrectionText", &dataControllerRGBCorrectionText);
  outlet("ibCCRGBGraphics", &ibCCRGBGraphics);
  outlet("ibCCRGBGraphicsLabel", &ibCCRGBGraphicsLabel);
  outlet("dataControllerRGBCorrectionGraphics", &dataControllerRGBCorrectionGraphics);
  outlet("ibCCCMYK", &ibCCCMYK);
  outlet("ibCCCMYKLabel", &ibCCCMYKLabel);
  outlet("dataControllerCMYKCorrection", &dataControllerCMYKCorrection);
  outlet("ibColorBalance", &ibColorBalance);
  outlet("ibColorBalanceLabel", &ibColorBalanceLabel);
  outlet("dataControllerColorBalance", &dataControllerColorBalance);
  outlet("ibCBRedCyan", &ibCBRedCyan);
  outlet("ibCBRedLabel", &ibCBRedLabel);
  outlet("ibCBCyanLabel", &ibCBCyanLabel);
  outlet("ibCBGreenMagenta", &ibCBGreenMagenta);
  outlet("ibCBGreenLabel", &ibCBGreenLabel);
  outlet("ibCBMagentaLabel", &ibCBMagentaLabel);
  outlet("ibCBBlueYellow", &ibCBBlueYellow);
  outlet("ibCBBlueLabel", &ibCBBlueLabel);
  outlet("ibCBYellowLabel", &ibCBYellowLabel);
  outlet("ibCBWhiteBlack", &ibCBWhiteBlack);
  outlet("ibCBWhiteLabel", &ibCBWhiteLabel);
  outlet("ibCBBlackLabel", &ibCBBlackLabel);
  outlet("ibRGBCorrection", &ibRGBCorrection);
  outlet("ibRGBCorrectionLabel", &ibRGBCorrectionLabel);
  outlet("dataControllerRGBCorrection", &dataControllerRGBCorrection);
  outlet("ibRGBBrightness", &ibRGBBrightness);
  outlet("ibRGBBrightnessLabel", &ibRGBBrightnessLabel);
  outlet("ibRGBDimmestLabel", &ibRGBDimmestLabel);
  outlet("ibRGBBrightestLabel", &ibRGBBrightestLabel);
  outlet("ibRGBContrast", &ibRGBContrast);
  outlet("ibRGBContrastLabel", &ibRGBContrastLabel);
  outlet("ibRGBContrastLowestLabel", &ibRGBContrastLowestLabel);
  outlet("ibRGBContrastHighestLabel", &ibRGBContrastHighestLabel);
  outlet("ibRGBSaturation", &ibRGBSaturation);
  outlet("ibRGBSaturationLabel", &ibRGBSaturationLabel);
  outlet("ibRGBSaturationLowestLabel", &ibRGBSaturationLowestLabel);
  outlet("ibRGBSaturationHighestLabel", &ibRGBSaturationHighestLabel);

  // Each action captures this controller by pointer. The registered actions are valid only while
  // this very object lives, and a copy of them would still act on the original.
  registerAction("SetColorMode:", [this](widgets::Object* s) { SetColorMode(s); });
  registerAction("SetColorSaver:", [this](widgets::Object* s) { SetColorSaver(s); });
  registerAction("SetColorCorrection:", [this](widgets::Object* s) { SetColorCorrection(s); });
  registerAction("SetRGBCorrectionForImg:",
                 [this](widgets::Object* s) { SetRGBCorrectionForImg(s); });
  registerAction("SetRGBCorrectionForText:",
                 [this](widgets::Object* s) { SetRGBCorrectionForText(s); });
  registerAction("SetRGBCorrectionForGraphics:",
                 [this](widgets::Object* s) { SetRGBCorrectionForGraphics(s); });
  registerAction("SetCMYKCorrection:", [this](widgets::Object* s) { SetCMYKCorrection(s); });
  registerAction("SetColorBalance:", [this](widgets::Object* s) { SetColorBalance(s); });
  registerAction("SetRGBCorrection:", [this](widgets::Object* s) { SetRGBCorrection(s); });
  registerAction("SetRedCyanValue:", [this](widgets::Object* s) { SetRedCyanValue(s); });
  registerAction("SetGreenMagentaValue:", [this](widgets::Object* s) { SetGreenMagentaValue(s); });
  registerAction("SetBlueYellowValue:", [this](widgets::Object* s) { SetBlueYellowValue(s); });
  registerAction("SetWhiteBlackValue:", [this](widgets::Object* s) { SetWhiteBlackValue(s); });
  registerAction("SetBrightnessValue:", [this](widgets::Object* s) { SetBrightnessValue(s); });
  registerAction("SetContrastValue:", [this](widgets::Object* s) { SetContrastValue(s); });
  registerAction("SetSaturationValue:", [this](widgets::Object* s) { SetSaturationValue(s); });
}

// The rows are built anew on each call because they hold plain pointers taken from the outlets,
// which are null until the view is loaded; users of a row test popUp for that reason. The last two
// fields point at members of the controller, so what is written through a temporary row outlasts
// it. The order image, text, graphics, CMYK is fixed: the action methods pick rows 0 to 3 by
// index.
std::vector<ColorPanelController::ManualChoice> ColorPanelController::manualChoices() {
  return {{Model::kRGBImage, ibCCRBGImage.get(), ibCCRBGImageLabel.get(),
           dataControllerRGBCorrectionImage.get(), &_RGBImageCorrectionOption,
           &_isRGBImageCorrectionOption},
          {Model::kRGBText, ibCCRBGText.get(), ibCCRBGTextLabel.get(),
           dataControllerRGBCorrectionText.get(), &_RGBTextCorrectionOption,
           &_isRGBTextCorrectionOption},
          {Model::kRGBGraphics, ibCCRGBGraphics.get(), ibCCRGBGraphicsLabel.get(),
           dataControllerRGBCorrectionGraphics.get(), &_RGBGraphicsCorrectionOption,
           &_isRGBGraphicsCorrectionOption},
          {Model::kCMYK, ibCCCMYK.get(), ibCCCMYKLabel.get(), dataControllerCMYKCorrection.get(),
           &_RGBCMYKCorrectionOption, &_isRGBCMYKCorrectionOption}};
}

// The order is relied on by the slider actions, which take levels 0 to 3 by index. The third field
// is null because these sliders have no label of their own; the two end labels name the colours.
// The strings are keys for localizedString, not the text shown.
ColorPanelController::LevelGroup ColorPanelController::balance() {
  return {Model::kBalanceMode,
          ibColorBalance.get(),
          dataControllerColorBalance.get(),
          {{Model::kRedCyan, ibCBRedCyan.get(), nullptr, ibCBRedLabel.get(), ibCBCyanLabel.get(),
            "red", "cyan", &_ColorRedCyanOption},
           {Model::kGreenMagenta, ibCBGreenMagenta.get(), nullptr, ibCBGreenLabel.get(),
            ibCBMagentaLabel.get(), "green", "magenta", &_ColorGreenMagentaOption},
           {Model::kBlueYellow, ibCBBlueYellow.get(), nullptr, ibCBBlueLabel.get(),
            ibCBYellowLabel.get(), "blue", "yellow", &_ColorBlueYellowOption},
           {Model::kWhiteBlack, ibCBWhiteBlack.get(), nullptr, ibCBWhiteLabel.get(),
            ibCBBlackLabel.get(), "white", "black", &_ColorWhiteBlackOption}}};
}

// Laid out like balance(), with levels 0 to 2 picked by index, but each slider here has its own
// label beside the end labels. Contrast and saturation share the keys "lowest" and "highest".
ColorPanelController::LevelGroup ColorPanelController::rgb() {
  return {Model::kRGBMode,
          ibRGBCorrection.get(),
          dataControllerRGBCorrection.get(),
          {{Model::kBrightness, ibRGBBrightness.get(), ibRGBBrightnessLabel.get(),
            ibRGBDimmestLabel.get(), ibRGBBrightestLabel.get(), "dimmest", "brightest",
            &_ColorBrightnessOption},
           {Model::kContrast, ibRGBContrast.get(), ibRGBContrastLabel.get(),
            ibRGBContrastLowestLabel.get(), ibRGBContrastHighestLabel.get(), "lowest", "highest",
            &_ColorContrastOption},
           {Model::kSaturation, ibRGBSaturation.get(), ibRGBSaturationLabel.get(),
            ibRGBSaturationLowestLabel.get(), ibRGBSaturationHighestLabel.get(), "lowest",
            "highest", &_ColorSaturatiOnoption}}};
}

widgets::View* ColorPanelController::panelView() {
  // The interface is loaded once, while the menus are filled again on every call. Loading has to
  // come first, since initUIMenuItem works on the outlets that it fills.
  if (!ibColorPanelView) loadPanelInterface("ColorPanelView");
  initUIMenuItem();
  return ibColorPanelView.get();
}

// The model is used without a test, so a caller must have checked _pdeModel first, as
// initUIMenuItem does. A group called "Balance" gives the label "Balance:". A group without a name
// hides the label, and nothing here shows it again.
void ColorPanelController::setGroupLabel(TextField* label, FeatureType groupType) {
  if (!label) return;
  std::optional<std::string> name = _pdeModel->getGroupNameForFeatureType(groupType);
  if (name) {
    label->setStringValue(*name + ":");
  } else {
    label->setHidden(true);
  }
}

void ColorPanelController::initUIMenuItem() {
  // The menus count as initialized only when the feature dictionaries were obtained. Otherwise
  // setUIMenuItems finds isMenuInitialized() false and runs this method again before it selects
  // anything.
  if (takeFeatureDictionaries("ColorPanelController")) menuInitialized();
  for (PopUpButton* popUp : {ibGenColorMode.get(), ibGenColorSaver.get(), ibColorCorrection.get(),
                             ibCCRBGImage.get(), ibCCRBGText.get(), ibCCRGBGraphics.get(),
                             ibCCCMYK.get(), ibRGBCorrection.get(), ibColorBalance.get()}) {
    // This method runs more than once for the same view, so the menus are emptied before they are
    // filled again further down.
    if (popUp) popUp->removeAllItems();
  }
  std::vector<ManualChoice> manual = manualChoices();
  LevelGroup balanceLevels = balance();
  LevelGroup rgbLevels = rgb();
  if (_ppdFeatureDict && _pdeModel) {
    // The tabs stand in the order of these groups.
    const FeatureType tabGroups[] = {Model::kColorGroup, Model::kCorrectionGroup, Model::kRGBGroup,
                                     Model::kBalanceGroup};
    // The index is the tab's position, not its type number: tab 2 takes the RGB group, type 16,
    // and tab 3 the balance group, type 10. Moving a tab in the interface requires the same move
    // in tabGroups. A tab whose group has no name keeps the label it has.
    for (size_t i = 0; i < 4 && ibTabColorView; ++i) {
      widgets::TabViewItem* tab = ibTabColorView->tabViewItemAtIndex(i);
      std::optional<std::string> name = _pdeModel->getGroupNameForFeatureType(tabGroups[i]);
      if (tab && name) tab->label = *name;
    }
    setLabel(ibGenColorModeLabel.get(), Model::kColorMode, false);
    setLabel(ibGenColorSaverLabel.get(), Model::kColorSaver, false);
    setLabel(ibColorCorrectionLabel.get(), Model::kCorrectionMethod, false);
    for (const ManualChoice& c : manual) setLabel(c.label, c.type, false);
    for (const Level& l : rgbLevels.levels) setLabel(l.label, l.type, false);
    // These two mode pop-ups take the name of their group. Their own types share a keyword with
    // the first level, so a label looked up by type would name only cyan or brightness instead of
    // the whole set.
    setGroupLabel(ibRGBCorrectionLabel.get(), Model::kRGBGroup);
    setGroupLabel(ibColorBalanceLabel.get(), Model::kBalanceGroup);
  }
  // The end labels come from the panel's own localized strings and not from the PPD, so they are
  // set even when the feature dictionaries or the model are missing.
  for (const LevelGroup* g : {&rgbLevels, &balanceLevels}) {
    for (const Level& l : g->levels) {
      if (l.low) l.low->setStringValue(localizedString(l.lowText));
      if (l.high) l.high->setStringValue(localizedString(l.highText));
    }
  }
  populateItems(ibGenColorMode.get(), dataControllerColorMode.get(), Model::kColorMode, false);
  populateItems(ibGenColorSaver.get(), dataControllerColorSaver.get(), Model::kColorSaver, false);
  populateItems(ibColorCorrection.get(), dataControllerColorCorrection.get(),
                Model::kCorrectionMethod, false);
  for (const ManualChoice& c : manual) populateItems(c.popUp, c.controller, c.type, false);
  populateItems(ibRGBCorrection.get(), dataControllerRGBCorrection.get(), Model::kRGBMode, false);
  populateItems(ibColorBalance.get(), dataControllerColorBalance.get(), Model::kBalanceMode, false);
  for (const LevelGroup* g : {&rgbLevels, &balanceLevels}) {
    for (const Level& l : g->levels) tickmarkSlider(l.slider, l.low, l.high, l.type);
  }
}

// Brings the controls in line with the stored settings. Besides the first display it serves as the
// way back after a refused save: storeAsked, chooseLevelMode and chooseLevel call it to replace
// what the user picked with what the job really holds.
void ColorPanelController::setUIMenuItems() {
  if (!isMenuInitialized()) initUIMenuItem();
  selectPosition(ibGenColorMode.get(), getCurrentOptionIndexForFeatureType(Model::kColorMode));
  if (isFeatureAvailable(Model::kColorSaver)) {
    selectPosition(ibGenColorSaver.get(), getCurrentOptionIndexForFeatureType(Model::kColorSaver));
  }
  selectPosition(ibColorCorrection.get(),
                 getCurrentOptionIndexForFeatureType(Model::kCorrectionMethod));
  showManualChoices();
  showLevels(rgb());
  showLevels(balance());
}

void ColorPanelController::enableManualChoices(bool enabled) {
  for (const ManualChoice& c : manualChoices()) {
    if (c.popUp) c.popUp->setEnabled(enabled);
    setLableEnableDisable(c.label, enabled);
  }
}

void ColorPanelController::showManualChoices() {
  // The stored method decides between three cases. "Manual" enables the pop-ups and shows the
  // stored keys. A printer's correction shows the remembered positions and greys them. With
  // another method the pop-ups keep both their selection and their enabled state.
  std::optional<std::string> method = getDefaultOptionForFeatureType(Model::kCorrectionMethod);
  bool printers = isPrintersCorrection(method);
  if (!printers && method != std::optional<std::string>(kMethodManual)) return;
  if (!printers) enableManualChoices(true);
  // Suppose the user picked row 2 for text and then the method "Auto". The stored text key is now
  // the method's first key, which says nothing about that choice, so the pop-up is set from the
  // remembered 2.
  for (const ManualChoice& c : manualChoices()) {
    // Under the printer's corrections the pop-ups keep what the user last
    // chose, greyed.
    if (printers && *c.remembered) {
      selectPosition(c.popUp, *c.position);
      continue;
    }
    // Reached under "Manual", or when the user has not chosen yet. The position follows the stored
    // key, with -1 for none, but the remembered flag stays as it is: noting a stored value is not
    // a choice by the user, so the next call looks at the job again.
    std::optional<size_t> current = getCurrentOptionIndexForFeatureType(c.type);
    selectPosition(c.popUp, current);
    *c.position = current ? static_cast<long>(*current) : -1;
  }
  if (printers) enableManualChoices(false);
}

bool ColorPanelController::offersPrinterSetting(FeatureType modeType) const {
  return modeRow(modeType, kPrinterSetting).has_value();
}

// Finds the pop-up row of a mode by its exact key; if a key occurs twice, the first row wins. A
// missing list and a missing key both give no row, which offersPrinterSetting reads as "not
// offered".
std::optional<size_t> ColorPanelController::modeRow(FeatureType modeType,
                                                    const std::string& key) const {
  const OptionList* modes = optionList(modeType);
  if (!modes) return std::nullopt;
  for (size_t i = 0; i < modes->size(); ++i) {
    if ((*modes)[i].key == key) return i;
  }
  return std::nullopt;
}

void ColorPanelController::enableLevels(const LevelGroup& group, bool enabled) {
  for (const Level& l : group.levels) {
    setSliderEnableDisable(l.slider, enabled);
    setLableEnableDisable(l.label, enabled);
    setLableEnableDisable(l.low, enabled);
    setLableEnableDisable(l.high, enabled);
  }
}

void ColorPanelController::showLevels(const LevelGroup& group) {
  std::vector<std::optional<std::string>> current;
  bool anyPrinters = false;
  // One level holding the printer's setting is enough to put the whole group under the printer. If
  // "CyanBalance" holds it and the other three hold levels of their own, the mode pop-up shows the
  // printer's entry and all four sliders are greyed.
  for (const Level& l : group.levels) {
    current.push_back(getDefaultOptionForFeatureType(l.type));
    anyPrinters = anyPrinters || current.back() == std::optional<std::string>(kPrinterSetting);
  }
  // If the mode list has no printer's entry, there is no row to select for it, so the group is
  // shown as manual whatever the levels hold.
  bool printers = anyPrinters && offersPrinterSetting(group.modeType);
  selectPosition(group.popUp, modeRow(group.modeType, printers ? kPrinterSetting : kManualMode));
  enableLevels(group, !printers);
  for (size_t i = 0; i < group.levels.size(); ++i) {
    const Level& l = group.levels[i];
    // In manual mode the stored level replaces the remembered one. Under the printer's setting it
    // goes the other way: the slider is given the remembered level, because the stored key no
    // longer says where the user left it. With nothing remembered yet, the stored key is passed on
    // as it is.
    if (!printers) {
      *l.manual = current[i];
    } else if (*l.manual) {
      current[i] = *l.manual;
    }
    setSliderOption(l.slider, l.type, current[i]);
  }
}

void ColorPanelController::storeAsked(FeatureType type, PopUpButton* popUp,
                                      ArrayController* controller) {
  // This save checks for conflicts and can be refused. The whole panel is then redrawn from the
  // stored settings, so the pop-up does not go on showing a choice the job has not taken.
  if (!saveToPrintSetting(type, getSelectedOption(popUp, controller))) setUIMenuItems();
}

void ColorPanelController::SetColorMode(widgets::Object*) {
  storeAsked(Model::kColorMode, ibGenColorMode.get(), dataControllerColorMode.get());
}

void ColorPanelController::SetColorSaver(widgets::Object*) {
  storeAsked(Model::kColorSaver, ibGenColorSaver.get(), dataControllerColorSaver.get());
}

void ColorPanelController::SetColorCorrection(widgets::Object*) {
  std::optional<std::string> method =
      getSelectedOption(ibColorCorrection.get(), dataControllerColorCorrection.get());
  bool manual = method == std::optional<std::string>(kMethodManual);
  // Under any method but "Manual" this key, taken from the method list and not from the lists of
  // the four choices, is stored for each of them. If the method list starts with "Auto" and the
  // user picks "FalseM", "MediaColor" gets "FalseM", while the three RGB keywords and "ManualCMYK"
  // get "Auto".
  std::optional<std::string> first = firstOptionKey(dataControllerColorCorrection.get());
  enableManualChoices(manual);
  std::vector<ManualChoice> choices = manualChoices();
  std::vector<std::optional<std::string>> keys;
  for (const ManualChoice& c : choices) {
    if (!manual) {
      keys.push_back(first);
      continue;
    }
    // On the way back to "Manual" the pop-ups still show the user's earlier rows, so their keys
    // can be read straight from the controls and stored in place of the method's first key.
    keys.push_back(getSelectedOption(c.popUp, c.controller));
    if (c.popUp) *c.position = c.popUp->indexOfSelectedItem();
  }
  // By now the keys of all four choices have been read, so no save can influence what is taken
  // from the pop-ups. The method goes first and the choices follow, without a conflict check and
  // without a redraw; saveValuesAndReturnError keeps the same order.
  saveToPrintSettingWithoutConflictCheck(Model::kCorrectionMethod, method);
  for (size_t i = 0; i < choices.size(); ++i) {
    saveToPrintSettingWithoutConflictCheck(choices[i].type, keys[i]);
  }
}

void ColorPanelController::chooseManual(const ManualChoice& c) {
  // The flag set at the end marks the position as the user's own. From then on showManualChoices
  // prefers it to the stored key while a printer's correction is in force. The row is passed as
  // const, yet both writes reach the controller's members through its pointers.
  saveToPrintSettingWithoutConflictCheck(c.type, getSelectedOption(c.popUp, c.controller));
  if (c.popUp) *c.position = c.popUp->indexOfSelectedItem();
  *c.remembered = true;
}

void ColorPanelController::SetRGBCorrectionForImg(widgets::Object*) {
  // The vector is a temporary that lives until the end of this statement, long enough for the
  // call; a reference to the row must not be kept beyond it. The same holds for the other actions
  // that pick a row or a level by index.
  chooseManual(manualChoices()[0]);
}

void ColorPanelController::SetRGBCorrectionForText(widgets::Object*) {
  chooseManual(manualChoices()[1]);
}

void ColorPanelController::SetRGBCorrectionForGraphics(widgets::Object*) {
  chooseManual(manualChoices()[2]);
}

void ColorPanelController::SetCMYKCorrection(widgets::Object*) {
  chooseManual(manualChoices()[3]);
}

// The printer's setting is written to each level of the group, since the mode has no keyword of
// its own. The sliders are not moved and the remembered levels are left alone, so a slider greyed
// at some level still stands there when the user returns to manual, and that level is read back
// and stored.
void ColorPanelController::chooseLevelMode(const LevelGroup& group) {
  std::optional<std::string> mode = getSelectedOption(group.popUp, group.controller);
  bool manual = mode == std::optional<std::string>(kManualMode);
  enableLevels(group, manual);
  bool stored = true;
  for (const Level& l : group.levels) {
    std::optional<std::string> key = mode;
    if (manual) {
      key = getSliderOption(sliderPosition(l.slider), l.type);
      *l.manual = key;
    }
    // The save stands before the && on purpose. With the operands the other way round, the first
    // refusal would skip the saves of the remaining levels and leave the group half in one mode
    // and half in the other.
    stored = saveToPrintSetting(l.type, key) && stored;
  }
  // A refused level leaves the job with the stored one, so the controls
  // show the stored ones.
  if (!stored) setUIMenuItems();
}

void ColorPanelController::SetColorBalance(widgets::Object*) {
  chooseLevelMode(balance());
}

void ColorPanelController::SetRGBCorrection(widgets::Object*) {
  chooseLevelMode(rgb());
}

void ColorPanelController::chooseLevel(const Level& level) {
  // While the user moves the slider its tool tip is the level's keyword.
  std::optional<std::string> key = getSliderOption(sliderPosition(level.slider), level.type);
  if (key && level.slider) level.slider->setToolTip(*key);
  // The key is remembered whether or not the save succeeds. After a refusal the redraw that
  // follows puts the stored level in its place, provided the group is shown as manual, so the
  // redraw has to stay behind the assignment.
  bool stored = saveToPrintSetting(level.type, key);
  *level.manual = key;
  if (!stored) setUIMenuItems();
}

void ColorPanelController::SetRedCyanValue(widgets::Object*) {
  // The index follows the order in balance(): red-cyan, green-magenta, blue-yellow, white-black.
  // Changing that order there would make a slider store its level under another colour's keyword.
  chooseLevel(balance().levels[0]);
}

void ColorPanelController::SetGreenMagentaValue(widgets::Object*) {
  chooseLevel(balance().levels[1]);
}

void ColorPanelController::SetBlueYellowValue(widgets::Object*) {
  chooseLevel(balance().levels[2]);
}

void ColorPanelController::SetWhiteBlackValue(widgets::Object*) {
  chooseLevel(balance().levels[3]);
}

void ColorPanelController::SetBrightnessValue(widgets::Object*) {
  // The index follows the order in rgb(): brightness, contrast, saturation.
  chooseLevel(rgb().levels[0]);
}

void ColorPanelController::SetContrastValue(widgets::Object*) {
  chooseLevel(rgb().levels[1]);
}

void ColorPanelController::SetSaturationValue(widgets::Object*) {
  chooseLevel(rgb().levels[2]);
}

// Stores the group from its controls, much like chooseLevelMode, but a refused level causes no
// redraw here, and the remembered level is overwritten in either mode.
void ColorPanelController::saveLevels(const LevelGroup& group) {
  std::optional<std::string> mode = getSelectedOption(group.popUp, group.controller);
  bool manual = mode == std::optional<std::string>(kManualMode);
  for (const Level& l : group.levels) {
    // The printer's setting too becomes the remembered level here.
    *l.manual = manual ? getSliderOption(sliderPosition(l.slider), l.type) : mode;
    saveToPrintSetting(l.type, *l.manual);
  }
}

// Everything is taken from the controls, not from earlier saves. The results of the single saves
// are not looked at and the error string is never filled in.
bool ColorPanelController::saveValuesAndReturnError(std::string*) {
  saveToPrintSetting(Model::kColorMode,
                     getSelectedOption(ibGenColorMode.get(), dataControllerColorMode.get()));
  if (isFeatureAvailable(Model::kColorSaver)) {
    saveToPrintSetting(Model::kColorSaver,
                       getSelectedOption(ibGenColorSaver.get(), dataControllerColorSaver.get()));
  }
  std::optional<std::string> first = firstOptionKey(dataControllerColorCorrection.get());
  std::optional<std::string> method =
      getSelectedOption(ibColorCorrection.get(), dataControllerColorCorrection.get());
  bool manual = method == std::optional<std::string>(kMethodManual);
  std::vector<ManualChoice> choices = manualChoices();
  std::vector<std::optional<std::string>> keys;
  for (const ManualChoice& c : choices) {
    // The same rule as in SetColorCorrection: the pop-up's own key under "Manual", the first key
    // of the method list otherwise. The row on display is recorded and flagged in both cases, so a
    // greyed pop-up keeps its row although a different key is stored for it.
    keys.push_back(manual ? getSelectedOption(c.popUp, c.controller) : first);
    if (c.popUp) *c.position = c.popUp->indexOfSelectedItem();
    *c.remembered = true;
  }
  saveToPrintSettingWithoutConflictCheck(Model::kCorrectionMethod, method);
  for (size_t i = 0; i < choices.size(); ++i) {
    saveToPrintSettingWithoutConflictCheck(choices[i].type, keys[i]);
  }
  saveLevels(balance());
  saveLevels(rgb());
  return true;
}

void ColorPanelController::summarizeLevels(SummaryInfo& summary, FeatureType groupType,
                                           const LevelGroup& group) {
  summary.add(_pdeModel ? _pdeModel->getGroupNameForFeatureType(groupType) : std::nullopt, "");
  // The mode is judged by the selected key, while the title is only passed on for display. Both
  // come from the pop-up and the levels from the sliders, so the summary describes what the panel
  // shows. A slider without a value gives an empty text.
  bool printers = getSelectedOption(group.popUp, group.controller) ==
                  std::optional<std::string>(kPrinterSetting);
  for (const Level& l : group.levels) {
    std::string level = getSliderValue(sliderPosition(l.slider), l.type).value_or(std::string());
    summary.add(displayString(l.type),
                summaryText(*this, l.type, level, printers, selectedTitle(group.popUp)));
  }
}

// The dictionaries fetched here do not mark the menus as initialized, so a later setUIMenuItems
// still fills them. The rows come in a fixed order: the colour group, the correction method with
// its four choices, then the balance and the RGB levels. The correction method gets no heading row
// of its own.
values::ValueRef ColorPanelController::summaryInfo() {
  // Asked before the view was ever loaded, the summary still names its
  // settings.
  if (!_ppdFeatureDict) takeFeatureDictionaries("ColorPanelController");
  SummaryInfo summary;
  summary.add(_pdeModel ? _pdeModel->getGroupNameForFeatureType(Model::kColorGroup) : std::nullopt,
              "");
  summary.add(
      displayString(Model::kColorMode),
      summaryText(*this, Model::kColorMode, selectedTitle(ibGenColorMode.get()), false, ""));
  // Toner saver is an optional feature. It is left out of the summary under the same test that
  // keeps it from being selected or saved.
  if (isFeatureAvailable(Model::kColorSaver)) {
    summary.add(
        displayString(Model::kColorSaver),
        summaryText(*this, Model::kColorSaver, selectedTitle(ibGenColorSaver.get()), false, ""));
  }
  std::string method = selectedTitle(ibColorCorrection.get());
  summary.add(displayString(Model::kCorrectionMethod),
              summaryText(*this, Model::kCorrectionMethod, method, false, ""));
  // The decision needs the selected key, because the title held in method is display text. That
  // title is then what the four rows below show when the printer does the correcting.
  bool printers = isPrintersCorrection(
      getSelectedOption(ibColorCorrection.get(), dataControllerColorCorrection.get()));
  for (const ManualChoice& c : manualChoices()) {
    // Under the printer's corrections the method stands for the four, also
    // for a pop-up that shows nothing (the method's first key stored).
    summary.add(displayString(c.type),
                printers ? method : summaryText(*this, c.type, selectedTitle(c.popUp), false, ""));
  }
  summarizeLevels(summary, Model::kBalanceGroup, balance());
  summarizeLevels(summary, Model::kRGBGroup, rgb());
  return summary.dictionary();
}

}  // namespace panesuite
