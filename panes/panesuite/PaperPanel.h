// The paper panel, first of PaneSuite's list: the paper type and whether
// blank pages print, each stored under its PPD keyword. Beside it the
// covers panel, which the plug-in never lists: its controls stand in its
// interface file and nothing fills them.
#pragma once
#include <memory>

#include "PDEController.h"
#include "PDEModel.h"

namespace panesuite {

class PaperPanelModel : public PDEModel {
 public:
  static constexpr FeatureType kPaperType = 0;  // "MediaType"
  static constexpr FeatureType kBlankPage = 1;  // "QenBlankPage"

  PaperPanelModel(std::shared_ptr<PPDDataStorage> store,
                  std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Paper".
  std::optional<std::string> getPanelName() override;
};

class PaperPanelController : public PDEController {
 public:
  explicit PaperPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  platform::values::ValueRef summaryInfo() override;
  void initUIMenuItem() override;
  void setUIMenuItems() override;
  // Stores both pop-ups' choices again, the untouched ones too.
  bool saveValuesAndReturnError(std::string* error) override;

  void SelectPaperType(platform::widgets::Object* sender);
  void SelectBlankPage(platform::widgets::Object* sender);

  platform::widgets::Outlet<platform::widgets::View> ibPaperPanelView;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpPaperType;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpBlankPaperType;
  platform::widgets::Outlet<platform::widgets::TextField> ibPaperTypeLabel;
  platform::widgets::Outlet<platform::widgets::TextField> ibBlankPageLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> PaperTypeDataController;
  platform::widgets::Outlet<platform::widgets::ArrayController> PrintBlankPageDataController;
  // Output resizing: in the interface file, filled by nothing.
  platform::widgets::Outlet<platform::widgets::Button> ibbChkForResizeOutput;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpOutputPaperSize;
  platform::widgets::Outlet<platform::widgets::TextField> ibOpPaperSizeLabel;

 private:
  // A choice the host refuses puts the pop-ups back on the stored values.
  void storeChoice(FeatureType type, platform::widgets::PopUpButton* popUp,
                   platform::widgets::ArrayController* dataController);
};

class CoversPanelModel : public PDEModel {
 public:
  CoversPanelModel(std::shared_ptr<PPDDataStorage> store,
                   std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Covers".
  std::optional<std::string> getPanelName() override;
};

class CoversPanelController : public PDEController {
 public:
  explicit CoversPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  // An empty dictionary.
  platform::values::ValueRef summaryInfo() override;

  platform::widgets::Outlet<platform::widgets::View> ibCoversPanelView;
  // The first and the last printed page, a blank or preprinted front and
  // back cover: each a check box with a paper type and a paper source.
  platform::widgets::Outlet<platform::widgets::Button> ibbFirstPage;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpFirstPagePaperType;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpFirstPagePaperSource;
  platform::widgets::Outlet<platform::widgets::Button> ibbLastPage;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpLastPagePaperType;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpLastPagePaperSource;
  platform::widgets::Outlet<platform::widgets::Button> ibbFrontCover;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpFrontCoverPaperType;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpFrontCoverPaperSource;
  platform::widgets::Outlet<platform::widgets::Button> ibbBackCover;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpBackCoverPaperType;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpBackCoverPaperSource;
};

}  // namespace panesuite
