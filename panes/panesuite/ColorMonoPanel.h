// The colour panel of mono printers, fourth of PaneSuite's list: the colour
// mode, the gray correction (the printer's, off or manual) and, for manual
// gray correction, brightness and contrast levels on two sliders, each
// stored under its PPD keyword. The last manual levels are remembered
// while the dialog is open, so leaving manual and coming back restores
// them.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "PDEController.h"
#include "PDEModel.h"

namespace panesuite {

class ColorMonoPanelModel : public PDEModel {
 public:
  static constexpr FeatureType kColorMode = 0;       // "ColorMode"
  static constexpr FeatureType kGrayCorrection = 1;  // "GrayCorrection"
  static constexpr FeatureType kBrightness = 2;      // "QenBrightness", levels
  static constexpr FeatureType kContrast = 3;        // "QenContrast", levels

  ColorMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                      std::shared_ptr<PrinterSettingHandler> handler);
  // The levels without the printer's entry for the two sliders, the PPD's
  // list for the pop-ups.
  std::optional<OptionList> getOptionValuesForFeatureType(FeatureType type) override;
  // The PPD group "Color".
  std::optional<std::string> getPanelName() override;
};

class ColorMonoPanelController : public PDEController {
 public:
  explicit ColorMonoPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  platform::values::ValueRef summaryInfo() override;
  void initUIMenuItem() override;
  void setUIMenuItems() override;
  // Stores every choice again without asking the host; always YES.
  bool saveValuesAndReturnError(std::string* error) override;

  void SetColorMode(platform::widgets::Object* sender);
  void SetGrayCorrection(platform::widgets::Object* sender);
  void SetBrightness(platform::widgets::Object* sender);
  void SetContrast(platform::widgets::Object* sender);

  template <class T>
  using Outlet = platform::widgets::Outlet<T>;
  using TextField = platform::widgets::TextField;

  Outlet<platform::widgets::View> ibColorMonoPanelView;
  Outlet<platform::widgets::PopUpButton> ibColorMode;
  Outlet<TextField> ibColorModeLabel;
  Outlet<platform::widgets::ArrayController> dataControllerColorMode;
  Outlet<platform::widgets::PopUpButton> ibGrayCorrection;
  Outlet<TextField> ibGrayCorrectionLabel;
  Outlet<platform::widgets::ArrayController> dataControllerGrayCorrection;
  Outlet<platform::widgets::Slider> ibsBrightness;
  Outlet<TextField> ibBrightnessLabel;
  Outlet<TextField> ibDimmestLabel;
  Outlet<TextField> ibBrightestLabel;
  Outlet<platform::widgets::Slider> ibsContrast;
  Outlet<TextField> ibContrastLabel;
  Outlet<TextField> ibLowestLabel;
  Outlet<TextField> ibHighestLabel;

 private:
  // Both sliders with their labels and end labels.
  void enableLevels(bool enabled);
  std::optional<std::string> brightnessUnderSlider() const;
  std::optional<std::string> contrastUnderSlider() const;
  // The gray correction's keys for the two levels: the ones under the
  // sliders (remembered) for manual, else the list's first key.
  void levelKeys(bool manual, std::optional<std::string>* brightness,
                 std::optional<std::string>* contrast);

  std::optional<std::string> _MonoBrightnessOption;
  std::optional<std::string> _MonoContrastOption;
};

}  // namespace panesuite
