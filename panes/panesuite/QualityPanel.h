// The quality panels: resolution, the line or halftone setting and the
// toner darkness (the printer's setting, or a manual level on a slider);
// the mono variant adds pixel boost (small-font enhancement), which the
// finishing filter reads. The colour variant serves a PPD of a colour
// device, the mono one a PPD whose "ColorDevice" is "False". Both follow
// the same rules, kept once in the two bases below; each variant names its
// own outlets, actions and kind.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "PDEController.h"
#include "PDEModel.h"

namespace panesuite {

// The feature types of both quality models.
class QualityModelBase : public PDEModel {
 public:
  static constexpr FeatureType kResolution = 0;  // "QNResolution" or "Resolution"
  static constexpr FeatureType kTonerMode = 2;   // "TonerDarkness": the mode list
  static constexpr FeatureType kTonerLevel = 3;  // "TonerDarkness": the levels
  static constexpr FeatureType kHalftone = 4;    // "Halftone"
  static constexpr FeatureType kPixelBoost = 5;  // "QenPixelBoost" (mono only)

  // The PPD group "Quality".
  std::optional<std::string> getPanelName() override;
  // The printer's setting and "manual" for the mode, the levels without
  // the printer's setting for the slider; the PPD's list otherwise.
  std::optional<OptionList> getOptionValuesForFeatureType(FeatureType type) override;

 protected:
  QualityModelBase(std::shared_ptr<PPDDataStorage> store,
                   std::shared_ptr<PrinterSettingHandler> handler, bool pixelBoost);
};

class QualityPanelModel : public QualityModelBase {
 public:
  QualityPanelModel(std::shared_ptr<PPDDataStorage> store,
                    std::shared_ptr<PrinterSettingHandler> handler);
};

class QualityMonoPanelModel : public QualityModelBase {
 public:
  QualityMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                        std::shared_ptr<PrinterSettingHandler> handler);
};

// The rules of both quality controllers over the variant's controls.
class QualityControllerBase : public PDEController {
 public:
  platform::values::ValueRef summaryInfo() override;
  void initUIMenuItem() override;
  void setUIMenuItems() override;
  bool saveValuesAndReturnError(std::string* error) override;

  // The last manual toner level (a "TonerDarkness" choice), or none. It
  // outlives a switch to the printer's setting.
  const std::optional<std::string>& manualLevel() const { return _TonnerDarknessoption; }

 protected:
  // The variant's controls, its outlets by their own names.
  struct Controls {
    platform::widgets::Outlet<platform::widgets::PopUpButton>* resolution;
    platform::widgets::Outlet<platform::widgets::TextField>* resolutionLabel;
    platform::widgets::Outlet<platform::widgets::ArrayController>* resolutionData;
    platform::widgets::Outlet<platform::widgets::PopUpButton>* halftone;
    platform::widgets::Outlet<platform::widgets::TextField>* halftoneLabel;
    platform::widgets::Outlet<platform::widgets::ArrayController>* halftoneData;
    // None on the colour variant.
    platform::widgets::Outlet<platform::widgets::PopUpButton>* pixelBoost;
    platform::widgets::Outlet<platform::widgets::TextField>* pixelBoostLabel;
    platform::widgets::Outlet<platform::widgets::ArrayController>* pixelBoostData;
    platform::widgets::Outlet<platform::widgets::PopUpButton>* tonerMode;
    platform::widgets::Outlet<platform::widgets::TextField>* tonerLabel;
    platform::widgets::Outlet<platform::widgets::ArrayController>* tonerData;
    platform::widgets::Outlet<platform::widgets::Slider>* slider;
    platform::widgets::Outlet<platform::widgets::TextField>* lightestLabel;
    platform::widgets::Outlet<platform::widgets::TextField>* darkestLabel;
  };

  QualityControllerBase(std::shared_ptr<PDEModel> model, std::string name, Controls controls);

  // The actions of both variants.
  void selectResolution();
  void selectHalftone();
  void selectPixelBoost();
  void selectTonerMode();
  void selectTonerLevel();

 private:
  // The pop-ups of the types that stand beside the resolution: halftone,
  // and pixel boost on the mono variant.
  bool hasPixelBoost() const { return _controls.pixelBoost != nullptr; }
  // Stores the pop-up's choice after asking the host; a refusal puts the
  // controls back on the stored values.
  void storeChoice(FeatureType type, platform::widgets::PopUpButton* popUp,
                   platform::widgets::ArrayController* dataController);
  // Stores a toner choice after asking the host; a refusal puts the
  // controls back on the stored value.
  void storeToner(FeatureType type, const std::optional<std::string>& choice);
  // The slider and its end labels, on or off.
  void enableSlider(bool enabled);
  // Selects the mode entry of the key, or none.
  void selectMode(const std::string& key);
  std::optional<std::string> levelUnderSlider() const;

  std::string _name;
  Controls _controls;
  std::optional<std::string> _TonnerDarknessoption;
};

class QualityPanelController : public QualityControllerBase {
 public:
  explicit QualityPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;

  void SelectResolution(platform::widgets::Object* sender);
  void SelectLineQuality(platform::widgets::Object* sender);
  void SelectTonerDarknessSettingMode(platform::widgets::Object* sender);
  void SetTonerDarknessValue(platform::widgets::Object* sender);

  platform::widgets::Outlet<platform::widgets::View> ibQualityPanelView;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpResolution;
  platform::widgets::Outlet<platform::widgets::TextField> ibResolutionLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> ResolutionDataController;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpEnhanceFineLines;
  platform::widgets::Outlet<platform::widgets::TextField> ibEnhanceFineLinesLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> HalftoneDataController;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibpTonerDarkness;
  platform::widgets::Outlet<platform::widgets::TextField> ibTonerDarknessLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> TonerDarknessDataController;
  platform::widgets::Outlet<platform::widgets::Slider> ibsManualDarknessValue;
  platform::widgets::Outlet<platform::widgets::TextField> ibLightestLabel;
  platform::widgets::Outlet<platform::widgets::TextField> ibDarkestLabel;
};

class QualityMonoPanelController : public QualityControllerBase {
 public:
  explicit QualityMonoPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;

  void SelectResolution(platform::widgets::Object* sender);
  void SelectHalfTone(platform::widgets::Object* sender);
  void SelectPixelBoost(platform::widgets::Object* sender);
  void SelectTonerDarkness(platform::widgets::Object* sender);
  void SelectTonerDarknessValue(platform::widgets::Object* sender);

  platform::widgets::Outlet<platform::widgets::View> _ibQualityMonoPanelView;
  platform::widgets::Outlet<platform::widgets::PopUpButton> _ibpResolution;
  platform::widgets::Outlet<platform::widgets::TextField> _ibResolutionLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> ResolutionDataController;
  platform::widgets::Outlet<platform::widgets::PopUpButton> _ibpHalftone;
  platform::widgets::Outlet<platform::widgets::TextField> _ibHalftoneLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> HalfToneDataController;
  platform::widgets::Outlet<platform::widgets::PopUpButton> _ibpPixelBoost;
  platform::widgets::Outlet<platform::widgets::TextField> _ibPixelBoostLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> PixelBoostDataController;
  platform::widgets::Outlet<platform::widgets::PopUpButton> _ibpTonerDarkness;
  platform::widgets::Outlet<platform::widgets::TextField> _ibToneDarknessLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> TonerDarknessDataController;
  platform::widgets::Outlet<platform::widgets::Slider> _ibsTonerDarknessSlider;
  platform::widgets::Outlet<platform::widgets::TextField> _ibsLightestLabel;
  platform::widgets::Outlet<platform::widgets::TextField> _ibsDarkestLabel;
};

}  // namespace panesuite
