// The colour panel of colour printers, fourth of PaneSuite's list, on four
// tabs: colour mode and toner saver; the colour-correction method with the
// manual RGB image, text, graphics and CMYK choices; the printer's or
// manual cyan, magenta, yellow and black levels; the printer's or manual
// brightness, contrast and saturation. Every value is stored under its PPD
// keyword. The panel remembers the user's last manual choices while the
// dialog is open, so switching to the printer's setting and back restores
// them.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PDEController.h"
#include "PDEModel.h"
#include "widgets/TabView.h"

namespace panesuite {

class ColorPanelModel : public PDEModel {
 public:
  // Types 0, 3, 10 and 16 are PPD groups, used for their display names
  // only. 11 and 12 share "CyanBalance", 17 and 18 "QenBrightness": the
  // first of each pair is the mode list, the second the levels.
  static constexpr FeatureType kColorGroup = 0;        // group "Color"
  static constexpr FeatureType kColorMode = 1;         // "ColorMode"
  static constexpr FeatureType kColorSaver = 2;        // "ColorSaver"
  static constexpr FeatureType kCorrectionGroup = 3;   // group "ColorCorrection"
  static constexpr FeatureType kCorrectionMethod = 4;  // "MediaColor"
  static constexpr FeatureType kRGBImage = 5;          // "ManualRGBImage"
  static constexpr FeatureType kRGBText = 6;           // "ManualRGBText"
  static constexpr FeatureType kRGBGraphics = 7;       // "ManualRGBGraphics"
  static constexpr FeatureType kCMYK = 8;              // "ManualCMYK"
  static constexpr FeatureType kBalanceGroup = 10;     // group "ColorBalance"
  static constexpr FeatureType kBalanceMode = 11;      // "CyanBalance", mode list
  static constexpr FeatureType kRedCyan = 12;          // "CyanBalance", levels
  static constexpr FeatureType kGreenMagenta = 13;     // "MagentaBalance"
  static constexpr FeatureType kBlueYellow = 14;       // "YellowBalance"
  static constexpr FeatureType kWhiteBlack = 15;       // "BlackBalance"
  static constexpr FeatureType kRGBGroup = 16;         // group "RGBCorrection"
  static constexpr FeatureType kRGBMode = 17;          // "QenBrightness", mode list
  static constexpr FeatureType kBrightness = 18;       // "QenBrightness", levels
  static constexpr FeatureType kContrast = 19;         // "QenContrast"
  static constexpr FeatureType kSaturation = 20;       // "QenSaturation"

  ColorPanelModel(std::shared_ptr<PPDDataStorage> store,
                  std::shared_ptr<PrinterSettingHandler> handler);
  // The mode lists (the printer's entry, then "manual") of 11 and 17, the
  // levels without the printer's entry of 12 to 15 and 18 to 20, the PPD's
  // list of every other type.
  std::optional<OptionList> getOptionValuesForFeatureType(FeatureType type) override;
  // The PPD group "Color".
  std::optional<std::string> getPanelName() override;
};

class ColorPanelController : public PDEController {
 public:
  explicit ColorPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  platform::values::ValueRef summaryInfo() override;
  void initUIMenuItem() override;
  void setUIMenuItems() override;
  // Stores every choice again; always YES.
  bool saveValuesAndReturnError(std::string* error) override;

  void SetColorMode(platform::widgets::Object* sender);
  void SetColorSaver(platform::widgets::Object* sender);
  void SetColorCorrection(platform::widgets::Object* sender);
  void SetRGBCorrectionForImg(platform::widgets::Object* sender);
  void SetRGBCorrectionForText(platform::widgets::Object* sender);
  void SetRGBCorrectionForGraphics(platform::widgets::Object* sender);
  void SetCMYKCorrection(platform::widgets::Object* sender);
  void SetColorBalance(platform::widgets::Object* sender);
  void SetRGBCorrection(platform::widgets::Object* sender);
  void SetRedCyanValue(platform::widgets::Object* sender);
  void SetGreenMagentaValue(platform::widgets::Object* sender);
  void SetBlueYellowValue(platform::widgets::Object* sender);
  void SetWhiteBlackValue(platform::widgets::Object* sender);
  void SetBrightnessValue(platform::widgets::Object* sender);
  void SetContrastValue(platform::widgets::Object* sender);
  void SetSaturationValue(platform::widgets::Object* sender);

  template <class T>
  using Outlet = platform::widgets::Outlet<T>;
  using PopUpButton = platform::widgets::PopUpButton;
  using TextField = platform::widgets::TextField;
  using Slider = platform::widgets::Slider;
  using ArrayController = platform::widgets::ArrayController;

  Outlet<platform::widgets::View> ibColorPanelView;
  // The tabs in the order general, colour correction, RGB correction,
  // colour balance. ibTabGeneral is not used.
  Outlet<platform::widgets::TabView> ibTabColorView;
  Outlet<platform::widgets::TabViewItem> ibTabColorGeneral;
  Outlet<platform::widgets::TabViewItem> ibTabColorCorrection;
  Outlet<platform::widgets::TabViewItem> ibTabColorBalance;
  Outlet<platform::widgets::TabViewItem> ibTabRGBCorrection;
  Outlet<platform::widgets::TabViewItem> ibTabGeneral;

  Outlet<PopUpButton> ibGenColorMode;
  Outlet<TextField> ibGenColorModeLabel;
  Outlet<ArrayController> dataControllerColorMode;
  Outlet<PopUpButton> ibGenColorSaver;
  Outlet<TextField> ibGenColorSaverLabel;
  Outlet<ArrayController> dataControllerColorSaver;

  Outlet<PopUpButton> ibColorCorrection;
  Outlet<TextField> ibColorCorrectionLabel;
  Outlet<ArrayController> dataControllerColorCorrection;
  Outlet<PopUpButton> ibCCRBGImage;
  Outlet<TextField> ibCCRBGImageLabel;
  Outlet<ArrayController> dataControllerRGBCorrectionImage;
  Outlet<PopUpButton> ibCCRBGText;
  Outlet<TextField> ibCCRBGTextLabel;
  Outlet<ArrayController> dataControllerRGBCorrectionText;
  Outlet<PopUpButton> ibCCRGBGraphics;
  Outlet<TextField> ibCCRGBGraphicsLabel;
  Outlet<ArrayController> dataControllerRGBCorrectionGraphics;
  Outlet<PopUpButton> ibCCCMYK;
  Outlet<TextField> ibCCCMYKLabel;
  Outlet<ArrayController> dataControllerCMYKCorrection;

  Outlet<PopUpButton> ibColorBalance;
  Outlet<TextField> ibColorBalanceLabel;
  Outlet<ArrayController> dataControllerColorBalance;
  Outlet<Slider> ibCBRedCyan;
  Outlet<TextField> ibCBRedLabel;
  Outlet<TextField> ibCBCyanLabel;
  Outlet<Slider> ibCBGreenMagenta;
  Outlet<TextField> ibCBGreenLabel;
  Outlet<TextField> ibCBMagentaLabel;
  Outlet<Slider> ibCBBlueYellow;
  Outlet<TextField> ibCBBlueLabel;
  Outlet<TextField> ibCBYellowLabel;
  Outlet<Slider> ibCBWhiteBlack;
  Outlet<TextField> ibCBWhiteLabel;
  Outlet<TextField> ibCBBlackLabel;

  Outlet<PopUpButton> ibRGBCorrection;
  Outlet<TextField> ibRGBCorrectionLabel;
  Outlet<ArrayController> dataControllerRGBCorrection;
  Outlet<Slider> ibRGBBrightness;
  Outlet<TextField> ibRGBBrightnessLabel;
  Outlet<TextField> ibRGBDimmestLabel;
  Outlet<TextField> ibRGBBrightestLabel;
  Outlet<Slider> ibRGBContrast;
  Outlet<TextField> ibRGBContrastLabel;
  Outlet<TextField> ibRGBContrastLowestLabel;
  Outlet<TextField> ibRGBContrastHighestLabel;
  Outlet<Slider> ibRGBSaturation;
  Outlet<TextField> ibRGBSaturationLabel;
  Outlet<TextField> ibRGBSaturationLowestLabel;
  Outlet<TextField> ibRGBSaturationHighestLabel;

 private:
  // A manual-correction pop-up with its remembered position.
  struct ManualChoice {
    FeatureType type;
    PopUpButton* popUp;
    TextField* label;
    ArrayController* controller;
    long* position;
    bool* remembered;
  };
  // A level slider with its end labels, its label and its remembered level.
  struct Level {
    FeatureType type;
    Slider* slider;
    TextField* label;
    TextField* low;
    TextField* high;
    const char* lowText;
    const char* highText;
    std::optional<std::string>* manual;
  };
  // The colour balance or the RGB correction: a mode pop-up and its levels.
  struct LevelGroup {
    FeatureType modeType;
    PopUpButton* popUp;
    ArrayController* controller;
    std::vector<Level> levels;
  };

  std::vector<ManualChoice> manualChoices();
  LevelGroup balance();
  LevelGroup rgb();

  void storeAsked(FeatureType type, PopUpButton* popUp, ArrayController* controller);
  void enableManualChoices(bool enabled);
  void showManualChoices();
  void chooseManual(const ManualChoice& choice);
  void enableLevels(const LevelGroup& group, bool enabled);
  void showLevels(const LevelGroup& group);
  void chooseLevelMode(const LevelGroup& group);
  void chooseLevel(const Level& level);
  void saveLevels(const LevelGroup& group);
  void summarizeLevels(SummaryInfo& summary, FeatureType groupType, const LevelGroup& group);
  // Whether the mode list offers the printer's setting: without it the
  // levels are always the user's.
  bool offersPrinterSetting(FeatureType modeType) const;
  std::optional<size_t> modeRow(FeatureType modeType, const std::string& key) const;
  void setGroupLabel(TextField* label, FeatureType groupType);

  long _RGBImageCorrectionOption = 0;
  long _RGBTextCorrectionOption = 0;
  long _RGBGraphicsCorrectionOption = 0;
  long _RGBCMYKCorrectionOption = 0;
  bool _isRGBImageCorrectionOption = false;
  bool _isRGBTextCorrectionOption = false;
  bool _isRGBGraphicsCorrectionOption = false;
  bool _isRGBCMYKCorrectionOption = false;
  std::optional<std::string> _ColorRedCyanOption;
  std::optional<std::string> _ColorGreenMagentaOption;
  std::optional<std::string> _ColorBlueYellowOption;
  std::optional<std::string> _ColorWhiteBlackOption;
  std::optional<std::string> _ColorBrightnessOption;
  std::optional<std::string> _ColorContrastOption;
  std::optional<std::string> _ColorSaturatiOnoption;
};

}  // namespace panesuite
