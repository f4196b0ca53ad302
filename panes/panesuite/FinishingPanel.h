// The finishing panel: separator pages and their paper source, output bin,
// and offset, staple, hole punch and fold, each usable only while the
// printer reports its finisher installed (the defaults the device query
// keeps in the queue's PPD). Each choice is stored under its PPD keyword.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "PDEController.h"
#include "PDEModel.h"

namespace panesuite {

class FinishingPanelModel : public PDEModel {
 public:
  static constexpr FeatureType kSepPages = 0;   // "SepPages"
  static constexpr FeatureType kSepSource = 1;  // "SepSource"
  static constexpr FeatureType kOutputBin = 2;  // "OutputBin"
  static constexpr FeatureType kOffset = 3;     // "Offset", gated by "OptOffset"
  static constexpr FeatureType kStaple = 4;     // "StapleJob", gated by "OptStapler"
  static constexpr FeatureType kHolePunch = 5;  // "HolePunch", gated by "OptHolePunch"
  static constexpr FeatureType kFold = 6;       // "Fold", gated by "OptFold"

  FinishingPanelModel(std::shared_ptr<PPDDataStorage> store,
                      std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Finishing".
  std::optional<std::string> getPanelName() override;
};

class FinishingPanelController : public PDEController {
 public:
  explicit FinishingPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  platform::values::ValueRef summaryInfo() override;
  void initUIMenuItem() override;
  void setUIMenuItems() override;
  // Stores every available feature's choice, the disabled ones too.
  bool saveValuesAndReturnError(std::string* error) override;

  void SelectSeperatorPage(platform::widgets::Object* sender);
  void SelectSeperatorSource(platform::widgets::Object* sender);
  void SelectOutputBin(platform::widgets::Object* sender);
  void SelectOffsetPage(platform::widgets::Object* sender);
  void SelectStapleOption(platform::widgets::Object* sender);
  void SelectHolePunchOption(platform::widgets::Object* sender);
  void SelectFoldOption(platform::widgets::Object* sender);

  platform::widgets::Outlet<platform::widgets::View> ibFinishingPanelView;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpSepPage;
  platform::widgets::Outlet<platform::widgets::TextField> ibSepPageLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerSepPage;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpSepSource;
  platform::widgets::Outlet<platform::widgets::TextField> ibSepSourceLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerSepSource;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpOutputBin;
  platform::widgets::Outlet<platform::widgets::TextField> ibOutputBinLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerOutputBin;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpOffsetPage;
  platform::widgets::Outlet<platform::widgets::TextField> ibOffsetPageLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerOffsetPage;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpStaple;
  platform::widgets::Outlet<platform::widgets::TextField> ibStapleLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerStaple;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpHolePunch;
  platform::widgets::Outlet<platform::widgets::TextField> ibHolePunchLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerHolePunch;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpFold;
  platform::widgets::Outlet<platform::widgets::TextField> ibFoldLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerFold;

 private:
  struct Controls {
    platform::widgets::PopUpButton* popUp;
    platform::widgets::TextField* label;
    platform::widgets::ArrayController* dataController;
  };
  // The pop-up, label and list controller of the type.
  Controls controls(FeatureType type) const;
  // Stores the pop-up's choice after asking the host; a refusal puts the
  // pop-ups back on the stored values.
  void storeChoice(FeatureType type);
  // The staple pop-up lists only the choices the installed options allow:
  // the current value is selected by its key among them, or nothing is.
  void selectStaple();
};

}  // namespace panesuite
