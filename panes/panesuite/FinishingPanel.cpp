// The finishing panel.
#include "FinishingPanel.h"

#include <algorithm>

#include "PanelControls.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;

using Model = FinishingPanelModel;

// Fills the finishing pop-ups from the queue's PPD and carries their choices to the print
// settings. The model maps each feature number to its PPD keyword, and the controller reaches a
// feature's widgets through controls(), so most methods are loops over those numbers. panelView
// loads the interface before initUIMenuItem fills the lists, and setUIMenuItems then selects the
// stored values. A user's pick runs through storeChoice, which returns to setUIMenuItems when the
// setting is refused. Staple takes its own path, because its list can be shorter than the PPD's.
FinishingPanelModel::FinishingPanelModel(std::shared_ptr<PPDDataStorage> store,
                                         std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {
  _featureTypePPDkeywordMap[kSepPages] = "SepPages";
  _featureTypePPDkeywordMap[kSepSource] = "SepSource";
  _featureTypePPDkeywordMap[kOutputBin] = "OutputBin";
  _featureTypePPDkeywordMap[kOffset] = "Offset";
  _featureTypePPDkeywordMap[kStaple] = "StapleJob";
  _featureTypePPDkeywordMap[kHolePunch] = "HolePunch";
  _featureTypePPDkeywordMap[kFold] = "Fold";
  // Separator pages, their source and the output bin have no entry here, so no installed option
  // gates them.
  _featureTypeOptItemMap[kOffset] = "OptOffset";
  _featureTypeOptItemMap[kStaple] = "OptStapler";
  _featureTypeOptItemMap[kHolePunch] = "OptHolePunch";
  _featureTypeOptItemMap[kFold] = "OptFold";
}

std::optional<std::string> FinishingPanelModel::getPanelName() {
  return groupDisplayName("Finishing");
}

FinishingPanelController::FinishingPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.FinishingKind";
  // Outlet and action names are plain strings, the spelling "Seperator" included, so the compiler
  // does not notice when one stops matching its counterpart.
  outlet("ibFinishingPanelView", &ibFinishingPanelView);
  outlet("ibpSepPage", &ibpSepPage);
  outlet("ibSepPageLabel", &ibSepPageLabel);
  outlet("dataControllerSepPage", &dataControllerSepPage);
  outlet("ibpSepSource", &ibpSepSource);
  outlet("ibSepSourceLabel", &ibSepSourceLabel);
  outlet("dataControllerSepSource", &dataControllerSepSource);
  outlet("ibpOutputBin", &ibpOutputBin);
  outlet("ibOutputBinLabel", &ibOutputBinLabel);
  outlet("dataControllerOutputBin", &dataControllerOutputBin);
  outlet("ibpOffsetPage", &ibpOffsetPage);
  outlet("ibOffsetPageLabel", &ibOffsetPageLabel);
  outlet("dataControllerOffsetPage", &dataControllerOffsetPage);
  outlet("ibpStaple", &ibpStaple);
  outlet("ibStapleLabel", &ibStapleLabel);
  outlet("dataControllerStaple", &dataControllerStaple);
  outlet("ibpHolePunch", &ibpHolePunch);
  outlet("ibHolePunchLabel", &ibHolePunchLabel);
  outlet("dataControllerHolePunch", &dataControllerHolePunch);
  outlet("ibpFold", &ibpFold);
  outlet("ibFoldLabel", &ibFoldLabel);
  outlet("dataControllerFold", &dataControllerFold);
  // The closures hold a bare this, so they must not be called once the controller is gone.
  registerAction("SelectSeperatorPage:", [this](widgets::Object* s) { SelectSeperatorPage(s); });
  registerAction("SelectSeperatorSource:",
                 [this](widgets::Object* s) { SelectSeperatorSource(s); });
  registerAction("SelectOutputBin:", [this](widgets::Object* s) { SelectOutputBin(s); });
  registerAction("SelectOffsetPage:", [this](widgets::Object* s) { SelectOffsetPage(s); });
  registerAction("SelectStapleOption:", [this](widgets::Object* s) { SelectStapleOption(s); });
  registerAction("SelectHolePunchOption:",
                 [this](widgets::Object* s) { SelectHolePunchOption(s); });
  registerAction("SelectFoldOption:", [this](widgets::Object* s) { SelectFoldOption(s); });
}

// The pointers are borrowed from the outlets, which keep ownership. A number outside the seven
// features gives three nulls.
FinishingPanelController::Controls FinishingPanelController::controls(FeatureType type) const {
  switch (type) {
    case Model::kSepPages:
      return {ibpSepPage.get(), ibSepPageLabel.get(), dataControllerSepPage.get()};
    case Model::kSepSource:
      return {ibpSepSource.get(), ibSepSourceLabel.get(), dataControllerSepSource.get()};
    case Model::kOutputBin:
      return {ibpOutputBin.get(), ibOutputBinLabel.get(), dataControllerOutputBin.get()};
    case Model::kOffset:
      return {ibpOffsetPage.get(), ibOffsetPageLabel.get(), dataControllerOffsetPage.get()};
    case Model::kStaple:
      return {ibpStaple.get(), ibStapleLabel.get(), dataControllerStaple.get()};
    case Model::kHolePunch:
      return {ibpHolePunch.get(), ibHolePunchLabel.get(), dataControllerHolePunch.get()};
    case Model::kFold:
      return {ibpFold.get(), ibFoldLabel.get(), dataControllerFold.get()};
    default:
      return {nullptr, nullptr, nullptr};
  }
}

widgets::View* FinishingPanelController::panelView() {
  // The interface is loaded once, but the lists are refilled at each call. The load has to come
  // first, since initUIMenuItem uses the staple pop-up without testing it.
  if (!ibFinishingPanelView) loadPanelInterface("FinishingPanelView");
  initUIMenuItem();
  return ibFinishingPanelView.get();
}

void FinishingPanelController::initUIMenuItem() {
  if (takeFeatureDictionaries("FinishingPanelController")) menuInitialized();
  // Emptied before the early return below, so a queue without the staple feature leaves no old
  // items behind.
  ibpStaple->removeAllItems();
  ibpStaple->setAutoenablesItems(false);
  if (_ppdFeatureDict) {
    for (FeatureType type : {Model::kSepPages, Model::kSepSource, Model::kOffset, Model::kOutputBin,
                             Model::kStaple, Model::kHolePunch, Model::kFold}) {
      setLabel(controls(type).label, type, true);
    }
  }
  // Staple is absent from this list because its choices are filtered further down.
  for (FeatureType type : {Model::kSepPages, Model::kSepSource, Model::kOutputBin, Model::kOffset,
                           Model::kHolePunch, Model::kFold}) {
    Controls c = controls(type);
    populateItems(c.popUp, c.dataController, type, true);
  }

  // Staple choices that the installed options bar are left out, not greyed.
  if (!isFeatureAvailable(Model::kStaple)) {
    ibpStaple->setHidden(true);
    return;
  }
  // The barred numbers are positions in the PPD's full list, so the loop compares the original i
  // and not the position in kept. With Off, Top Left, Top Right, Two on the Left and Saddle
  // Stitch, barred {4} keeps the first four. Without a model nothing is barred.
  std::vector<size_t> barred = _pdeModel
                                   ? _pdeModel->getConflictingOptionsForFeatureType(Model::kStaple)
                                   : std::vector<size_t>();
  OptionList kept;
  if (const OptionList* staples = optionList(Model::kStaple)) {
    for (size_t i = 0; i < staples->size(); ++i) {
      if (std::find(barred.begin(), barred.end(), i) == barred.end()) kept.push_back((*staples)[i]);
    }
  }
  setOptionList(dataControllerStaple.get(), kept);
  // Separate from the filtering: a stapler that is not installed leaves the pop-up visible but
  // disabled.
  ibpStaple->setEnabled(_pdeModel && _pdeModel->isFeatureInstalledForType(Model::kStaple));
}

void FinishingPanelController::setUIMenuItems() {
  // A selection needs items to point at, so lists not yet filled are filled first.
  if (!isMenuInitialized()) initUIMenuItem();
  for (FeatureType type : {Model::kSepPages, Model::kSepSource, Model::kOffset, Model::kOutputBin,
                           Model::kHolePunch, Model::kFold}) {
    if (type != Model::kOffset && !isFeatureAvailable(type)) continue;
    selectIndexOrFirst(controls(type).popUp, getCurrentOptionIndexForFeatureType(type));
  }
  if (isFeatureAvailable(Model::kStaple)) selectStaple();
}

void FinishingPanelController::selectStaple() {
  // The kept list is shorter than the PPD's when a choice before the
  // current one was left out: a position would select another staple.
  std::optional<std::string> current = getDefaultOptionForFeatureType(Model::kStaple);
  // Stays -1 unless a kept entry has the current key. With None, TopLeft, TopRight and DualLeft
  // kept, a stored "DualLeft" gives 3, while "SaddleStitch" finds no match.
  long index = -1;
  if (current && dataControllerStaple) {
    const auto& entries = dataControllerStaple->arrangedObjects();
    for (size_t i = 0; i < entries.size(); ++i) {
      const values::Value* key = entries[i]->find("key");
      if (key && key->isString() && key->text() == *current) {
        index = static_cast<long>(i);
        break;
      }
    }
  }
  // There is no fallback to the first item here: showing "Off" for a staple that was left out
  // would let a later save overwrite the stored value.
  ibpStaple->selectItemAtIndex(index);
}

void FinishingPanelController::storeChoice(FeatureType type) {
  Controls c = controls(type);
  // On a refusal all the pop-ups are reselected, not just this one. With "FaceUp" stored and
  // "Standard" refused, the output bin shows Face-Up Bin again.
  if (!saveToPrintSetting(type, getSelectedOption(c.popUp, c.dataController))) setUIMenuItems();
}

// The action methods differ in the feature number alone. The sender goes unused because
// storeChoice looks up the pop-up by that number.
void FinishingPanelController::SelectSeperatorPage(widgets::Object*) {
  storeChoice(Model::kSepPages);
}

void FinishingPanelController::SelectSeperatorSource(widgets::Object*) {
  storeChoice(Model::kSepSource);
}

void FinishingPanelController::SelectOutputBin(widgets::Object*) {
  storeChoice(Model::kOutputBin);
}

void FinishingPanelController::SelectOffsetPage(widgets::Object*) {
  storeChoice(Model::kOffset);
}

void FinishingPanelController::SelectStapleOption(widgets::Object*) {
  storeChoice(Model::kStaple);
}

void FinishingPanelController::SelectHolePunchOption(widgets::Object*) {
  storeChoice(Model::kHolePunch);
}

void FinishingPanelController::SelectFoldOption(widgets::Object*) {
  storeChoice(Model::kFold);
}

bool FinishingPanelController::saveValuesAndReturnError(std::string*) {
  // Counts from 0 to 6, so the feature numbers must stay contiguous, and a feature added after
  // kFold needs a new upper bound here and in summaryInfo.
  for (FeatureType type = Model::kSepPages; type <= Model::kFold; ++type) {
    if (!isFeatureAvailable(type)) continue;
    Controls c = controls(type);
    // Installation is not tested, so a disabled pop-up is stored with what it shows, such as
    // "None" for the hole punch. A refusal neither stops the loop nor changes the result.
    saveToPrintSetting(type, getSelectedOption(c.popUp, c.dataController));
  }
  return true;
}

values::ValueRef FinishingPanelController::summaryInfo() {
  // Asked before the view was ever loaded, the summary still names its
  // settings.
  if (!_ppdFeatureDict) takeFeatureDictionaries("FinishingPanelController");
  SummaryInfo summary;
  for (FeatureType type = Model::kSepPages; type <= Model::kFold; ++type) {
    // Being in the PPD is not enough for the summary: with no finisher installed, just separator
    // pages, paper source and output bin are listed.
    if (!isFeatureAvailable(type) || !(_pdeModel && _pdeModel->isFeatureInstalledForType(type))) {
      continue;
    }
    std::string text = selectedTitle(controls(type).popUp);
    // A pop-up with nothing selected, such as a staple that was left out, has no title, so the
    // model's value stands in, or an empty text if there is none.
    if (text.empty()) text = getDefaultValueForFeatureType(type).value_or(std::string());
    summary.add(displayString(type), text);
  }
  return summary.dictionary();
}

}  // namespace panesuite
