// The advanced-layout panel.
#include "AdvancedLayoutPanel.h"

#include "PaneSuiteBundle.h"
#include "PanelControls.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;

using Model = AdvancedLayoutPanelModel;

namespace {

// The two texts stored for on/off keys. Comparisons against kTrue are exact and case-sensitive, so
// a value such as "true" counts as off.
const char kTrue[] = "True";
const char kFalse[] = "False";

// The matrix rows.
constexpr long kRowNormal = 0;
// These numbers serve both as row indexes into the matrix and as the layout codes of setUILayout
// and storeLayout, so the order of the rows in the interface must match them.
constexpr long kRowBooklet = 1;
constexpr long kRowPoster = 2;

// Picks the box an action should read. dynamic_cast gives null for a null sender or one that is
// not a button, and the panel's own outlet is then used. The result is still null when that outlet
// is unset, which boxValue reads as "False".
widgets::Button* asBox(widgets::Object* sender, widgets::Button* fallback) {
  auto* box = dynamic_cast<widgets::Button*>(sender);
  return box ? box : fallback;
}

}  // namespace

// Fills the base class's map from feature type to PPD keyword. The rest of the panel names a
// setting only by its number, so a new setting needs a constant in the header and an entry here.
AdvancedLayoutPanelModel::AdvancedLayoutPanelModel(std::shared_ptr<PPDDataStorage> store,
                                                   std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {
  // These first two entries are PPD groups rather than options. The controller asks for them
  // through getGroupNameForFeatureType, to title the matrix rows and the summary headings.
  _featureTypePPDkeywordMap[kBookletGroup] = "Booklet";
  _featureTypePPDkeywordMap[kPosterGroup] = "Poster";
  _featureTypePPDkeywordMap[kBookletFold] = "QNBookletFold";
  _featureTypePPDkeywordMap[kPosterEnable] = "QNPosterEnablePS";
  _featureTypePPDkeywordMap[kPosterSize] = "QNPosterSize";
  _featureTypePPDkeywordMap[kPosterOverlap] = "QNPosterOverlap";
  _featureTypePPDkeywordMap[kPosterCrop] = "QNPosterCrop";
  // This keyword starts with "Qen", unlike the other option keywords, which start with "QN". The
  // header lists it in the same spelling.
  _featureTypePPDkeywordMap[kSheetsPerBundle] = "QenBookletSheetsPerBundle";
  _featureTypePPDkeywordMap[kCoverPage] = "QNBookletCoverPage";
  _featureTypePPDkeywordMap[kOutsideFrontCover] = "QNOutsideFrontCover";
  _featureTypePPDkeywordMap[kInsideFrontCover] = "QNInsideFrontCover";
  _featureTypePPDkeywordMap[kInsideBackCover] = "QNInsideBackCover";
  _featureTypePPDkeywordMap[kOutsideBackCover] = "QNOutsideBackCover";
  _featureTypePPDkeywordMap[kMaintainOrigSize] = "QNMaintainOrigSize";
  _featureTypePPDkeywordMap[kCoverType] = "QNBookletCoverType";
  _featureTypePPDkeywordMap[kCoverSource] = "QNBookletCoverSource";
  _featureTypePPDkeywordMap[kDocumentReadingOrder] = "QNDocumentReadingOrder";
}

std::optional<std::string> AdvancedLayoutPanelModel::getPanelName() {
  return groupDisplayName("QNAdvLayout");
}

// Only registers names: no control exists yet when this runs. The outlets are dereferenced later,
// after panelView has loaded the interface, so the constructor must not touch them.
AdvancedLayoutPanelController::AdvancedLayoutPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.AdvancedLayoutKind";
  // Each outlet is registered under its member's exact name, including spellings such as
  // dataControllerPosterOvrlap. Renaming a member does not change the string, and the string is
  // what the interface side knows.
  outlet("ibAdvancedLayoutPanelView", &ibAdvancedLayoutPanelView);
  outlet("ibLayoutLabel", &ibLayoutLabel);
  outlet("ibAdvancedLayout", &ibAdvancedLayout);
  outlet("ibAdvLayBookletPanelView", &ibAdvLayBookletPanelView);
  outlet("ibAdvLayPosterPanelView", &ibAdvLayPosterPanelView);
  outlet("ibDocReadOrder", &ibDocReadOrder);
  outlet("ibDocumentReadingOrderLabel", &ibDocumentReadingOrderLabel);
  outlet("dataControllerDocReadOrder", &dataControllerDocReadOrder);
  outlet("ibBookletSheetPerBndl", &ibBookletSheetPerBndl);
  outlet("ibBookletSheetPerBndlLabel", &ibBookletSheetPerBndlLabel);
  outlet("dataControllerSheetsPerBundle", &dataControllerSheetsPerBundle);
  outlet("ibBookletOriPageSz", &ibBookletOriPageSz);
  outlet("ibBookletIncludeCover", &ibBookletIncludeCover);
  outlet("ibBookletPrnOutFrontCover", &ibBookletPrnOutFrontCover);
  outlet("ibBookletPrnInFrontCover", &ibBookletPrnInFrontCover);
  outlet("ibBookletPrnOutBackCover", &ibBookletPrnOutBackCover);
  outlet("ibBookletPrnInBackCover", &ibBookletPrnInBackCover);
  outlet("ibBookletCoverPaperType", &ibBookletCoverPaperType);
  outlet("ibBookletCoverPaperTypeLabel", &ibBookletCoverPaperTypeLabel);
  outlet("dataControllerCoverPaperType", &dataControllerCoverPaperType);
  outlet("ibBookletCoverPaperSource", &ibBookletCoverPaperSource);
  outlet("ibBookletCoverPaperSourceLabel", &ibBookletCoverPaperSourceLabel);
  outlet("dataControllerCoverPaperSource", &dataControllerCoverPaperSource);
  outlet("ibPosterSize", &ibPosterSize);
  outlet("ibPosterSizeLabel", &ibPosterSizeLabel);
  outlet("dataControllerPosterSize", &dataControllerPosterSize);
  outlet("ibPosterPageOverlap", &ibPosterPageOverlap);
  outlet("ibPosterPageOverlapLabel", &ibPosterPageOverlapLabel);
  outlet("dataControllerPosterOvrlap", &dataControllerPosterOvrlap);
  outlet("ibPosterPrnCropMark", &ibPosterPrnCropMark);
  // Action names keep their trailing colon. The lambdas capture this, so they are valid only while
  // the controller is alive at the same address.
  registerAction("SelectLayout:", [this](widgets::Object* s) { SelectLayout(s); });
  registerAction("SelectDocReadingOrder:",
                 [this](widgets::Object* s) { SelectDocReadingOrder(s); });
  registerAction("SetSheetsPerBundleValue:",
                 [this](widgets::Object* s) { SetSheetsPerBundleValue(s); });
  registerAction("SetOrigPageSizeValue:", [this](widgets::Object* s) { SetOrigPageSizeValue(s); });
  registerAction("SetBookletCoverValue:", [this](widgets::Object* s) { SetBookletCoverValue(s); });
  registerAction("SetPrintOutsideFrontCoverValue:",
                 [this](widgets::Object* s) { SetPrintOutsideFrontCoverValue(s); });
  registerAction("SetPrintInsideFrontCoverValue:",
                 [this](widgets::Object* s) { SetPrintInsideFrontCoverValue(s); });
  registerAction("SetPrintOutsideBackCoverValue:",
                 [this](widgets::Object* s) { SetPrintOutsideBackCoverValue(s); });
  registerAction("SetPrintInsideBackCoverValue:",
                 [this](widgets::Object* s) { SetPrintInsideBackCoverValue(s); });
  registerAction("SetCoverPaperTypeValue:",
                 [this](widgets::Object* s) { SetCoverPaperTypeValue(s); });
  registerAction("SetCoverPaperSourceValue:",
                 [this](widgets::Object* s) { SetCoverPaperSourceValue(s); });
  registerAction("SetPosterSize:", [this](widgets::Object* s) { SetPosterSize(s); });
  registerAction("SetPosterOverlap:", [this](widgets::Object* s) { SetPosterOverlap(s); });
  registerAction("SetPosterCropMarks:", [this](widgets::Object* s) { SetPosterCropMarks(s); });
}

// Loads the interface on the first call only, but rebuilds the pop-ups and labels on every call.
// The load has to come first, because initUIMenuItem dereferences most outlets without a null
// check. Stored choices are not selected here; setUIMenuItems does that.
widgets::View* AdvancedLayoutPanelController::panelView() {
  if (!ibAdvancedLayoutPanelView) loadPanelInterface("AdvancedLayoutPanelView");
  initUIMenuItem();
  return ibAdvancedLayoutPanelView.get();
}

// Brings the controls to a neutral, filled state: empties the pop-ups, clears boxes, sets the
// texts, then fills the pop-ups from the feature data. It can run many times, so everything is
// emptied before it is filled again.
void AdvancedLayoutPanelController::initUIMenuItem() {
  // The menu is marked initialized only when the feature dictionaries were obtained. Otherwise the
  // mark is not set here, and setUIMenuItems will call this method again while isMenuInitialized
  // is false.
  if (takeFeatureDictionaries("AdvancedLayoutPanelController")) menuInitialized();
  ibDocReadOrder->removeAllItems();
  ibBookletSheetPerBndl->removeAllItems();
  ibBookletCoverPaperType->removeAllItems();
  ibBookletCoverPaperSource->removeAllItems();
  // The include-cover and crop-marks boxes are not in this list. They keep their state until
  // setUIMenuItems sets them from the stored values.
  for (widgets::Button* box : {ibBookletPrnInBackCover.get(), ibBookletPrnInFrontCover.get(),
                               ibBookletPrnOutBackCover.get(), ibBookletPrnOutFrontCover.get(),
                               ibBookletOriPageSz.get()}) {
    if (box) box->setState(widgets::kOffState);
  }
  ibPosterSize->removeAllItems();
  ibPosterPageOverlap->removeAllItems();

  // Without the feature dictionary the texts stay as they are, while the filling of the pop-ups
  // further down is still attempted.
  if (_ppdFeatureDict) {
    ibLayoutLabel->setStringValue(localizedString("layout") + ":");
    // Pairs each matrix row with its title. The title is empty when there is no model or the group
    // has no name.
    const std::pair<long, std::optional<std::string>> rows[] = {
        {kRowNormal, localizedString("normal")},
        {kRowBooklet,
         _pdeModel ? _pdeModel->getGroupNameForFeatureType(Model::kBookletGroup) : std::nullopt},
        {kRowPoster,
         _pdeModel ? _pdeModel->getGroupNameForFeatureType(Model::kPosterGroup) : std::nullopt}};
    for (const auto& row : rows) {
      widgets::ButtonCell* cell = ibAdvancedLayout->cellAt(static_cast<size_t>(row.first), 0);
      // A row without a name keeps the title it already has. If the PPD lacks the "Poster" group,
      // for instance, row 2 is left alone while rows 0 and 1 are still named.
      if (cell && row.second) cell->title = *row.second;
    }
    if (isFeatureAvailable(Model::kDocumentReadingOrder)) {
      ibDocumentReadingOrderLabel->setStringValue(*formatLabelText(Model::kDocumentReadingOrder));
    }
    setLabel(ibBookletSheetPerBndlLabel.get(), Model::kSheetsPerBundle, false);
    setLabel(ibBookletCoverPaperTypeLabel.get(), Model::kCoverType, false);
    setLabel(ibBookletCoverPaperSourceLabel.get(), Model::kCoverSource, false);
    setLabel(ibPosterSizeLabel.get(), Model::kPosterSize, false);
    setLabel(ibPosterPageOverlapLabel.get(), Model::kPosterOverlap, false);
    setButtonLabel(ibBookletIncludeCover.get(), Model::kCoverPage);
    setButtonLabel(ibBookletOriPageSz.get(), Model::kMaintainOrigSize);
    setButtonLabel(ibBookletPrnInBackCover.get(), Model::kInsideBackCover);
    setButtonLabel(ibBookletPrnInFrontCover.get(), Model::kInsideFrontCover);
    setButtonLabel(ibBookletPrnOutBackCover.get(), Model::kOutsideBackCover);
    setButtonLabel(ibBookletPrnOutFrontCover.get(), Model::kOutsideFrontCover);
    setButtonLabel(ibPosterPrnCropMark.get(), Model::kPosterCrop);
  }

  // Without a reading order its pop-up stays empty and shown, its label as
  // the interface file has it.
  if (isFeatureAvailable(Model::kDocumentReadingOrder)) {
    populateItems(ibDocReadOrder.get(), dataControllerDocReadOrder.get(),
                  Model::kDocumentReadingOrder, false);
  }
  // Unlike the reading order, these features are passed on without an availability check here.
  populateItems(ibBookletSheetPerBndl.get(), dataControllerSheetsPerBundle.get(),
                Model::kSheetsPerBundle, false);
  populateItems(ibBookletCoverPaperSource.get(), dataControllerCoverPaperSource.get(),
                Model::kCoverSource, false);
  populateItems(ibBookletCoverPaperType.get(), dataControllerCoverPaperType.get(),
                Model::kCoverType, false);
  populateItems(ibPosterSize.get(), dataControllerPosterSize.get(), Model::kPosterSize, false);
  populateItems(ibPosterPageOverlap.get(), dataControllerPosterOvrlap.get(), Model::kPosterOverlap,
                false);
}

// Puts every control on the values currently stored, without storing anything itself. Besides the
// first display it serves as the way back after a refused save: the action handlers call it so
// that the controls drop the refused choice.
void AdvancedLayoutPanelController::setUIMenuItems() {
  // The pop-ups must hold their items before an index can be selected in them.
  if (!isMenuInitialized()) initUIMenuItem();
  if (isFeatureAvailable(Model::kDocumentReadingOrder)) {
    selectIndexOrFirst(ibDocReadOrder.get(),
                       getCurrentOptionIndexForFeatureType(Model::kDocumentReadingOrder));
  }

  // The layout is not stored as one key but derived from two. Booklet is tested first, so it wins
  // if both are "True"; with fold "False" and poster "True" the row is 2, and with neither "True"
  // it is 0.
  long row = kRowNormal;
  if (getDefaultOptionForFeatureType(Model::kBookletFold) == kTrue) {
    row = kRowBooklet;
  } else if (getDefaultOptionForFeatureType(Model::kPosterEnable) == kTrue) {
    row = kRowPoster;
  }
  ibAdvancedLayout->selectCellAt(static_cast<size_t>(row), 0);
  // Called directly so that the visible block follows the row that was just selected by code
  // rather than by a click.
  setUILayout(row);

  // The cover key decides both the tick and whether the dependent controls can be used, so the two
  // are set from the same value.
  bool cover = getDefaultOptionForFeatureType(Model::kCoverPage) == kTrue;
  ibBookletIncludeCover->setState(cover ? widgets::kOnState : widgets::kOffState);
  enableCoverControls(cover);

  showBox(ibBookletPrnInBackCover.get(), Model::kInsideBackCover);
  showBox(ibBookletPrnInFrontCover.get(), Model::kInsideFrontCover);
  showBox(ibBookletPrnOutBackCover.get(), Model::kOutsideBackCover);
  showBox(ibBookletPrnOutFrontCover.get(), Model::kOutsideFrontCover);
  showBox(ibBookletOriPageSz.get(), Model::kMaintainOrigSize);
  showBox(ibPosterPrnCropMark.get(), Model::kPosterCrop);

  selectIndexOrFirst(ibBookletCoverPaperSource.get(),
                     getCurrentOptionIndexForFeatureType(Model::kCoverSource));
  selectIndexOrFirst(ibBookletCoverPaperType.get(),
                     getCurrentOptionIndexForFeatureType(Model::kCoverType));
  selectIndexOrFirst(ibBookletSheetPerBndl.get(),
                     getCurrentOptionIndexForFeatureType(Model::kSheetsPerBundle));
  selectIndexOrFirst(ibPosterSize.get(), getCurrentOptionIndexForFeatureType(Model::kPosterSize));
  selectIndexOrFirst(ibPosterPageOverlap.get(),
                     getCurrentOptionIndexForFeatureType(Model::kPosterOverlap));
}

// Reads the stored value, not the control, and is the counterpart of storeBox. A null box is
// skipped, so an interface without that control still works.
void AdvancedLayoutPanelController::showBox(widgets::Button* box, FeatureType type) {
  if (!box) return;
  bool on = getDefaultOptionForFeatureType(type) == kTrue;
  box->setState(on ? widgets::kOnState : widgets::kOffState);
}

// Changes visibility only and stores nothing. Layout 1 shows the booklet block and hides the
// poster block, 2 does the reverse, and 0 hides both.
void AdvancedLayoutPanelController::setUILayout(long layout) {
  ibAdvLayBookletPanelView->setHidden(layout != kRowBooklet);
  ibAdvLayPosterPanelView->setHidden(layout != kRowPoster);
}

// Only greys the controls in or out. Ticks and selections are kept, so they reappear unchanged
// when the cover is switched on again, and saving still reads them.
void AdvancedLayoutPanelController::enableCoverControls(bool enabled) {
  for (widgets::Button* box : {ibBookletPrnOutFrontCover.get(), ibBookletPrnInFrontCover.get(),
                               ibBookletPrnOutBackCover.get(), ibBookletPrnInBackCover.get()}) {
    if (box) box->setEnabled(enabled);
  }
  ibBookletCoverPaperType->setEnabled(enabled);
  ibBookletCoverPaperSource->setEnabled(enabled);
  setLableEnableDisable(ibBookletCoverPaperTypeLabel.get(), enabled);
  setLableEnableDisable(ibBookletCoverPaperSourceLabel.get(), enabled);
}

// A null box yields "False", the same as an unticked one. Any state other than on, such as a mixed
// one, is also "False".
std::string AdvancedLayoutPanelController::boxValue(const widgets::Button* box) {
  return box && box->state() == widgets::kOnState ? kTrue : kFalse;
}

void AdvancedLayoutPanelController::storeBox(FeatureType type, const widgets::Button* box) {
  saveToPrintSettingWithoutConflictCheck(type, boxValue(box));
}

// The pop-up and its array controller must belong together, since the chosen key is read from the
// pair. On a refusal all the panel's controls are reset, not just this pop-up.
void AdvancedLayoutPanelController::storeAskedChoice(FeatureType type, widgets::PopUpButton* popUp,
                                                     widgets::ArrayController* dataController) {
  if (!saveToPrintSetting(type, getSelectedOption(popUp, dataController))) setUIMenuItems();
}

// Empty when the paper type list has no entry. The callers pass that empty value on to the save as
// it is.
std::optional<std::string> AdvancedLayoutPanelController::firstCoverPaperType() const {
  return firstOptionKey(dataControllerCoverPaperType.get());
}

// Turns one matrix row into two keys, and clears the competing layout before setting the wanted
// one, so that the two are not both "True" in between. Row 1 stores poster "False" then fold
// "True"; row 2 stores fold "False" then poster "True"; any other row stores "False" for both.
bool AdvancedLayoutPanelController::storeLayout(long row) {
  bool stored = true;
  if (row == kRowBooklet) {
    stored = saveToPrintSetting(Model::kPosterEnable, std::string(kFalse));
    // The save stands to the left of && so that it runs even when the first was refused. With the
    // operands swapped, a refused poster key would skip the fold key altogether.
    stored = saveToPrintSetting(Model::kBookletFold, std::string(kTrue)) && stored;
  } else {
    stored = saveToPrintSetting(Model::kBookletFold, std::string(kFalse));
    // The same operand order as above: the poster key is attempted whatever happened to the fold
    // key, and the result is true only if both were accepted.
    stored =
        saveToPrintSetting(Model::kPosterEnable, std::string(row == kRowPoster ? kTrue : kFalse)) &&
        stored;
  }
  return stored;
}

// Reads the row from the matrix outlet and ignores the sender.
void AdvancedLayoutPanelController::SelectLayout(widgets::Object*) {
  long row = ibAdvancedLayout->selectedRow();
  // A refused key leaves the other stored: the matrix shows what the job
  // will print, not what was asked for.
  if (storeLayout(row)) {
    setUILayout(row);
  } else {
    setUIMenuItems();
  }
}

// Asks the host before storing, as do the layout and poster actions. The booklet's other options
// are stored without that check.
void AdvancedLayoutPanelController::SelectDocReadingOrder(widgets::Object*) {
  storeAskedChoice(Model::kDocumentReadingOrder, ibDocReadOrder.get(),
                   dataControllerDocReadOrder.get());
}

// Stored without a conflict check, so there is no refusal to handle and the controls are not
// reset.
void AdvancedLayoutPanelController::SetSheetsPerBundleValue(widgets::Object*) {
  saveToPrintSettingWithoutConflictCheck(
      Model::kSheetsPerBundle,
      getSelectedOption(ibBookletSheetPerBndl.get(), dataControllerSheetsPerBundle.get()));
}

void AdvancedLayoutPanelController::SetOrigPageSizeValue(widgets::Object*) {
  storeBox(Model::kMaintainOrigSize, ibBookletOriPageSz.get());
}

// Ticking the box enables the dependent controls and stores the cover key alone; paper type and
// source are written when their pop-ups change or at the next full save. Clearing it writes all
// three keys.
void AdvancedLayoutPanelController::SetBookletCoverValue(widgets::Object*) {
  if (ibBookletIncludeCover->state() == widgets::kOnState) {
    enableCoverControls(true);
    saveToPrintSettingWithoutConflictCheck(Model::kCoverPage, std::string(kTrue));
    return;
  }
  // Without a cover both cover keys fall back to the first paper type.
  std::optional<std::string> first = firstCoverPaperType();
  // The pop-ups are disabled but keep their selections, so what they show can differ from the
  // fallback stored below.
  enableCoverControls(false);
  saveToPrintSettingWithoutConflictCheck(Model::kCoverPage, std::string(kFalse));
  // The first paper type's key goes into the source key as well. saveValuesAndReturnError applies
  // the same rule, so the two must be changed together.
  saveToPrintSettingWithoutConflictCheck(Model::kCoverSource, first);
  saveToPrintSettingWithoutConflictCheck(Model::kCoverType, first);
}

// This and the three actions after it differ only in the key and the fallback box. The sender is
// used when it is a button, so the state stored is that of the box clicked.
void AdvancedLayoutPanelController::SetPrintOutsideFrontCoverValue(widgets::Object* sender) {
  storeBox(Model::kOutsideFrontCover, asBox(sender, ibBookletPrnOutFrontCover.get()));
}

void AdvancedLayoutPanelController::SetPrintInsideFrontCoverValue(widgets::Object* sender) {
  storeBox(Model::kInsideFrontCover, asBox(sender, ibBookletPrnInFrontCover.get()));
}

void AdvancedLayoutPanelController::SetPrintOutsideBackCoverValue(widgets::Object* sender) {
  storeBox(Model::kOutsideBackCover, asBox(sender, ibBookletPrnOutBackCover.get()));
}

void AdvancedLayoutPanelController::SetPrintInsideBackCoverValue(widgets::Object* sender) {
  storeBox(Model::kInsideBackCover, asBox(sender, ibBookletPrnInBackCover.get()));
}

// This pop-up is disabled while the cover is off, so a choice made here applies to a job with a
// cover.
void AdvancedLayoutPanelController::SetCoverPaperTypeValue(widgets::Object*) {
  saveToPrintSettingWithoutConflictCheck(
      Model::kCoverType,
      getSelectedOption(ibBookletCoverPaperType.get(), dataControllerCoverPaperType.get()));
}

void AdvancedLayoutPanelController::SetCoverPaperSourceValue(widgets::Object*) {
  saveToPrintSettingWithoutConflictCheck(
      Model::kCoverSource,
      getSelectedOption(ibBookletCoverPaperSource.get(), dataControllerCoverPaperSource.get()));
}

// Poster size and overlap go through the host's check, and a refusal moves the controls back to
// the stored values.
void AdvancedLayoutPanelController::SetPosterSize(widgets::Object*) {
  storeAskedChoice(Model::kPosterSize, ibPosterSize.get(), dataControllerPosterSize.get());
}

void AdvancedLayoutPanelController::SetPosterOverlap(widgets::Object*) {
  storeAskedChoice(Model::kPosterOverlap, ibPosterPageOverlap.get(),
                   dataControllerPosterOvrlap.get());
}

// Follows the same ask-then-reset pattern as storeAskedChoice, written out here because the value
// comes from a box rather than a pop-up.
void AdvancedLayoutPanelController::SetPosterCropMarks(widgets::Object*) {
  if (!saveToPrintSetting(Model::kPosterCrop, boxValue(ibPosterPrnCropMark.get()))) {
    setUIMenuItems();
  }
}

// Writes the state of the controls rather than of the last action, so the interface must be loaded
// before it is called. It returns true even if the host refuses a key, and leaves the error text
// untouched.
bool AdvancedLayoutPanelController::saveValuesAndReturnError(std::string*) {
  // Comes first because a refusal resets all controls to the stored values, and everything saved
  // below is then read from those reset controls.
  if (!storeLayout(ibAdvancedLayout->selectedRow())) setUIMenuItems();
  // Without a reading order the pop-up was never filled, so there is no choice to store.
  if (isFeatureAvailable(Model::kDocumentReadingOrder)) {
    saveToPrintSetting(Model::kDocumentReadingOrder,
                       getSelectedOption(ibDocReadOrder.get(), dataControllerDocReadOrder.get()));
  }
  saveToPrintSettingWithoutConflictCheck(
      Model::kSheetsPerBundle,
      getSelectedOption(ibBookletSheetPerBndl.get(), dataControllerSheetsPerBundle.get()));
  storeBox(Model::kMaintainOrigSize, ibBookletOriPageSz.get());
  // Kept in a variable because it is both stored and used below to decide the cover paper keys.
  std::string cover = boxValue(ibBookletIncludeCover.get());
  saveToPrintSettingWithoutConflictCheck(Model::kCoverPage, cover);

  std::optional<std::string> source =
      getSelectedOption(ibBookletCoverPaperSource.get(), dataControllerCoverPaperSource.get());
  std::optional<std::string> type =
      getSelectedOption(ibBookletCoverPaperType.get(), dataControllerCoverPaperType.get());
  // With the cover off the pop-up choices are overridden. If the list starts with "Plain" and the
  // pop-ups show "Tray2" and "Thick", both keys are stored as "Plain"; with the cover on they are
  // stored as "Tray2" and "Thick".
  if (cover == kFalse) source = type = firstCoverPaperType();
  saveToPrintSettingWithoutConflictCheck(Model::kCoverSource, source);
  saveToPrintSettingWithoutConflictCheck(Model::kCoverType, type);

  // These follow their own ticks even when the cover is off, because disabling the boxes does not
  // clear them.
  storeBox(Model::kOutsideFrontCover, ibBookletPrnOutFrontCover.get());
  storeBox(Model::kInsideFrontCover, ibBookletPrnInFrontCover.get());
  storeBox(Model::kOutsideBackCover, ibBookletPrnOutBackCover.get());
  storeBox(Model::kInsideBackCover, ibBookletPrnInBackCover.get());

  // The poster keys are stored in the normal and booklet layouts too. A refusal here does not
  // reset the controls, unlike in the matching actions.
  saveToPrintSetting(Model::kPosterSize,
                     getSelectedOption(ibPosterSize.get(), dataControllerPosterSize.get()));
  saveToPrintSetting(Model::kPosterOverlap, getSelectedOption(ibPosterPageOverlap.get(),
                                                              dataControllerPosterOvrlap.get()));
  saveToPrintSetting(Model::kPosterCrop, boxValue(ibPosterPrnCropMark.get()));
  return true;
}

// Builds label and text pairs from the stored values, then turns them into a dictionary. Booklet
// and poster settings are listed whatever the layout; only the reading order depends on being
// available.
values::ValueRef AdvancedLayoutPanelController::summaryInfo() {
  // Asked before the view was ever loaded, the summary still names its
  // settings.
  if (!_ppdFeatureDict) takeFeatureDictionaries("AdvancedLayoutPanelController");
  // Makes one summary line. Empty text means "use the stored value", and if there is none the line
  // stays with empty text rather than being dropped.
  auto line = [this](FeatureType type, std::string text) {
    if (text.empty()) text = getDefaultValueForFeatureType(type).value_or(std::string());
    return std::make_pair(displayString(type), text);
  };
  // Empty when there is no model or the group has no name; the heading is then added with an empty
  // label.
  std::optional<std::string> booklet =
      _pdeModel ? _pdeModel->getGroupNameForFeatureType(Model::kBookletGroup) : std::nullopt;
  std::optional<std::string> poster =
      _pdeModel ? _pdeModel->getGroupNameForFeatureType(Model::kPosterGroup) : std::nullopt;

  std::vector<std::pair<std::optional<std::string>, std::string>> lines;
  if (isFeatureAvailable(Model::kDocumentReadingOrder)) {
    lines.push_back(line(Model::kDocumentReadingOrder, ""));
  }
  lines.push_back(line(Model::kBookletFold, ""));
  lines.push_back(line(Model::kPosterEnable, ""));
  // Added directly instead of through line(), which would replace the empty text with a looked-up
  // value.
  lines.emplace_back(booklet, "");
  for (FeatureType type : {Model::kSheetsPerBundle, Model::kMaintainOrigSize, Model::kCoverPage,
                           Model::kInsideBackCover, Model::kInsideFrontCover,
                           Model::kOutsideBackCover, Model::kOutsideFrontCover}) {
    lines.push_back(line(type, ""));
  }
  // For the cover source and type the title shown in the pop-up comes first. When that title is
  // empty, line() falls back to the stored value.
  lines.push_back(line(Model::kCoverSource, selectedTitle(ibBookletCoverPaperSource.get())));
  lines.push_back(line(Model::kCoverType, selectedTitle(ibBookletCoverPaperType.get())));
  lines.emplace_back(poster, "");
  for (FeatureType type : {Model::kPosterSize, Model::kPosterOverlap, Model::kPosterCrop}) {
    lines.push_back(line(type, ""));
  }

  SummaryInfo summary;
  // The lines are added in the order collected, so for settings that share a label the order above
  // matters.
  for (const auto& l : lines) summary.add(l.first, l.second);
  // The headings carry no text; one equal to a setting's label takes its
  // place, as a dictionary keyed by label does.
  summary.add(booklet, "");
  // Must stay after the loop, since adding the headings again is what lets them replace a setting
  // of the same label.
  summary.add(poster, "");
  return summary.dictionary();
}

}  // namespace panesuite
