// The extension host.
#include "pdehost/ExtensionHost.h"

#include <cstdlib>

#include "system/Languages.h"
#include "widgets/NotificationCenter.h"

namespace platform {
namespace pdehost {

// Runs the host side of a print dialog's panels: it opens a queue, loads plug-in bundles, collects
// their panels and announces page changes. A successful open has to come before addBundle, because
// it creates the callback object that each plug-in is given. startDialog comes after the bundles,
// since it walks the panels collected so far. Panels loaded after one open share a HostCallback,
// and through it the settings, session, page format and PPD.
const char* const kPrintDialogPanelType = "BDB091F4-E57F-11D3-B5CC-0050E4603277";
const char* const kSummaryDisplayOrder = "Summary Display Order";
const char* const kPaperDidChangeNotification = "PMPrintDestinationPaperDidChangeNotification";

bool PDEPanel::saveValuesAndReturnError(std::string*) {
  return true;
}
bool PDEPanel::restoreValuesAndReturnError(std::string*) {
  return true;
}

HostCallback::HostCallback(std::shared_ptr<printing::Printer> printer, std::string language,
                           values::ValueRef stored)
    : printer_(printer),
      settings_(stored ? printing::PrintSettings(*stored) : printing::PrintSettings()),
      session_(printer, std::move(language)) {
  if (printer_) pageFormat_.setPaperFromPPD(printer_->ppd(), nullptr);
}

bool HostCallback::willChangePPDOptionKeyValue(const std::string& key, const std::string& choice) {
  ppd_file_t* ppd = ppdFile();
  ppd_option_t* option = ppd ? ppdFindOption(ppd, key.c_str()) : nullptr;
  // A keyword the PPD does not define is allowed, and so is any keyword when there is no PPD:
  // neither has choices or constraints to test against.
  if (!option) return true;
  bool allowed = ppdFindChoice(option, choice.c_str()) != nullptr;
  if (allowed) {
    ppd_choice_t* before = ppdFindMarkedChoice(ppd, key.c_str());
    std::string previous = before ? before->choice : "";
    // ppdConflicts judges marked choices only, so the proposed choice is marked on trial and the
    // option's conflicted flag read afterwards.
    ppdMarkOption(ppd, key.c_str(), choice.c_str());
    ppdConflicts(ppd);
    allowed = !option->conflicted;
    if (!previous.empty()) ppdMarkOption(ppd, key.c_str(), previous.c_str());
    // The conflicted flags stay on the options between calls, so they are worked out again from
    // the marks now in force.
    ppdConflicts(ppd);
  }
  if (!allowed && conflictSink_) conflictSink_(key, choice);
  return allowed;
}

ExtensionHost::~ExtensionHost() {
  // Panels go before the plug-ins that made them, both before the callback.
  panels_.clear();
  plugIns_.clear();
}

bool ExtensionHost::open(const DialogSetup& setup, std::string* error) {
  std::string name = setup.printerName;
  if (name.empty()) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    // "ppd/office.v2.ppd" becomes "office.v2", as only the last extension goes.
    name = setup.ppdPath.substr(setup.ppdPath.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
  }
  printer_ = printing::Printer::open(name, setup.ppdPath, setup.deviceUri, error);
  if (!printer_) return false;
  language_ = printing::dialogLanguage(setup.language, std::getenv("LANG"));
  // The dialog's language is the user's first language for every plug-in.
  system::setPreferredLanguages({language_});
  callback_ = std::make_shared<HostCallback>(printer_, language_, setup.storedSettings);
  return true;
}

bool ExtensionHost::addBundle(const std::string& folder, std::string* error) {
  if (!callback_) {
    if (error) *error = "no printer open";
    return false;
  }
  std::shared_ptr<bundle::PluginBundle> b = bundle::PluginBundle::load(folder, error);
  if (!b) return false;
  b->setPreferredLanguage(language_);
  widgets::ObjectRef principal = b->createPrincipal();
  auto plugIn = std::dynamic_pointer_cast<PDEPlugIn>(principal);
  if (!plugIn) {
    if (error) *error = "the principal class of " + folder + " is no print-dialog plug-in";
    return false;
  }
  if (!plugIn->initWithBundle(b)) {
    if (error) *error = "the plug-in of " + folder + " refused its bundle";
    return false;
  }
  std::optional<PanelList> list = plugIn->PDEPanelsForType(kPrintDialogPanelType, callback_);
  if (!list) {
    if (error) *error = "the plug-in of " + folder + " answered no panel list";
    return false;
  }
  // Both lists grow only after every check has passed, so a refused bundle adds nothing to either.
  // Null entries in the panel list are dropped below.
  plugIns_.push_back(plugIn);
  for (auto& panel : *list) {
    if (panel) panels_.push_back(LoadedPanel{panel, b, nullptr});
  }
  return true;
}

void ExtensionHost::startDialog() {
  // Two passes, so that every panel has built its view before the first one restores its values.
  for (auto& p : panels_) p.view = p.panel->panelView();
  for (auto& p : panels_) {
    std::string error;
    p.panel->restoreValuesAndReturnError(&error);
  }
}

bool ExtensionHost::changePaper(const std::string& name) {
  // A refused paper returns before the post, so observers hear only of changes that took effect.
  if (!callback_ || !callback_->pageFormat()->setPaperFromPPD(callback_->ppdFile(), name.c_str())) {
    return false;
  }
  widgets::NotificationCenter::defaultCenter().post(kPaperDidChangeNotification,
                                                    callback_->pageFormat());
  return true;
}

bool ExtensionHost::changeOrientation(int orientation) {
  if (!callback_ || !callback_->pageFormat()->setOrientation(orientation)) return false;
  widgets::NotificationCenter::defaultCenter().post(kPaperDidChangeNotification,
                                                    callback_->pageFormat());
  return true;
}

std::string bundleFolderFor(const std::string& argument, const std::string& installedFolder) {
  if (argument.find('/') != std::string::npos) return argument;
  std::string folder = installedFolder + "/" + argument;
  const std::string suffix = ".plugin";
  // The length test must come first: for a shorter name the subtraction would wrap and compare
  // would throw. "Tolvern" gains the suffix, "Tolvern.plugin" stays as it is.
  if (argument.size() < suffix.size() ||
      argument.compare(argument.size() - suffix.size(), suffix.size(), suffix) != 0) {
    folder += suffix;
  }
  return folder;
}

}  // namespace pdehost
}  // namespace platform
