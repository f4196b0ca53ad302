// The advanced-layout panel: a normal, booklet or poster layout with the
// booklet's options (sheets per bundle, the document's own page size, a
// cover page with its four print-on-cover choices, cover paper and tray),
// the poster's options (size, overlap, crop marks) and the reading order.
// Every save writes the booklet and poster keys, whatever the layout; the
// finishing filter reads the layout, cover and cover-media keys.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "PDEController.h"
#include "PDEModel.h"
#include "widgets/Button.h"

namespace panesuite {

class AdvancedLayoutPanelModel : public PDEModel {
 public:
  static constexpr FeatureType kBookletGroup = 1;           // "Booklet" (a PPD group)
  static constexpr FeatureType kPosterGroup = 2;            // "Poster" (a PPD group)
  static constexpr FeatureType kBookletFold = 3;            // "QNBookletFold"
  static constexpr FeatureType kPosterEnable = 4;           // "QNPosterEnablePS"
  static constexpr FeatureType kPosterSize = 5;             // "QNPosterSize"
  static constexpr FeatureType kPosterOverlap = 6;          // "QNPosterOverlap"
  static constexpr FeatureType kPosterCrop = 7;             // "QNPosterCrop"
  static constexpr FeatureType kSheetsPerBundle = 8;        // "QenBookletSheetsPerBundle"
  static constexpr FeatureType kCoverPage = 9;              // "QNBookletCoverPage"
  static constexpr FeatureType kOutsideFrontCover = 10;     // "QNOutsideFrontCover"
  static constexpr FeatureType kInsideFrontCover = 11;      // "QNInsideFrontCover"
  static constexpr FeatureType kInsideBackCover = 12;       // "QNInsideBackCover"
  static constexpr FeatureType kOutsideBackCover = 13;      // "QNOutsideBackCover"
  static constexpr FeatureType kMaintainOrigSize = 14;      // "QNMaintainOrigSize"
  static constexpr FeatureType kCoverType = 15;             // "QNBookletCoverType"
  static constexpr FeatureType kCoverSource = 16;           // "QNBookletCoverSource"
  static constexpr FeatureType kDocumentReadingOrder = 17;  // "QNDocumentReadingOrder"

  AdvancedLayoutPanelModel(std::shared_ptr<PPDDataStorage> store,
                           std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "QNAdvLayout".
  std::optional<std::string> getPanelName() override;
};

class AdvancedLayoutPanelController : public PDEController {
 public:
  explicit AdvancedLayoutPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override;
  platform::values::ValueRef summaryInfo() override;
  void initUIMenuItem() override;
  void setUIMenuItems() override;
  // Stores every key of the panel again, the booklet's and the poster's
  // whatever the layout.
  bool saveValuesAndReturnError(std::string* error) override;

  // 1 shows the booklet block, 2 the poster block, anything else neither.
  void setUILayout(long layout);

  void SelectLayout(platform::widgets::Object* sender);
  void SelectDocReadingOrder(platform::widgets::Object* sender);
  void SetSheetsPerBundleValue(platform::widgets::Object* sender);
  void SetOrigPageSizeValue(platform::widgets::Object* sender);
  void SetBookletCoverValue(platform::widgets::Object* sender);
  void SetPrintOutsideFrontCoverValue(platform::widgets::Object* sender);
  void SetPrintInsideFrontCoverValue(platform::widgets::Object* sender);
  void SetPrintOutsideBackCoverValue(platform::widgets::Object* sender);
  void SetPrintInsideBackCoverValue(platform::widgets::Object* sender);
  void SetCoverPaperTypeValue(platform::widgets::Object* sender);
  void SetCoverPaperSourceValue(platform::widgets::Object* sender);
  void SetPosterSize(platform::widgets::Object* sender);
  void SetPosterOverlap(platform::widgets::Object* sender);
  void SetPosterCropMarks(platform::widgets::Object* sender);

  platform::widgets::Outlet<platform::widgets::View> ibAdvancedLayoutPanelView;
  platform::widgets::Outlet<platform::widgets::TextField> ibLayoutLabel;
  platform::widgets::Outlet<platform::widgets::Matrix> ibAdvancedLayout;
  platform::widgets::Outlet<platform::widgets::View> ibAdvLayBookletPanelView;
  platform::widgets::Outlet<platform::widgets::View> ibAdvLayPosterPanelView;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibDocReadOrder;
  platform::widgets::Outlet<platform::widgets::TextField> ibDocumentReadingOrderLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerDocReadOrder;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibBookletSheetPerBndl;
  platform::widgets::Outlet<platform::widgets::TextField> ibBookletSheetPerBndlLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerSheetsPerBundle;
  platform::widgets::Outlet<platform::widgets::Button> ibBookletOriPageSz;
  platform::widgets::Outlet<platform::widgets::Button> ibBookletIncludeCover;
  platform::widgets::Outlet<platform::widgets::Button> ibBookletPrnOutFrontCover;
  platform::widgets::Outlet<platform::widgets::Button> ibBookletPrnInFrontCover;
  platform::widgets::Outlet<platform::widgets::Button> ibBookletPrnOutBackCover;
  platform::widgets::Outlet<platform::widgets::Button> ibBookletPrnInBackCover;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibBookletCoverPaperType;
  platform::widgets::Outlet<platform::widgets::TextField> ibBookletCoverPaperTypeLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerCoverPaperType;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibBookletCoverPaperSource;
  platform::widgets::Outlet<platform::widgets::TextField> ibBookletCoverPaperSourceLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerCoverPaperSource;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibPosterSize;
  platform::widgets::Outlet<platform::widgets::TextField> ibPosterSizeLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerPosterSize;
  platform::widgets::Outlet<platform::widgets::PopUpButton> ibPosterPageOverlap;
  platform::widgets::Outlet<platform::widgets::TextField> ibPosterPageOverlapLabel;
  platform::widgets::Outlet<platform::widgets::ArrayController> dataControllerPosterOvrlap;
  platform::widgets::Outlet<platform::widgets::Button> ibPosterPrnCropMark;

 private:
  // Stores the layout of the matrix row: false when the host refused a key.
  bool storeLayout(long row);
  // The four print-on-cover boxes, both cover pop-ups and their labels.
  void enableCoverControls(bool enabled);
  // "True" for a ticked box, else "False".
  static std::string boxValue(const platform::widgets::Button* box);
  // Stores a box's state without asking the host.
  void storeBox(FeatureType type, const platform::widgets::Button* box);
  // Stores a pop-up's choice after asking the host; a refusal puts the
  // controls back on the stored values.
  void storeAskedChoice(FeatureType type, platform::widgets::PopUpButton* popUp,
                        platform::widgets::ArrayController* dataController);
  // The key of the first cover paper type, if the list has one.
  std::optional<std::string> firstCoverPaperType() const;
  // Ticks the box exactly when the type's current value is "True".
  void showBox(platform::widgets::Button* box, FeatureType type);
};

}  // namespace panesuite
