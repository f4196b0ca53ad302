// Arbitrary bytes as a queue's PPD and the dialog's stored settings, met by
// PaneSuite's panels: the panel list, each panel's calls from the dialog
// on its views from the bundle's interface files, a user's choices on its
// pop-ups, sliders, check boxes and matrices, and for every feature found
// the controller base's work on a pop-up, a label and a slider (lists,
// barred options, the installed state, slider positions, stores with the
// host's answer). The first byte picks the language (low bits) and whether
// the host refuses (top bit); then the PPD; after a NUL byte, "key=value"
// lines of stored settings.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FakeFrameServices.h"
#include "LogSettings.h"
#include "PDEPluginInterfaceG2.h"
#include "PaneSuiteBundle.h"
#include "bundle/PluginBundle.h"
#include "printing/PageFormat.h"
#include "printing/PrintSession.h"
#include "printing/PrintSettings.h"
#include "widgets/Button.h"

using namespace panesuite;
namespace widgets = platform::widgets;

namespace {

// The dialog: its settings, and a conflict answer of the input's choosing.
class Host : public platform::pdehost::PDEPlugInCallback {
 public:
  platform::printing::PrintSettings* printSettings() override { return &settings; }
  platform::printing::PrintSession* printSession() override { return nullptr; }
  platform::printing::PageFormat* pageFormat() override { return nullptr; }
  ppd_file_t* ppdFile() override { return nullptr; }
  platform::printing::Printer* PMPrinter() override { return nullptr; }
  bool willChangePPDOptionKeyValue(const std::string&, const std::string&) override {
    return (++asked % 3 != 0) || !refuses;
  }
  platform::printing::PrintSettings settings;
  bool refuses = false;
  unsigned asked = 0;
};

// One feature of the PPD as a panel's type 0, gated by an installable option.
class OneFeature : public PDEModel {
 public:
  OneFeature(std::shared_ptr<PPDDataStorage> store, std::shared_ptr<PrinterSettingHandler> bridge,
             const std::string& keyword, const std::string& gate)
      : PDEModel(std::move(store), std::move(bridge)) {
    _featureTypePPDkeywordMap[0] = keyword;
    _featureTypePPDkeywordMap[1] = keyword;
    _featureTypePPDkeywordMap[2] = keyword;
    if (!gate.empty()) _featureTypeOptItemMap[0] = gate;
  }
  std::optional<OptionList> getOptionValuesForFeatureType(FeatureType type) override {
    std::optional<OptionList> list = PDEModel::getOptionValuesForFeatureType(type);
    if (type == 1) return createExplicitOptionValues(list);
    if (type == 2) return createExplicitOptionValuesWithExclusion(list);
    return list;
  }
};

class Controls : public PDEController {
 public:
  explicit Controls(std::shared_ptr<PDEModel> model) : PDEController(std::move(model)) {
    takeFeatureDictionaries("Controls");
  }
  widgets::View* panelView() override { return nullptr; }
  platform::values::ValueRef summaryInfo() override { return nullptr; }
};

void workFeature(Controls& c, const OptionList& options) {
  widgets::ArrayController list;
  widgets::PopUpButton popUp;
  popUp.bindContent(&list, "value", "key");
  widgets::TextField label, low, high;
  widgets::Slider slider;
  for (FeatureType type : {0, 1, 2}) {
    c.populateItems(&popUp, &list, type, type == 0);
    c.setLabel(&label, type, true);
    c.tickmarkSlider(&slider, &low, &high, type);
    c.getCurrentOptionIndexForFeatureType(type);
    c.getDefaultValueForFeatureType(type);
    for (size_t i = 0; i < popUp.numberOfItems(); ++i) {
      popUp.selectItemAtIndex(static_cast<long>(i));
      c.saveToPrintSetting(type, c.getSelectedOption(&popUp, &list));
    }
    c.setSliderOption(&slider, type, std::string("PrinterS"));
    for (const OptionEntry& e : options) {
      c.setSliderOption(&slider, type, e.key);
      c.getSliderOption(slider.intValue(), type);
      c.getSliderValue(slider.intValue(), type);
    }
  }
}

// A user's first few choices on every pop-up, slider, check box and matrix
// of a panel's views that sends an action.
void workControls(widgets::Object& panel) {
  const long kChoices = 6;
  std::vector<widgets::Object*> objects = panel.interfaceObjects();
  for (widgets::Object* o : objects) {
    auto* control = dynamic_cast<widgets::Control*>(o);
    if (!control || control->action().empty()) continue;
    if (auto* popUp = dynamic_cast<widgets::PopUpButton*>(o)) {
      for (long i = 0; i < static_cast<long>(popUp->numberOfItems()) && i < kChoices; ++i) {
        popUp->userSelect(static_cast<size_t>(i));
      }
    } else if (auto* slider = dynamic_cast<widgets::Slider*>(o)) {
      for (long i = 0; i <= static_cast<long>(slider->maxValue()) && i < kChoices; ++i) {
        slider->userSet(static_cast<double>(i));
      }
    } else if (auto* matrix = dynamic_cast<widgets::Matrix*>(o)) {
      for (long i = 0; i < static_cast<long>(matrix->cellCount()) && i < kChoices; ++i) {
        matrix->selectCellAtIndex(i);
        matrix->sendAction();
      }
    } else if (auto* box = dynamic_cast<widgets::Button*>(o)) {
      if (box->buttonType() != widgets::ButtonType::Switch) continue;
      for (int turn = 0; turn < 2; ++turn) {
        box->setState(box->state() ? 0 : 1);
        box->sendAction();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bundle's interface files and strings, from the build tree.
  static const bool kBundle = [] {
    std::string error;
    setPaneSuiteBundle(platform::bundle::PluginBundle::openResources(PANESUITE_BUNDLE, &error));
    return paneSuiteBundle() != nullptr;
  }();
  (void)kBundle;
  static const char* const kLanguages[] = {"en", "fr", "he", "ar", "ja", "zh-Hans", "", "pt-BR"};
  if (size == 0) return 0;
  FakeFrameServices& os = quietFrameServices();
  os.language = std::string(kLanguages[data[0] & 7]);
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t split = rest.find('\0');
  FakeHostCallback ppd(rest.substr(0, split));
  auto host = std::make_shared<Host>();
  host->refuses = (data[0] & 0x80) != 0;
  if (split != std::string::npos) {
    std::istringstream lines(rest.substr(split + 1));
    for (std::string line; std::getline(lines, line);) {
      size_t eq = line.find('=');
      if (eq == std::string::npos || eq == 0) continue;
      host->settings.setValue(line.substr(0, eq),
                              platform::values::Value::makeString(line.substr(eq + 1)));
    }
  }

  {
    auto store = std::make_shared<PPDDataStorage>(&ppd);
    auto bridge = std::make_shared<PrinterSettingHandler>(host);
    for (const auto& panel : buildPanelList(panelRows(), store, bridge)) {
      std::string error;
      panel->panelView();
      panel->restoreValuesAndReturnError(&error);
      panel->willShow();
      workControls(*panel);
      panel->summaryInfo();
      panel->PPDOptionKeyValueDidChange("MediaType", "Plain");
      panel->saveValuesAndReturnError(&error);
      panel->supportedPPDOptionKeys();
      panel->shouldShowHelp();
      panel->panelName();
    }
    // Every feature the parser found, gated by the first installable option.
    PPDOptionParser parser(&ppd);
    PPDGroupMap groups;
    PPDFeatureMap features;
    parser.parsePPDAndSaveGroupsTo(groups, features);
    std::string gate;
    for (const auto& f : features) {
      if (f.first.compare(0, 3, "Opt") == 0) gate = f.first;
      if (!gate.empty()) break;
    }
    size_t worked = 0;
    for (const auto& f : features) {
      if (++worked > 64) break;
      Controls c(std::make_shared<OneFeature>(store, bridge, f.first, gate));
      workFeature(c, f.second->getOptionValues());
    }
  }
  while (LogSettings::getInstance()) LogSettings::deleteInstatnce();
  return 0;
}
