// The print dialog's extension host: it opens the queue (its PPD record,
// print settings, session and page format), loads plug-in bundles, asks
// each principal class for its panels, hands them the callback object and
// calls the panel protocol in the order a dialog does: create, panelView,
// restoreValues, then willShow, the user's actions, saveValues, shouldHide,
// shouldPrint, release.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pdehost/PDEProtocols.h"

namespace platform {
namespace pdehost {

struct DialogSetup {
  std::string ppdPath;
  std::string printerName;  // empty: the PPD file's name without extension
  std::string language;     // empty: from LANG
  std::string deviceUri;
  values::ValueRef storedSettings;  // null: empty settings
};

// The callback object the panels get.
class HostCallback : public PDEPlugInCallback {
 public:
  HostCallback(std::shared_ptr<printing::Printer> printer, std::string language,
               values::ValueRef stored);
  printing::PrintSettings* printSettings() override { return &settings_; }
  printing::PrintSession* printSession() override { return &session_; }
  printing::PageFormat* pageFormat() override { return &pageFormat_; }
  ppd_file_t* ppdFile() override { return printer_ ? printer_->ppd() : nullptr; }
  printing::Printer* PMPrinter() override { return printer_.get(); }
  // YES unless the keyword is an option of the queue's PPD and the choice is
  // none of its choices, or marking it would make a UIConstraints pair hold
  // against the choices in force. The PPD's marks are as before afterwards.
  bool willChangePPDOptionKeyValue(const std::string& key, const std::string& choice) override;
  // Told of every refusal (panehost prints a CONFLICT line).
  void setConflictSink(std::function<void(const std::string&, const std::string&)> sink) {
    conflictSink_ = std::move(sink);
  }

 private:
  std::shared_ptr<printing::Printer> printer_;
  printing::PrintSettings settings_;
  printing::PrintSession session_;
  printing::PageFormat pageFormat_;
  std::function<void(const std::string&, const std::string&)> conflictSink_;
};

struct LoadedPanel {
  std::shared_ptr<PDEPanel> panel;
  std::shared_ptr<bundle::PluginBundle> bundle;
  widgets::View* view = nullptr;
};

class ExtensionHost {
 public:
  ExtensionHost() = default;
  ~ExtensionHost();
  ExtensionHost(const ExtensionHost&) = delete;
  ExtensionHost& operator=(const ExtensionHost&) = delete;

  bool open(const DialogSetup& setup, std::string* error);
  // Loads a bundle and appends the panels its principal class answers for
  // the print dialog's type. False with the reason for a bundle that cannot
  // be loaded or whose principal class is no plug-in or answers nil.
  bool addBundle(const std::string& folder, std::string* error);
  // panelView and restoreValuesAndReturnError on each panel, in order.
  void startDialog();

  const std::vector<LoadedPanel>& panels() const { return panels_; }
  const std::shared_ptr<HostCallback>& callback() const { return callback_; }
  const std::string& language() const { return language_; }

  // Changes the page format's paper (a PPD page size name) or orientation
  // and posts the paper-change notification; false for a paper the PPD does
  // not have or an orientation outside 1 to 4.
  bool changePaper(const std::string& name);
  bool changeOrientation(int orientation);

 private:
  std::shared_ptr<printing::Printer> printer_;
  std::shared_ptr<HostCallback> callback_;
  std::string language_;
  std::vector<std::shared_ptr<PDEPlugIn>> plugIns_;
  std::vector<LoadedPanel> panels_;
};

// The bundle folder for a BUNDLE argument: a path as it is, a bare name
// ("Tolvern") in the installed bundle folder.
std::string bundleFolderFor(const std::string& argument, const std::string& installedFolder);

}  // namespace pdehost
}  // namespace platform
