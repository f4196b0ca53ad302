// The job-accounting panel: job accounting on or off, with a user ID, an
// account code and a department code. It writes "QNEnableJobAcc",
// "JAUSERID", "JAACCTNUM" and "JADEPTNUM" every time it fills its controls
// and on every change; the finishing filter writes the accounting lines of
// the PJL header from them. No store of this panel asks the host.
#pragma once
#include <memory>

#include "PDEController.h"
#include "PDEModel.h"

namespace panesuite {

class TolverningPanelModel : public PDEModel {
 public:
  static constexpr FeatureType kEnable = 0;      // "QNEnableJobAcc"
  static constexpr FeatureType kUserID = 1;      // "JAUSERID", at most 64
  static constexpr FeatureType kAccount = 2;     // "JAACCTNUM", at most 32
  static constexpr FeatureType kDepartment = 3;  // "JADEPTNUM", at most 32

  TolverningPanelModel(std::shared_ptr<PPDDataStorage> store,
                       std::shared_ptr<PrinterSettingHandler> handler);
  FeatureStrings getFeatureDisplayStrings() override;
  std::optional<std::string> getPanelName() override;
};

class TolverningPanelController : public PDEController,
                                  public platform::widgets::TextFieldDelegate {
 public:
  explicit TolverningPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  platform::values::ValueRef summaryInfo() override;
  // Stores the four keys and shows them; the whole of setUIMenuItems too.
  void initUIMenuItem() override;
  void setUIMenuItems() override { initUIMenuItem(); }

  void initLocalInfo();
  void enableTolverningActionHandler(platform::widgets::Object* sender);
  void controlTextDidChange(platform::widgets::TextField& field) override;

  platform::widgets::Outlet<platform::widgets::View> _ibTolverningPanelView;
  platform::widgets::Outlet<platform::widgets::Button> _ibEnableTolverningCheckBox;
  platform::widgets::Outlet<platform::widgets::TextField> _ibUserNameTextBox;
  platform::widgets::Outlet<platform::widgets::TextField> _ibUserNameLabel;
  platform::widgets::Outlet<platform::widgets::TextField> _ibAccountCodeTextBox;
  platform::widgets::Outlet<platform::widgets::TextField> _ibAccountCodeLabel;
  platform::widgets::Outlet<platform::widgets::TextField> _ibDepartmentCodeTextBox;
  platform::widgets::Outlet<platform::widgets::TextField> _ibDepartmentCodeLabel;

 private:
  // The three fields enabled or not, their labels in the matching colour.
  void enableFields(bool on);
};

}  // namespace panesuite
