// The print-and-hold panel: print at once, or hold the job as a
// confidential print with a PIN, a reserve, verify or repeat print, under
// the login name or a typed name. It keeps four print-settings keys,
// "PrintTo", "JRLoggedInUsr", "JRUSERNAME" and "JRHOLDKEY", from the moment
// it exists; the finishing filter turns them into the PJL hold and
// user-name lines. No store of this panel asks the host.
#pragma once
#include <memory>
#include <string>

#include "PDEController.h"
#include "PDEModel.h"

namespace panesuite {

class PrintAndHoldPanelModel : public PDEModel {
 public:
  // The five hold modes (values of "PrintTo"), then the keys.
  static constexpr FeatureType kModePrinter = 0;       // "JRPrinter"
  static constexpr FeatureType kModeConfidential = 1;  // "JRConf"
  static constexpr FeatureType kModeReserve = 2;       // "JRReserve"
  static constexpr FeatureType kModeVerify = 3;        // "JRVerify"
  static constexpr FeatureType kModeRepeat = 4;        // "JRRepeat"
  static constexpr FeatureType kLoggedInUser = 5;      // "JRLoggedInUsr"
  static constexpr FeatureType kUserName = 6;          // "JRUSERNAME"
  static constexpr FeatureType kHoldKey = 7;           // "JRHOLDKEY"
  static constexpr FeatureType kPrintTo = 8;           // "PrintTo"

  PrintAndHoldPanelModel(std::shared_ptr<PPDDataStorage> store,
                         std::shared_ptr<PrinterSettingHandler> handler);
  // "PrintTo" lists the five modes, whatever the PPD says.
  std::optional<OptionList> getOptionValuesForFeatureType(FeatureType type) override;
  FeatureStrings getFeatureDisplayStrings() override;
  std::optional<std::string> getPanelName() override;

  // The mode matrix's row of a "PrintTo" value (any case); 0 for any other.
  static long rowForMode(const std::optional<std::string>& mode);
};

class PrintAndHoldPanelController : public PDEController,
                                    public platform::widgets::TextFieldDelegate {
 public:
  explicit PrintAndHoldPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  platform::values::ValueRef summaryInfo() override;
  void initUIMenuItem() override;
  void setUIMenuItems() override;
  // A hold needs a user name, a confidential print a PIN of four digits:
  // otherwise an alert, the focus on the field, and NO.
  bool saveValuesAndReturnError(std::string* error) override;
  bool restoreValuesAndReturnError(std::string* error) override;

  // Stores each key's current value or its first value.
  void initPrintSettings();
  // Shows the controls of the mode's row and stores the mode.
  void setPNHUILayout(long row);
  // Kind 1: the user-name alert; kind 0: the PIN alert unless the PIN has
  // four characters. YES when an alert was shown.
  bool showAlertMsg(const std::string& text, long forPNHOption);
  void numericFieldFormatter();
  void stringFieldFormatter();

  void SetOptions(platform::widgets::Object* sender);
  void SelectLoggedInUserName(platform::widgets::Object* sender);
  void SetUserName(platform::widgets::Object* sender);
  void SetPin(platform::widgets::Object* sender);
  void controlTextDidChange(platform::widgets::TextField& field) override;

  platform::widgets::Outlet<platform::widgets::View> ibPrintAndHoldPanelView;
  platform::widgets::Outlet<platform::widgets::Matrix> ibmPrintAndHold;
  platform::widgets::Outlet<platform::widgets::ButtonCell> ibMatrixCellOff;
  platform::widgets::Outlet<platform::widgets::ButtonCell> ibMatrixCellConfidentialPrint;
  platform::widgets::Outlet<platform::widgets::ButtonCell> ibMatrixCellReservePrint;
  platform::widgets::Outlet<platform::widgets::ButtonCell> ibMatrixCellVerifyPrint;
  platform::widgets::Outlet<platform::widgets::ButtonCell> ibMatrixCellRepeatPrint;
  platform::widgets::Outlet<platform::widgets::Button> ibbUseLoggedInUsr;
  platform::widgets::Outlet<platform::widgets::TextField> ibtUserName;
  platform::widgets::Outlet<platform::widgets::TextField> ibtPin;
  platform::widgets::Outlet<platform::widgets::TextField> ibtPrintAndHoldLabel;
  platform::widgets::Outlet<platform::widgets::TextField> ibtUserNameLabel;
  platform::widgets::Outlet<platform::widgets::TextField> ibtPinLabel;

 private:
  // The current value of the type, or the fallback.
  std::string currentOr(FeatureType type, const std::string& fallback);
  // The mode list's key at the row.
  std::optional<std::string> modeAt(long row) const;
  // The user-name field and its label for the login name (read-only,
  // greyed) or for a typed name.
  void showLoggedInUser(bool on);
};

}  // namespace panesuite
