// What the tests of the mono pane bundles share: a print dialog with the
// bundles loaded as the host loads them, the controls of a panel by outlet,
// a user's clicks, choices, typing and pastes, the alerts shown, and the
// panehost scripts kept beside a pane with the report each must give.
#pragma once
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pdehost/ExtensionHost.h"
#include "support/Files.h"
#include "support/Process.h"
#include "system/UserAccount.h"
#include "values/Utf16.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"
#include "widgets/Window.h"

namespace panetest {

using namespace platform;

inline std::string bundleFolder(const std::string& name) {
  return std::string(PANES_BUILD_DIR) + "/" + name + ".plugin";
}

// The sample T9 PPD, as it is installed.
inline std::string samplePPD() {
  return std::string(SAMPLE_T9_PPD);
}

// The user who runs the dialog while it lives: alice, "Alice Example".
struct TestUser {
  TestUser() {
    system::UserAccount user;
    user.loginName = "alice";
    user.fullName = "Alice Example";
    system::setUserAccountForTesting(user);
  }
  ~TestUser() { system::setUserAccountForTesting(std::nullopt); }
  TestUser(const TestUser&) = delete;
  TestUser& operator=(const TestUser&) = delete;
};

// Every alert's message while it lives; each is closed with its default
// button.
class AlertRecorder : public widgets::ModalDriver {
 public:
  AlertRecorder() { widgets::Application::shared().setModalDriver(this); }
  ~AlertRecorder() override { widgets::Application::shared().setModalDriver(nullptr); }
  AlertRecorder(const AlertRecorder&) = delete;
  AlertRecorder& operator=(const AlertRecorder&) = delete;
  void runModal(widgets::Window&) override {}
  long alertShown(widgets::Alert& alert) override {
    messages.push_back(alert.messageText);
    return 0;
  }
  std::vector<std::string> messages;
};

// A print dialog for the queue "t9" with the bundles, started as the host
// starts it (panelView, restoreValues).
class MonoDialog {
 public:
  explicit MonoDialog(std::vector<std::string> bundles = {"Tolvern", "Security"},
                      const std::string& ppd = samplePPD(), values::ValueRef stored = nullptr) {
    pdehost::DialogSetup setup;
    setup.ppdPath = ppd;
    setup.printerName = "t9";
    setup.language = "en";
    setup.storedSettings = stored;
    std::string error;
    ok_ = host_.open(setup, &error);
    for (const std::string& b : bundles) ok_ = ok_ && host_.addBundle(bundleFolder(b), &error);
    EXPECT_TRUE(ok_) << error;
    if (ok_) host_.startDialog();
  }
  bool ok() const { return ok_; }
  pdehost::ExtensionHost& host() { return host_; }
  pdehost::PDEPanel& panel(size_t index) { return *host_.panels().at(index).panel; }
  printing::PrintSettings& settings() { return *host_.callback()->printSettings(); }
  ppd_file_t* ppd() { return host_.callback()->ppdFile(); }

  // The control with the outlet name in the panel's view.
  template <class T>
  T& control(size_t panelIndex, const std::string& outlet) {
    widgets::View* found = find(host_.panels().at(panelIndex).view, outlet);
    T* typed = dynamic_cast<T*>(found);
    EXPECT_TRUE(typed) << "no control " << outlet;
    if (!typed) throw std::runtime_error("no control " + outlet);
    return *typed;
  }

  // A top-level setting, or one of the per-printer settings ("T9", "t9").
  std::string setting(const std::string& key) {
    values::ValueRef v = settings().getValue(key);
    return v && v->isString() ? v->text() : "(none)";
  }
  std::string perPrinter(const std::string& key) {
    values::ValueRef model = settings().getValue("T9");
    const values::Value* printer = model ? model->find("t9") : nullptr;
    const values::Value* v = printer ? printer->find(key) : nullptr;
    return v && v->isString() ? v->text() : "(none)";
  }
  std::string marked(const char* option) {
    ppd_choice_t* c = ppdFindMarkedChoice(ppd(), option);
    return c ? c->choice : "(none)";
  }

 private:
  static widgets::View* find(widgets::View* view, const std::string& name) {
    if (!view) return nullptr;
    if (view->interfaceName() == name) return view;
    for (const auto& v : view->subviews()) {
      if (widgets::View* found = find(v.get(), name)) return found;
    }
    return nullptr;
  }

  pdehost::ExtensionHost host_;
  bool ok_ = false;
};

// A user's actions.
inline void click(widgets::Button& box, int state) {
  box.setState(state);
  box.sendAction();
}
inline bool choose(widgets::PopUpButton& popUp, const std::string& key) {
  long index = popUp.indexOfItemWithRepresentedObject(*values::Value::makeString(key));
  return index >= 0 && popUp.userSelect(static_cast<size_t>(index));
}
// One edit session in which the text replaces the whole text, as a paste.
inline void paste(widgets::TextField& field, const std::string& text) {
  ASSERT_TRUE(field.isEnabled());
  ASSERT_TRUE(field.beginEditing());
  field.currentEditor()->setSelectedRange(widgets::Range{0, field.length()});
  field.replaceSelection(text);
  field.endEditing();
}
// One edit session, a change for each character.
inline void type(widgets::TextField& field, const std::string& text) {
  ASSERT_TRUE(field.isEnabled());
  ASSERT_TRUE(field.beginEditing());
  std::u16string units = values::toUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) {
    size_t n = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() ? 2 : 1;
    field.replaceSelection(values::toUtf8(units.substr(i, n)));
    i += n - 1;
  }
  field.endEditing();
}

// The panehost scripts of a folder ("NAME.script"), each run with both
// bundles on the sample T9 PPD as the queue "t9", as the user alice
// ("Alice Example"): the report must be "NAME.out" exactly, the exit status
// 0.
inline void checkScripts(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      const std::string ext = ".script";
      if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0) {
        names.push_back(n.substr(0, n.size() - ext.size()));
      }
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty()) << folder;
  for (const std::string& name : names) {
    testsupport::ProcessSpec spec;
    spec.argv = {PANEHOST,
                 "--ppd",
                 samplePPD(),
                 "--printer",
                 "t9",
                 "--lang",
                 "en",
                 "--script",
                 folder + "/" + name + ".script",
                 bundleFolder("Tolvern"),
                 bundleFolder("Security")};
    spec.env = {{"PATH", "/usr/bin:/bin"},
                {"PANEHOST_TEST_LOGIN", "alice"},
                {"PANEHOST_TEST_FULLNAME", "Alice Example"}};
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    EXPECT_EQ(r.exitCode, 0) << name << "\n" << r.out << r.err;
    EXPECT_EQ(r.out, testsupport::readFile(folder + "/" + name + ".out")) << name;
  }
}

}  // namespace panetest
