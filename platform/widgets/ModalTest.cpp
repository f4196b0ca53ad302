// Modal windows, sheets and alerts under a modal driver, and without one.
#include <gtest/gtest.h>

#include "widgets/Button.h"
#include "widgets/Window.h"

namespace platform {
namespace widgets {
namespace {

// Runs modal windows, sheets and alerts with a scripted driver in the user's place. The driver
// clicks a button, the button's action reaches the Dialog that is its target, and the handler
// there stops the modal run with 1 for ok or 0 for cancel, which the run then returns. The
// Application is shared by the tests and keeps a pointer to the driver, a local object, so each
// test that installs one must take it out again before it ends.
class Dialog : public Object {
 public:
  Dialog() {
    window = std::make_shared<Window>();
    auto content = std::make_shared<View>();
    ok = std::make_shared<Button>();
    // The return key marks the default button, the one pressed when no driver is installed.
    ok->setKeyEquivalent("\r");
    ok->setTarget(this);
    ok->setAction("ok:");
    cancel = std::make_shared<Button>();
    cancel->setKeyEquivalent("\x1b");
    cancel->setTarget(this);
    cancel->setAction("cancel:");
    content->addSubview(ok);
    content->addSubview(cancel);
    window->setContentView(content);
    registerAction("ok:", [](Object*) { Application::shared().stopModalWithCode(1); });
    registerAction("cancel:", [](Object*) { Application::shared().stopModalWithCode(0); });
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<Button> ok, cancel;
};

// Plays the user: presses one fixed button in any modal window and gives one fixed answer to any
// alert, noting what it was shown. The button is borrowed and may be null, as in the alert test,
// where no window is run.
class ClickDriver : public ModalDriver {
 public:
  explicit ClickDriver(Button* b) : button(b) {}
  void runModal(Window& w) override {
    seen = w.title();
    if (button) button->performClick();
  }
  long alertShown(Alert& a) override {
    alerts.push_back(a.messageText);
    return answer;
  }
  Button* button;
  std::string seen;
  std::vector<std::string> alerts;
  // Counted from 0, so 1 means the second button of an alert.
  long answer = 1;
};

TEST(Application, ModalRunEndsWithTheCodeOfTheButtonPressed) {
  Dialog d;
  d.window->setTitle("Secure Print");
  ClickDriver driver(d.cancel.get());
  Application::shared().setModalDriver(&driver);
  EXPECT_EQ(Application::shared().runModalForWindow(*d.window), 0);
  EXPECT_EQ(driver.seen, "Secure Print");
  EXPECT_FALSE(d.window->isVisible());
  Application::shared().setModalDriver(nullptr);
}

TEST(Application, WithoutADriverTheDefaultButtonClosesTheWindow) {
  Dialog d;
  EXPECT_EQ(Application::shared().runModalForWindow(*d.window), 1);
  // A window whose default button does not stop it is aborted.
  d.ok->setAction("");
  EXPECT_EQ(Application::shared().runModalForWindow(*d.window), kModalResponseAbort);
  // The aborted run must also leave no window registered as modal.
  EXPECT_EQ(Application::shared().modalWindow(), nullptr);
}

TEST(Application, SheetEndsBeforeBeginSheetReturns) {
  Dialog d;
  ClickDriver driver(d.ok.get());
  Application::shared().setModalDriver(&driver);
  // A value neither button gives, so the 1 below proves that the handler has already run when
  // beginSheet returns.
  long code = -5;
  Application::shared().beginSheet(*d.window, nullptr, [&](long c) { code = c; });
  EXPECT_EQ(code, 1);
  Application::shared().setModalDriver(nullptr);
}

TEST(Alert, AnswersTheButtonTheDriverPressed) {
  ClickDriver driver(nullptr);
  Application::shared().setModalDriver(&driver);
  Alert alert;
  alert.messageText = "Reset?";
  alert.addButtonWithTitle("OK");
  alert.addButtonWithTitle("Cancel");
  EXPECT_EQ(alert.runModal(), kAlertFirstButtonReturn + 1);
  driver.answer = 7;  // no such button: the first
  EXPECT_EQ(alert.runModal(), kAlertFirstButtonReturn);
  // This alert gets no buttons, so it must supply "OK" itself. The driver still answers 7, which
  // again falls back to the first button.
  Alert plain;
  long got = 0;
  plain.beginSheetModalForWindow(nullptr, [&](long c) { got = c; });
  EXPECT_EQ(got, kAlertFirstButtonReturn);
  EXPECT_EQ(plain.buttons(), std::vector<std::string>{"OK"});
  EXPECT_EQ(driver.alerts, (std::vector<std::string>{"Reset?", "Reset?", ""}));
  Application::shared().setModalDriver(nullptr);
}

TEST(Application, NestedModalWindowsStopInnermostFirst) {
  Dialog outer, inner;
  // Starts a second modal run from within the first, so runModal is entered again for the inner
  // window before the outer call has returned.
  struct Nested : ModalDriver {
    Dialog* outer;
    Dialog* inner;
    long innerCode = 0;
    void runModal(Window& w) override {
      if (&w == outer->window.get()) {
        // Returns once the inner ok has stopped the inner run; only then is the outer window
        // cancelled. The differing codes, 1 and 0, would expose a stop that reached the wrong
        // window.
        innerCode = Application::shared().runModalForWindow(*inner->window);
        outer->cancel->performClick();
      } else {
        inner->ok->performClick();
      }
    }
    long alertShown(Alert&) override { return 0; }
  } driver;
  driver.outer = &outer;
  driver.inner = &inner;
  Application::shared().setModalDriver(&driver);
  EXPECT_EQ(Application::shared().runModalForWindow(*outer.window), 0);
  EXPECT_EQ(driver.innerCode, 1);
  Application::shared().setModalDriver(nullptr);
}

}  // namespace
}  // namespace widgets
}  // namespace platform
