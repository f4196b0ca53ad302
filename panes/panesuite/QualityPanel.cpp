// The quality panels, colour and mono.
#include "QualityPanel.h"

#include "PaneSuiteBundle.h"
#include "PanelControls.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;

using Model = QualityModelBase;

// Fills the base class's table from feature type to PPD keyword. The colour and mono constructors
// below both come through here and differ in the pixelBoost flag alone.
QualityModelBase::QualityModelBase(std::shared_ptr<PPDDataStorage> store,
                                   std::shared_ptr<PrinterSettingHandler> handler, bool pixelBoost)
    : PDEModel(std::move(store), std::move(handler)) {
  // The store parameter has already been moved into the base, so the member is read instead. A
  // null store or a PPD without "QNResolution" gives the plain "Resolution" keyword, and the
  // user's choice is then stored under that name.
  bool named = _ppdDataStorage && _ppdDataStorage->getFeatureKeyword("QNResolution");
  _featureTypePPDkeywordMap[kResolution] = named ? "QNResolution" : "Resolution";
  // Mode and level are two views of one keyword: saving either changes the same "TonerDarkness"
  // setting. Two types are needed because the pop-up and the slider show different option lists.
  _featureTypePPDkeywordMap[kTonerMode] = "TonerDarkness";
  _featureTypePPDkeywordMap[kTonerLevel] = "TonerDarkness";
  _featureTypePPDkeywordMap[kHalftone] = "Halftone";
  // Without this entry the colour model has no keyword for pixel boost and does not list it among
  // its supported options.
  if (pixelBoost) _featureTypePPDkeywordMap[kPixelBoost] = "QenPixelBoost";
}

std::optional<std::string> QualityModelBase::getPanelName() {
  return groupDisplayName("Quality");
}

// Takes the base's list and reshapes it for the two toner types; the mode list of the sample PPD
// comes down to "Printer Setting" and "Manual".
std::optional<OptionList> QualityModelBase::getOptionValuesForFeatureType(FeatureType type) {
  std::optional<OptionList> list = PDEModel::getOptionValuesForFeatureType(type);
  if (type == kTonerMode) return createExplicitOptionValues(list);
  // With the printer's setting left out, a slider position is the index of its level: of the
  // levels "1" to "10", position 0 is "1" and position 7 is "8".
  if (type == kTonerLevel) return createExplicitOptionValuesWithExclusion(list);
  return list;
}

QualityPanelModel::QualityPanelModel(std::shared_ptr<PPDDataStorage> store,
                                     std::shared_ptr<PrinterSettingHandler> handler)
    : QualityModelBase(std::move(store), std::move(handler), false) {}

QualityMonoPanelModel::QualityMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                                             std::shared_ptr<PrinterSettingHandler> handler)
    : QualityModelBase(std::move(store), std::move(handler), true) {}

// The controls point at outlets of the derived class, which are not constructed yet when this
// runs. The addresses may be stored here, but nothing may look through them.
QualityControllerBase::QualityControllerBase(std::shared_ptr<PDEModel> model, std::string name,
                                             Controls controls)
    : PDEController(std::move(model)), _name(std::move(name)), _controls(controls) {}

// Rebuilds labels and pop-ups from the PPD; placing the stored choices is left to setUIMenuItems.
// It looks through the outlets at once, so the interface has to be loaded first. As panelView
// calls it every time, the pop-ups are emptied before they are filled again.
void QualityControllerBase::initUIMenuItem() {
  const Controls& c = _controls;
  // The menu is marked as initialized only after the dictionaries were taken. Until then
  // setUIMenuItems comes back here on its own.
  if (takeFeatureDictionaries(_name)) menuInitialized();
  (*c.resolution)->removeAllItems();
  (*c.halftone)->removeAllItems();
  if (hasPixelBoost()) (*c.pixelBoost)->removeAllItems();
  (*c.tonerMode)->removeAllItems();

  // With no feature dictionary, as when the controller has no model, the label texts are left as
  // they are.
  if (_ppdFeatureDict) {
    if (auto text = formatLabelText(Model::kResolution)) {
      (*c.resolutionLabel)->setStringValue(*text);
    }
    if (isFeatureAvailable(Model::kHalftone)) {
      (*c.halftoneLabel)->setStringValue(*formatLabelText(Model::kHalftone));
    }
    if (hasPixelBoost() && isFeatureAvailable(Model::kPixelBoost)) {
      (*c.pixelBoostLabel)->setStringValue(*formatLabelText(Model::kPixelBoost));
    }
    // The end labels must return to their bare words on every pass, because tickmarkSlider below
    // adds the level to them, as in "Lightest (1)". Otherwise a second opening would show the
    // level twice.
    if (isFeatureAvailable(Model::kTonerMode)) {
      (*c.tonerLabel)->setStringValue(*formatLabelText(Model::kTonerMode));
      (*c.lightestLabel)->setStringValue(localizedString("lightest"));
      (*c.darkestLabel)->setStringValue(localizedString("darkest"));
    }
  }

  // The resolution is the one feature filled without an availability check. A PPD that lacks it
  // ends up with the pop-up hidden, whereas a skipped pixel boost pop-up stays visible and empty.
  populateItems(c.resolution->get(), c.resolutionData->get(), Model::kResolution, false);
  if (isFeatureAvailable(Model::kHalftone)) {
    populateItems(c.halftone->get(), c.halftoneData->get(), Model::kHalftone, false);
  }
  if (hasPixelBoost() && isFeatureAvailable(Model::kPixelBoost)) {
    populateItems(c.pixelBoost->get(), c.pixelBoostData->get(), Model::kPixelBoost, false);
  }
  if (isFeatureAvailable(Model::kTonerMode)) {
    populateItems(c.tonerMode->get(), c.tonerData->get(), Model::kTonerMode, false);
    // Ten levels give ten tick marks and a maximum of 9, so that positions match the indexes of
    // the level list.
    tickmarkSlider(c.slider->get(), c.lightestLabel->get(), c.darkestLabel->get(),
                   Model::kTonerLevel);
  }
}

// Puts the stored choices, or the PPD's defaults, on the controls. It also serves as the way back
// after a refused save: everything is read again from the settings, so the refused choice
// disappears from the panel.
void QualityControllerBase::setUIMenuItems() {
  const Controls& c = _controls;
  if (!isMenuInitialized()) initUIMenuItem();
  selectIndexOrFirst(c.resolution->get(), getCurrentOptionIndexForFeatureType(Model::kResolution));
  if (isFeatureAvailable(Model::kHalftone)) {
    selectIndexOrFirst(c.halftone->get(), getCurrentOptionIndexForFeatureType(Model::kHalftone));
  }
  if (hasPixelBoost() && isFeatureAvailable(Model::kPixelBoost)) {
    selectIndexOrFirst(c.pixelBoost->get(),
                       getCurrentOptionIndexForFeatureType(Model::kPixelBoost));
  }
  if (!isFeatureAvailable(Model::kTonerMode)) return;

  std::optional<std::string> value = getDefaultOptionForFeatureType(Model::kTonerMode);
  // An empty optional does not equal the printer's setting, so a missing value takes the manual
  // branch and clears the remembered level.
  if (value == kPrinterSetting) {
    enableSlider(false);
    selectMode(kPrinterSetting);
    // The printer's setting is not among the slider's levels. The remembered level takes its
    // place, so the disabled slider stays where the user left it; with none remembered it rests on
    // the first level.
    if (_TonnerDarknessoption) value = _TonnerDarknessoption;
  } else {
    enableSlider(true);
    selectMode(kManualMode);
    // A stored level replaces the remembered one, which also undoes a level that was remembered
    // but then refused.
    _TonnerDarknessoption = value;
  }
  setSliderOption(c.slider->get(), Model::kTonerLevel, value);
}

void QualityControllerBase::enableSlider(bool enabled) {
  setSliderEnableDisable(_controls.slider->get(), enabled);
  setLableEnableDisable(_controls.lightestLabel->get(), enabled);
  setLableEnableDisable(_controls.darkestLabel->get(), enabled);
}

void QualityControllerBase::selectMode(const std::string& key) {
  // By key, not by row: a PPD whose toner feature lacks the printer's
  // setting has the manual entry alone.
  long index = -1;
  // The index in this list is used as the pop-up's row, which holds because the pop-up is filled
  // from the same kTonerMode options. With both entries present, kManualMode gives 1; if it stands
  // alone, it gives 0. A missing list or key leaves -1, no selection.
  if (const OptionList* modes = optionList(Model::kTonerMode)) {
    for (size_t i = 0; i < modes->size(); ++i) {
      if ((*modes)[i].key == key) {
        index = static_cast<long>(i);
        break;
      }
    }
  }
  (*_controls.tonerMode)->selectItemAtIndex(index);
}

// The reverse of setSliderOption: position 5 gives the level "6" when the levels run from "1" to
// "10".
std::optional<std::string> QualityControllerBase::levelUnderSlider() const {
  return getSliderOption(sliderPosition(_controls.slider->get()), Model::kTonerLevel);
}

void QualityControllerBase::storeChoice(FeatureType type, widgets::PopUpButton* popUp,
                                        widgets::ArrayController* dataController) {
  // A failed save refreshes the whole panel, not just this pop-up. If the host refuses "1200dpi"
  // while "600dpi" is in force, the pop-up shows "600 dpi" again.
  if (!saveToPrintSetting(type, getSelectedOption(popUp, dataController))) setUIMenuItems();
}

// Takes the finished key instead of a pop-up, because in manual mode the key comes from the
// slider.
void QualityControllerBase::storeToner(FeatureType type, const std::optional<std::string>& choice) {
  // A refused choice would otherwise stay on the controls and in the
  // summary while the job keeps the stored darkness.
  if (!saveToPrintSetting(type, choice)) setUIMenuItems();
}

void QualityControllerBase::selectResolution() {
  storeChoice(Model::kResolution, _controls.resolution->get(), _controls.resolutionData->get());
}

void QualityControllerBase::selectHalftone() {
  storeChoice(Model::kHalftone, _controls.halftone->get(), _controls.halftoneData->get());
}

void QualityControllerBase::selectPixelBoost() {
  // On the colour variant the pixel boost pointers are null and must not be looked through.
  if (!hasPixelBoost()) return;
  storeChoice(Model::kPixelBoost, _controls.pixelBoost->get(), _controls.pixelBoostData->get());
}

// Turns the mode pop-up's choice into a value that can be stored. The slider is switched on or off
// before the save; a refusal sets it right again through setUIMenuItems.
void QualityControllerBase::selectTonerMode() {
  std::optional<std::string> key =
      getSelectedOption(_controls.tonerMode->get(), _controls.tonerData->get());
  if (key == kManualMode) {
    enableSlider(true);
    // "Manual" is an entry of the pop-up and not a level, so the level under the slider is stored
    // in its place.
    key = levelUnderSlider();
    _TonnerDarknessoption = key;
  } else {
    // The remembered level is deliberately not touched here, so that a later return to manual
    // finds it again.
    enableSlider(false);
  }
  storeToner(Model::kTonerMode, key);
}

void QualityControllerBase::selectTonerLevel() {
  std::optional<std::string> key = levelUnderSlider();
  // The tool tip follows the slider before the host is asked. After a refusal, setUIMenuItems
  // moves the slider back and the tool tip with it.
  if (key) (*_controls.slider)->setToolTip(*key);
  if (!saveToPrintSetting(Model::kTonerLevel, key)) {
    setUIMenuItems();
    return;
  }
  // Reached only when the save succeeded, so a refused level is never remembered from here.
  _TonnerDarknessoption = key;
}

// Saves what the controls show, in the order resolution, halftone, pixel boost, toner, and skips
// optional features the PPD lacks. The result is true whatever the single saves report, and the
// error string is not written.
bool QualityControllerBase::saveValuesAndReturnError(std::string*) {
  const Controls& c = _controls;
  saveToPrintSetting(Model::kResolution,
                     getSelectedOption(c.resolution->get(), c.resolutionData->get()));
  if (isFeatureAvailable(Model::kHalftone)) {
    saveToPrintSetting(Model::kHalftone,
                       getSelectedOption(c.halftone->get(), c.halftoneData->get()));
  }
  if (hasPixelBoost() && isFeatureAvailable(Model::kPixelBoost)) {
    saveToPrintSetting(Model::kPixelBoost,
                       getSelectedOption(c.pixelBoost->get(), c.pixelBoostData->get()));
  }
  if (isFeatureAvailable(Model::kTonerMode)) {
    std::optional<std::string> key = getSelectedOption(c.tonerMode->get(), c.tonerData->get());
    // As in selectTonerMode, the level stands in for the manual entry: with the slider on position
    // 1, "2" is saved.
    if (key == kManualMode) {
      key = levelUnderSlider();
      _TonnerDarknessoption = key;
    }
    saveToPrintSetting(Model::kTonerMode, key);
  }
  return true;
}

// Builds the summary from the controls as they stand, not from the host. Taking the dictionaries
// here does not mark the menu as initialized, so a later setUIMenuItems still fills the pop-ups.
values::ValueRef QualityControllerBase::summaryInfo() {
  // Asked before the view was ever loaded, the summary still names its
  // settings.
  if (!_ppdFeatureDict) takeFeatureDictionaries(_name);
  const Controls& c = _controls;
  SummaryInfo summary;
  auto add = [&](FeatureType type, widgets::PopUpButton* popUp) {
    std::string text = selectedTitle(popUp);
    // A pop-up with no selected title, for example one not filled yet, falls back to the value in
    // force for the feature.
    if (text.empty()) text = getDefaultValueForFeatureType(type).value_or(std::string());
    // The title "Manual" would not tell the user the darkness, so the slider's level is shown
    // instead, as in "Toner Darkness=8".
    if (type == Model::kTonerMode && getSelectedOption(popUp, c.tonerData->get()) == kManualMode) {
      text = getSliderValue(sliderPosition(c.slider->get()), Model::kTonerLevel)
                 .value_or(std::string());
    }
    summary.add(displayString(type), text);
  };
  add(Model::kResolution, c.resolution->get());
  if (isFeatureAvailable(Model::kHalftone)) add(Model::kHalftone, c.halftone->get());
  if (hasPixelBoost() && isFeatureAvailable(Model::kPixelBoost)) {
    add(Model::kPixelBoost, c.pixelBoost->get());
  }
  if (isFeatureAvailable(Model::kTonerMode)) add(Model::kTonerMode, c.tonerMode->get());
  return summary.dictionary();
}

// The three null pointers in the middle are the pixel boost controls; they make hasPixelBoost
// false for this variant. The fine lines pop-up takes the halftone role.
QualityPanelController::QualityPanelController(std::shared_ptr<PDEModel> model)
    : QualityControllerBase(
          std::move(model), "QualityPanelController",
          Controls{&ibpResolution, &ibResolutionLabel, &ResolutionDataController,
                   &ibpEnhanceFineLines, &ibEnhanceFineLinesLabel, &HalftoneDataController, nullptr,
                   nullptr, nullptr, &ibpTonerDarkness, &ibTonerDarknessLabel,
                   &TonerDarknessDataController, &ibsManualDarknessValue, &ibLightestLabel,
                   &ibDarkestLabel}) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.QualityKind";
  // Each outlet is registered under its member's name. Controls points at these same members, so
  // the base class sees a control as soon as its outlet is connected.
  outlet("ibQualityPanelView", &ibQualityPanelView);
  outlet("ibpResolution", &ibpResolution);
  outlet("ibResolutionLabel", &ibResolutionLabel);
  outlet("ResolutionDataController", &ResolutionDataController);
  outlet("ibpEnhanceFineLines", &ibpEnhanceFineLines);
  outlet("ibEnhanceFineLinesLabel", &ibEnhanceFineLinesLabel);
  outlet("HalftoneDataController", &HalftoneDataController);
  outlet("ibpTonerDarkness", &ibpTonerDarkness);
  outlet("ibTonerDarknessLabel", &ibTonerDarknessLabel);
  outlet("TonerDarknessDataController", &TonerDarknessDataController);
  outlet("ibsManualDarknessValue", &ibsManualDarknessValue);
  outlet("ibLightestLabel", &ibLightestLabel);
  outlet("ibDarkestLabel", &ibDarkestLabel);
  // The actions capture this, so they may run only while the controller exists. They end in the
  // shared select methods of the base.
  registerAction("SelectResolution:", [this](widgets::Object* s) { SelectResolution(s); });
  registerAction("SelectLineQuality:", [this](widgets::Object* s) { SelectLineQuality(s); });
  registerAction("SelectTonerDarknessSettingMode:",
                 [this](widgets::Object* s) { SelectTonerDarknessSettingMode(s); });
  registerAction("SetTonerDarknessValue:",
                 [this](widgets::Object* s) { SetTonerDarknessValue(s); });
}

widgets::View* QualityPanelController::panelView() {
  // The interface is loaded once, but the menus are rebuilt on every call. The load comes first
  // because initUIMenuItem looks through the outlets.
  if (!ibQualityPanelView) loadPanelInterface("QualityPanelView");
  initUIMenuItem();
  return ibQualityPanelView.get();
}

void QualityPanelController::SelectResolution(widgets::Object*) {
  selectResolution();
}

void QualityPanelController::SelectLineQuality(widgets::Object*) {
  selectHalftone();
}

void QualityPanelController::SelectTonerDarknessSettingMode(widgets::Object*) {
  selectTonerMode();
}

void QualityPanelController::SetTonerDarknessValue(widgets::Object*) {
  selectTonerLevel();
}

// The initializer is positional, and several neighbours have the same type: two swapped pop-ups or
// labels would still compile and drive the wrong feature.
QualityMonoPanelController::QualityMonoPanelController(std::shared_ptr<PDEModel> model)
    : QualityControllerBase(
          std::move(model), "QualityMonoPanelController",
          Controls{&_ibpResolution, &_ibResolutionLabel, &ResolutionDataController, &_ibpHalftone,
                   &_ibHalftoneLabel, &HalfToneDataController, &_ibpPixelBoost, &_ibPixelBoostLabel,
                   &PixelBoostDataController, &_ibpTonerDarkness, &_ibToneDarknessLabel,
                   &TonerDarknessDataController, &_ibsTonerDarknessSlider, &_ibsLightestLabel,
                   &_ibsDarkestLabel}) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.QualityMonoKind";
  outlet("_ibQualityMonoPanelView", &_ibQualityMonoPanelView);
  outlet("_ibpResolution", &_ibpResolution);
  outlet("_ibResolutionLabel", &_ibResolutionLabel);
  outlet("ResolutionDataController", &ResolutionDataController);
  outlet("_ibpHalftone", &_ibpHalftone);
  outlet("_ibHalftoneLabel", &_ibHalftoneLabel);
  // Spelled with a capital T, unlike the colour variant's HalftoneDataController; the registered
  // name follows the member.
  outlet("HalfToneDataController", &HalfToneDataController);
  outlet("_ibpPixelBoost", &_ibpPixelBoost);
  outlet("_ibPixelBoostLabel", &_ibPixelBoostLabel);
  outlet("PixelBoostDataController", &PixelBoostDataController);
  outlet("_ibpTonerDarkness", &_ibpTonerDarkness);
  outlet("_ibToneDarknessLabel", &_ibToneDarknessLabel);
  outlet("TonerDarknessDataController", &TonerDarknessDataController);
  outlet("_ibsTonerDarknessSlider", &_ibsTonerDarknessSlider);
  outlet("_ibsLightestLabel", &_ibsLightestLabel);
  outlet("_ibsDarkestLabel", &_ibsDarkestLabel);
  registerAction("SelectResolution:", [this](widgets::Object* s) { SelectResolution(s); });
  registerAction("SelectHalfTone:", [this](widgets::Object* s) { SelectHalfTone(s); });
  registerAction("SelectPixelBoost:", [this](widgets::Object* s) { SelectPixelBoost(s); });
  registerAction("SelectTonerDarkness:", [this](widgets::Object* s) { SelectTonerDarkness(s); });
  registerAction("SelectTonerDarknessValue:",
                 [this](widgets::Object* s) { SelectTonerDarknessValue(s); });
}

// Works as on the colour variant, with this variant's own view and interface name.
widgets::View* QualityMonoPanelController::panelView() {
  if (!_ibQualityMonoPanelView) loadPanelInterface("QualityMonoPanelView");
  initUIMenuItem();
  return _ibQualityMonoPanelView.get();
}

void QualityMonoPanelController::SelectResolution(widgets::Object*) {
  selectResolution();
}

void QualityMonoPanelController::SelectHalfTone(widgets::Object*) {
  selectHalftone();
}

void QualityMonoPanelController::SelectPixelBoost(widgets::Object*) {
  selectPixelBoost();
}

void QualityMonoPanelController::SelectTonerDarkness(widgets::Object*) {
  selectTonerMode();
}

void QualityMonoPanelController::SelectTonerDarknessValue(widgets::Object*) {
  selectTonerLevel();
}

}  // namespace panesuite
