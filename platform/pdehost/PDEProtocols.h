// The print dialog's extension protocol as the panes implement it: the
// principal class of a bundle (initWithBundle, PDEPanelsForType), the
// panels it answers (the panel calls, each with the platform's default
// for a panel that does not implement it), and the host's callback object.
#pragma once
#include <cups/ppd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bundle/PluginBundle.h"
#include "printing/PageFormat.h"
#include "printing/PrintSession.h"
#include "printing/PrintSettings.h"
#include "values/Value.h"
#include "widgets/View.h"

namespace platform {
namespace pdehost {

// The print dialog's panel type.
extern const char* const kPrintDialogPanelType;
// The summary's key for the order of its titles.
extern const char* const kSummaryDisplayOrder;
// The notification of a paper change.
extern const char* const kPaperDidChangeNotification;

// The host's callback object: what the panels ask the dialog for.
class PDEPlugInCallback {
 public:
  virtual ~PDEPlugInCallback() = default;
  virtual printing::PrintSettings* printSettings() = 0;
  virtual printing::PrintSession* printSession() = 0;
  virtual printing::PageFormat* pageFormat() = 0;
  virtual ppd_file_t* ppdFile() = 0;
  virtual printing::Printer* PMPrinter() = 0;
  // Whether the dialog lets the panel store the choice (see the host).
  virtual bool willChangePPDOptionKeyValue(const std::string& key, const std::string& choice) = 0;
};

class PDEPanel : public widgets::Object {
 public:
  virtual widgets::View* panelView() = 0;
  virtual std::string panelName() = 0;
  virtual std::string panelKind() = 0;
  // A dictionary of title -> text with kSummaryDisplayOrder; null for none.
  virtual values::ValueRef summaryInfo() { return nullptr; }
  virtual bool shouldHide() { return true; }
  virtual void willShow() {}
  virtual bool shouldPrint() { return true; }
  virtual bool saveValuesAndReturnError(std::string* error);
  virtual bool restoreValuesAndReturnError(std::string* error);
  // An array of PPD option keys; null for none.
  virtual values::ValueRef supportedPPDOptionKeys() { return nullptr; }
  virtual void PPDOptionKeyValueDidChange(const std::string&, const std::string&) {}
  virtual bool shouldShowHelp() { return true; }
};

using PanelList = std::vector<std::shared_ptr<PDEPanel>>;

class PDEPlugIn : public widgets::Object {
 public:
  virtual bool initWithBundle(const std::shared_ptr<bundle::PluginBundle>& bundle) = 0;
  // nullopt stands for the platform's nil answer.
  virtual std::optional<PanelList> PDEPanelsForType(
      const std::string& type, const std::shared_ptr<PDEPlugInCallback>& hostInfo) = 0;
};

}  // namespace pdehost
}  // namespace platform
