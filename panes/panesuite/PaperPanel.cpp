// The paper panel and the covers panel.
#include "PaperPanel.h"

#include <exception>

#include "TraceLine.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;

// Connects two paper settings, the paper type and blank pages, to two pop-ups. The model ties each
// feature type to its PPD keyword; the controller takes the feature dictionaries, fills the
// pop-ups from the option lists and writes each choice to the print settings at once. When a
// choice is refused, both pop-ups are set again from the current values. The covers panel only
// loads its view: it maps no keyword, registers no action and has an empty summary.
PaperPanelModel::PaperPanelModel(std::shared_ptr<PPDDataStorage> store,
                                 std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {
  _featureTypePPDkeywordMap[kPaperType] = "MediaType";
  _featureTypePPDkeywordMap[kBlankPage] = "QenBlankPage";
}

std::optional<std::string> PaperPanelModel::getPanelName() {
  return groupDisplayName("Paper");
}

PaperPanelController::PaperPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.PaperKind";
  // The names must match those in the interface that panelView loads. Until then the pointers are
  // null, which summaryInfo has to allow for.
  outlet("ibPaperPanelView", &ibPaperPanelView);
  outlet("ibpPaperType", &ibpPaperType);
  outlet("ibpBlankPaperType", &ibpBlankPaperType);
  outlet("ibPaperTypeLabel", &ibPaperTypeLabel);
  outlet("ibBlankPageLabel", &ibBlankPageLabel);
  outlet("PaperTypeDataController", &PaperTypeDataController);
  outlet("PrintBlankPageDataController", &PrintBlankPageDataController);
  outlet("ibbChkForResizeOutput", &ibbChkForResizeOutput);
  outlet("ibpOutputPaperSize", &ibpOutputPaperSize);
  outlet("ibOpPaperSizeLabel", &ibOpPaperSizeLabel);
  registerAction("SelectPaperType:", [this](widgets::Object* s) { SelectPaperType(s); });
  registerAction("SelectBlankPage:", [this](widgets::Object* s) { SelectBlankPage(s); });
  // This action and the next write trace lines and change no setting.
  registerAction("CheckResizeOutput:", [](widgets::Object*) {
    traceLine("+CheckResizeOutput");
    traceLine("-CheckResizeOutput");
  });
  registerAction("OutputPaperSize:", [](widgets::Object*) {
    traceLine("+OutputPaperSize");
    traceLine("-OutputPaperSize");
  });
}

// The interface is loaded once, but the labels and option lists are filled again on each call.
widgets::View* PaperPanelController::panelView() {
  if (!ibPaperPanelView) loadPanelInterface("PaperPanelView");
  initUIMenuItem();
  return ibPaperPanelView.get();
}

void PaperPanelController::initUIMenuItem() {
  // This has to come before the rest, because the labels and lists below are built from the
  // dictionaries it takes. The menu counts as initialized only when it succeeds.
  if (takeFeatureDictionaries("PaperPanelController")) menuInitialized();
  try {
    ibpPaperType->removeAllItems();
    ibpBlankPaperType->removeAllItems();
    // Without the dictionary the labels keep the text they already have.
    if (_ppdFeatureDict) {
      if (auto text = formatLabelText(PaperPanelModel::kPaperType)) {
        ibPaperTypeLabel->setStringValue(*text);
      }
      if (auto text = formatLabelText(PaperPanelModel::kBlankPage)) {
        ibBlankPageLabel->setStringValue(*text);
      }
    }
    // Every choice stays selectable here: the host's conflict check is the
    // only guard of this panel.
    const OptionList* types = optionList(PaperPanelModel::kPaperType);
    // A missing option list becomes an empty one, so the controller does not go on offering
    // earlier choices.
    setOptionList(PaperTypeDataController.get(), types ? *types : OptionList());
    const OptionList* blanks = optionList(PaperPanelModel::kBlankPage);
    setOptionList(PrintBlankPageDataController.get(), blanks ? *blanks : OptionList());
  } catch (const std::exception& e) {
    // The exception ends here, after a trace line, so the panel still opens with whatever was
    // filled before it.
    traceLine("================== Exception %@, Reason =%@", "std::exception", e.what());
  }
}

void PaperPanelController::setUIMenuItems() {
  // Selecting a position needs the items in place, so the menus are filled first if that has not
  // happened yet.
  if (!isMenuInitialized()) initUIMenuItem();
  selectIndexOrFirst(ibpPaperType.get(),
                     getCurrentOptionIndexForFeatureType(PaperPanelModel::kPaperType));
  selectIndexOrFirst(ibpBlankPaperType.get(),
                     getCurrentOptionIndexForFeatureType(PaperPanelModel::kBlankPage));
}

void PaperPanelController::storeChoice(FeatureType type, widgets::PopUpButton* popUp,
                                       widgets::ArrayController* dataController) {
  // A refused value leaves the old setting in force, while the pop-up already shows the new
  // choice. Selecting from the settings again brings them together: after a refused Labels, the
  // pop-up returns to Plain Paper.
  if (!saveToPrintSetting(type, getSelectedOption(popUp, dataController))) setUIMenuItems();
}

void PaperPanelController::SelectPaperType(widgets::Object*) {
  storeChoice(PaperPanelModel::kPaperType, ibpPaperType.get(), PaperTypeDataController.get());
}

void PaperPanelController::SelectBlankPage(widgets::Object*) {
  storeChoice(PaperPanelModel::kBlankPage, ibpBlankPaperType.get(),
              PrintBlankPageDataController.get());
}

// Both shown choices are written again. The results are not looked at, so a refused value does not
// stop the dialog's save, and the error string is left untouched.
bool PaperPanelController::saveValuesAndReturnError(std::string*) {
  saveToPrintSetting(PaperPanelModel::kPaperType,
                     getSelectedOption(ibpPaperType.get(), PaperTypeDataController.get()));
  saveToPrintSetting(
      PaperPanelModel::kBlankPage,
      getSelectedOption(ibpBlankPaperType.get(), PrintBlankPageDataController.get()));
  return true;
}

values::ValueRef PaperPanelController::summaryInfo() {
  // Asked before the view was ever loaded, the summary still names its
  // settings.
  if (!_ppdFeatureDict) takeFeatureDictionaries("PaperPanelController");
  SummaryInfo summary;
  const std::pair<FeatureType, widgets::PopUpButton*> lines[] = {
      {PaperPanelModel::kPaperType, ibpPaperType.get()},
      {PaperPanelModel::kBlankPage, ibpBlankPaperType.get()}};
  for (const auto& line : lines) {
    std::optional<std::string> text;
    // Before the view is loaded the pop-up is null, and a loaded one may have nothing selected.
    // Both cases go on to the current value below.
    if (line.second && line.second->selectedItem()) text = line.second->titleOfSelectedItem();
    if (!text) {
      // Without the view: the current value's display text.
      text = getDefaultValueForFeatureType(line.first);
      traceLine("PaperPanelController::summaryInfo Feature [%@], Option [%@]",
                displayString(line.first), text);
    }
    // A setting without a text still gets its line, with an empty value.
    summary.add(displayString(line.first), text.value_or(std::string()));
  }
  return summary.dictionary();
}

CoversPanelModel::CoversPanelModel(std::shared_ptr<PPDDataStorage> store,
                                   std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {}

std::optional<std::string> CoversPanelModel::getPanelName() {
  return groupDisplayName("Covers");
}

CoversPanelController::CoversPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.CoversKind";
  outlet("ibCoversPanelView", &ibCoversPanelView);
  outlet("ibbFirstPage", &ibbFirstPage);
  outlet("ibpFirstPagePaperType", &ibpFirstPagePaperType);
  outlet("ibpFirstPagePaperSource", &ibpFirstPagePaperSource);
  outlet("ibbLastPage", &ibbLastPage);
  outlet("ibpLastPagePaperType", &ibpLastPagePaperType);
  outlet("ibpLastPagePaperSource", &ibpLastPagePaperSource);
  outlet("ibbFrontCover", &ibbFrontCover);
  outlet("ibpFrontCoverPaperType", &ibpFrontCoverPaperType);
  outlet("ibpFrontCoverPaperSource", &ibpFrontCoverPaperSource);
  outlet("ibbBackCover", &ibbBackCover);
  outlet("ibpBackCoverPaperType", &ibpBackCoverPaperType);
  outlet("ibpBackCoverPaperSource", &ibpBackCoverPaperSource);
}

// Unlike the paper panel, this one fills no menus after loading.
widgets::View* CoversPanelController::panelView() {
  if (!ibCoversPanelView) loadPanelInterface("CoversPanelView");
  return ibCoversPanelView.get();
}

// A new, empty dictionary on each call, so this panel adds no summary lines.
values::ValueRef CoversPanelController::summaryInfo() {
  return values::Value::makeDictionary();
}

}  // namespace panesuite
