// What the panel tests share: a recording host (the print dialog's
// callback object over a queue of a fixture PPD, its print settings, and
// conflict answers that refuse what a test says, each question recorded),
// and a test base with the user "alice", the bundle's resources, recorded
// trace lines and every diagnostics share given back at the end.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeFrameServices.h"
#include "PDEController.h"
#include "TempDir.h"
#include "pdehost/PDEProtocols.h"
#include "printing/Printer.h"
#include "widgets/Window.h"

namespace panesuite {
namespace testing {

class RecordingHost : public platform::pdehost::PDEPlugInCallback {
 public:
  // The dialog of a queue of the PPD at ppdPath, its settings from stored
  // texts.
  explicit RecordingHost(const std::string& ppdPath,
                         const std::map<std::string, std::string>& stored = {});

  platform::printing::PrintSettings* printSettings() override { return &settings_; }
  platform::printing::PrintSession* printSession() override { return &session_; }
  platform::printing::PageFormat* pageFormat() override { return &pageFormat_; }
  ppd_file_t* ppdFile() override { return printer_ ? printer_->ppd() : nullptr; }
  platform::printing::Printer* PMPrinter() override { return printer_.get(); }
  // Every question as "key=choice"; NO for the ones in refused.
  bool willChangePPDOptionKeyValue(const std::string& key, const std::string& choice) override;

  // The text stored under key, or "(none)".
  std::string setting(const std::string& key) const;
  // Every entry as "key=text", in key order.
  std::vector<std::string> settings() const;

  std::set<std::string> refused;
  std::vector<std::string> asked;

 private:
  std::shared_ptr<platform::printing::Printer> printer_;
  platform::printing::PrintSettings settings_;
  platform::printing::PrintSession session_;
  platform::printing::PageFormat pageFormat_;
};

// The user at the keyboard: every alert's text is recorded and its first
// button pressed. In place for its lifetime.
class AlertRecorder : public platform::widgets::ModalDriver {
 public:
  AlertRecorder();
  ~AlertRecorder() override;
  void runModal(platform::widgets::Window&) override {}
  long alertShown(platform::widgets::Alert& alert) override;
  std::vector<std::string> alerts;
};

// The summary's lines in its display order, as "title=text".
std::vector<std::string> summaryLines(const platform::values::ValueRef& summary);

// A panel of the model and controller classes over the host, as the dialog
// opens it: made, its view, restored.
template <class Controller, class Model>
std::shared_ptr<Controller> openedPanel(const std::shared_ptr<RecordingHost>& host) {
  auto panel = std::make_shared<Controller>(std::make_shared<Model>(
      std::make_shared<PPDDataStorage>(host), std::make_shared<PrinterSettingHandler>(host)));
  EXPECT_TRUE(panel->panelView());
  std::string error;
  EXPECT_TRUE(panel->restoreValuesAndReturnError(&error));
  return panel;
}

// A user's choice of the pop-up's item with the title: false when there is
// none or it is disabled.
bool chooseItem(platform::widgets::PopUpButton* popUp, const std::string& title);

// The fixture PPD of testdata/ by name.
std::string fixture(const std::string& name);
// The sample PPD of data/ppd for the print dialog, "veldora-tarvix-t9-finishing.ppd".
std::string finishingSample();

class PanelTest : public ::testing::Test {
 protected:
  PanelTest();
  ~PanelTest() override;

  // A copy of the fixture in the test's folder with each text replaced.
  std::string variant(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& replaced);
  // The same of a PPD given by its path.
  std::string variantOf(const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& replaced);

  // The trace lines recorded that equal line (or begin with it).
  size_t traced(const std::string& line, bool prefix = false) const {
    return services.count(line, prefix);
  }

  FakeFrameServices services;
  testsupport::TempDir dir;

 private:
  int variants_ = 0;
};

}  // namespace testing
}  // namespace panesuite
