// A bundle of the tests' own on one copy of the mono panes' library, built
// once on the accounting bundle's copy and once on the secure-print
// bundle's, so one host process holds both side by side. Its pane makes its
// controls from a pane table (check box, user-name field, its label), fills
// them from the bundle's strings and the PPD and sets their defaults, and
// reports what its library copy answered in its summary.
#include "AdminProbe.h"
#include "EditInfo.h"
#include "PaneTable.h"
#include "PanelibClasses.h"
#include "bundle/PluginBundle.h"
#include "pdehost/OnePanelPlugIn.h"
#include "widgets/Button.h"
#include "widgets/TextField.h"

#ifndef PROBE_NAME
#error "PROBE_NAME names this copy of the probe"
#endif

namespace {

using platform::values::Value;
using namespace platform::widgets;
namespace pde = platform::pdehost;

class PanelibProbePane : public pde::PDEPanel {
 public:
  PanelibProbePane(std::shared_ptr<pde::PDEPlugInCallback> callback,
                   std::shared_ptr<platform::bundle::PluginBundle> bundle)
      : callback_(std::move(callback)), bundle_(std::move(bundle)) {
    admin_ = panelib::VDPropertyIsWritable();
    view_ = std::make_shared<View>();
    box_ = add<Button>("accountingBox");
    box_->setButtonType(ButtonType::Switch);
    name_ = add<TextField>("userNameField");
    label_ = add<TextField>("userNameLabel");
    table_ = {
        {box_, panelib::kRowCheckBox, "VDTolvern", "VDTolvern", std::nullopt, false},
        {name_, panelib::kRowEditText, "xq.veldora.printers.T9.userName", "UserName", std::nullopt,
         false},
        {label_, panelib::kRowLabel, nullptr, "UserName", std::nullopt, true},
        {},
    };
  }

  View* panelView() override { return view_.get(); }
  std::string panelName() override { return PROBE_NAME; }
  std::string panelKind() override { return std::string("xq.veldora.test.") + PROBE_NAME; }

  bool restoreValuesAndReturnError(std::string*) override {
    panelib::initializeUI(callback_->ppdFile(), &table_, bundle_->bundleIdentifier());
    panelib::setDefaults(callback_->ppdFile(), &table_);
    return true;
  }

  platform::values::ValueRef summaryInfo() override {
    auto summary = Value::makeDictionary();
    summary->set("suffix", Value::makeString(panelib::panelibClassSuffix()));
    summary->set("editInfoRows", Value::makeInteger(panelib::GetEditInfoTableSize()));
    summary->set("admin", Value::makeBoolean(admin_));
    summary->set("userName", Value::makeString(name_->stringValue()));
    summary->set("label", Value::makeString(label_->stringValue()));
    summary->set("box", Value::makeString(box_->title()));
    return summary;
  }

 private:
  template <class T>
  T* add(const std::string& name) {
    auto control = std::make_shared<T>();
    control->setInterfaceName(name);
    view_->addSubview(control);
    return control.get();
  }

  std::shared_ptr<pde::PDEPlugInCallback> callback_;
  std::shared_ptr<platform::bundle::PluginBundle> bundle_;
  bool admin_ = false;
  std::shared_ptr<View> view_;
  Button* box_ = nullptr;
  TextField* name_ = nullptr;
  TextField* label_ = nullptr;
  panelib::PaneTable table_;
};

using PanelibProbePlugIn = pde::OnePanelPlugIn<PanelibProbePane>;

}  // namespace

VELDORA_PANE_BUNDLE_ENTRY {
  if (version != platform::bundle::kBundleEntryVersion) return -1;
  auto& classes = registration->classes();
  if (!panelib::registerPanelibClasses(classes)) return -1;
  classes.add("PanelibProbePlugIn", "NSObject", maker<PanelibProbePlugIn>());
  registration->setPrincipalClass("PanelibProbePlugIn");
  return 0;
}
