// The panel tests' recording host and base.
#include "RecordingHost.h"

#include "FixtureVariant.h"
#include "LogSettings.h"
#include "PaneSuiteBundle.h"
#include "system/Languages.h"
#include "system/UserAccount.h"

namespace panesuite {
namespace testing {

namespace values = platform::values;

namespace {

// A failed open is reported as a non-fatal test failure carrying the printer's error text, and the
// null pointer is still returned, so everything built on the result must cope with having no
// printer.
std::shared_ptr<platform::printing::Printer> openPrinter(const std::string& path) {
  std::string error;
  auto printer = platform::printing::Printer::open("t9", path, "", &error);
  EXPECT_TRUE(printer) << error;
  return printer;
}

}  // namespace

// The header declares printer_ before session_, and members are built in that order, so the
// session receives a printer that is already set. Swapping the two declarations would hand it an
// unset pointer.
RecordingHost::RecordingHost(const std::string& ppdPath,
                             const std::map<std::string, std::string>& stored)
    : printer_(openPrinter(ppdPath)), session_(printer_, "en") {
  for (const auto& entry : stored) {
    settings_.setValue(entry.first, values::Value::makeString(entry.second));
  }
  // Without a printer there is no PPD to take a paper from, so the page format keeps its initial
  // state.
  if (printer_) pageFormat_.setPaperFromPPD(printer_->ppd(), nullptr);
}

// The question is noted before it is answered, so asked also holds the refused ones, in call order
// and with repeats. An entry in refused must match the whole "key=choice" text.
bool RecordingHost::willChangePPDOptionKeyValue(const std::string& key, const std::string& choice) {
  asked.push_back(key + "=" + choice);
  return refused.count(key + "=" + choice) == 0;
}

// A missing key and a value that is not a text both give "(none)", so a test cannot tell these two
// apart here.
std::string RecordingHost::setting(const std::string& key) const {
  values::ValueRef v = settings_.getValue(key);
  return v && v->isString() ? v->text() : "(none)";
}

std::vector<std::string> RecordingHost::settings() const {
  std::vector<std::string> all;
  for (const auto& entry : settings_.dictionary()->entries()) {
    all.push_back(entry.first + "=" + entry.second->text());
  }
  return all;
}

AlertRecorder::AlertRecorder() {
  platform::widgets::Application::shared().setModalDriver(this);
}

// The driver belongs to the shared application, and this clears it instead of restoring an earlier
// one, so recorders must not overlap.
AlertRecorder::~AlertRecorder() {
  platform::widgets::Application::shared().setModalDriver(nullptr);
}

long AlertRecorder::alertShown(platform::widgets::Alert& alert) {
  alerts.push_back(alert.messageText);
  return 0;
}

// The summary holds its own list of titles, and each title is looked up again in the same
// dictionary for its text. A null summary or a missing list gives no lines.
std::vector<std::string> summaryLines(const values::ValueRef& summary) {
  std::vector<std::string> lines;
  const values::Value* order = summary ? summary->find("Summary Display Order") : nullptr;
  if (!order) return lines;
  for (const auto& title : order->items()) {
    lines.push_back(title->text() + "=" + values::stringFor(summary.get(), title->text()));
  }
  return lines;
}

// A null pop-up and an unknown title both become -1, which ends the test before userSelect is
// reached.
bool chooseItem(platform::widgets::PopUpButton* popUp, const std::string& title) {
  long index = popUp ? popUp->indexOfItemWithTitle(title) : -1;
  return index >= 0 && popUp->userSelect(static_cast<size_t>(index));
}

std::string fixture(const std::string& name) {
  return std::string(PANESUITE_TESTDATA) + "/" + name;
}

std::string finishingSample() {
  return std::string(VELDORA_DATA_PPD) + "/veldora-tarvix-t9-finishing.ppd";
}

PanelTest::PanelTest() {
  platform::system::setUserAccountForTesting(
      platform::system::UserAccount{"alice", "Alice", dir.path(), dir.path() + "/Documents"});
  std::string error;
  auto bundle = platform::bundle::PluginBundle::openResources(PANESUITE_BUNDLE, &error);
  EXPECT_TRUE(bundle) << error;
  setPaneSuiteBundle(bundle);
}

PanelTest::~PanelTest() {
  setPaneSuiteBundle(nullptr);
  platform::system::setUserAccountForTesting(std::nullopt);
  // The check must come before the loop, which gives back leftover shares so that one test's leak
  // does not reach the next.
  EXPECT_EQ(LogSettings::refCount(), 0) << "a diagnostics share was not given back";
  while (LogSettings::getInstance()) LogSettings::deleteInstatnce();
}

std::string PanelTest::variant(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& replaced) {
  return variantOf(fixture(name), replaced);
}

std::string PanelTest::variantOf(const std::string& path,
                                 const std::vector<std::pair<std::string, std::string>>& replaced) {
  // The counter rises before use, so the copies are variant-1.ppd, variant-2.ppd and so on, and
  // one test can hold several at once.
  return writeFixtureVariant(path, replaced,
                             dir.file("variant-" + std::to_string(++variants_) + ".ppd"));
}

}  // namespace testing
}  // namespace panesuite
