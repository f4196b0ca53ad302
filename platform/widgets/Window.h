// Windows, modal sessions and alerts. Headless, a modal window is run by
// the modal driver (the user at the keyboard: panehost's script or a
// test): runModalForWindow hands it the window and returns when the driver
// or an action stopped the modal state. Sheets run the same way, except a
// waiting window (shown while a worker runs), whose beginning returns at
// once and which a modal session steps through.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/View.h"

namespace platform {
namespace widgets {

class Alert;
class Button;
class Control;

class Window : public Object {
 public:
  Window();
  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }
  const Rect& frame() const { return frame_; }
  void setFrame(const Rect& frame) { frame_ = frame; }
  View* contentView() const { return content_.get(); }
  void setContentView(std::shared_ptr<View> view);
  bool isVisible() const { return visible_; }
  void makeKeyAndOrderFront() { visible_ = true; }
  void orderOut() { visible_ = false; }
  void close() { visible_ = false; }

  // The control that has the keyboard; a text field there is in an edit
  // session.
  Control* firstResponder() const { return firstResponder_; }
  bool makeFirstResponder(Control* control);

  // The button with the return key ("\r") and the one with escape.
  Button* defaultButton() const;
  Button* cancelButton() const;

 private:
  std::string title_;
  Rect frame_;
  std::shared_ptr<View> content_;
  bool visible_ = false;
  Control* firstResponder_ = nullptr;
};

// Answers of modal runs.
constexpr long kModalResponseStop = -1000;
constexpr long kModalResponseAbort = -1001;
constexpr long kModalResponseContinue = -1002;
constexpr long kAlertFirstButtonReturn = 1000;

// The user at the keyboard while something is modal.
class ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  // A modal window (or sheet) is up: act on it until it is no longer
  // modal (Application::isModal). Returning with it still up closes it with
  // its default button, or aborts it.
  virtual void runModal(Window& window) = 0;
  // An alert is shown: the index (from 0) of the button the user presses.
  virtual long alertShown(Alert& alert) = 0;
  // A waiting window began (it returned at once) and each step of the
  // modal session over it.
  virtual void waitingWindowBegan(Window&) {}
  virtual void modalSessionStep(Window&) {}
};

// A modal session run step by step (beginModalSession ... endModalSession).
struct ModalSession {
  Window* window = nullptr;
};

class Application {
 public:
  static Application& shared();

  // The driver in charge (none: every modal window closes with its default
  // button and every alert with its first button).
  void setModalDriver(ModalDriver* driver) { driver_ = driver; }
  ModalDriver* modalDriver() const { return driver_; }

  // Runs the window modally; answers the stop code.
  long runModalForWindow(Window& window);
  // Main thread: ends the innermost modal run or session.
  void stopModal() { stopModalWithCode(kModalResponseStop); }
  void stopModalWithCode(long code);
  void abortModal() { stopModalWithCode(kModalResponseAbort); }
  bool isModal(const Window& window) const;
  Window* modalWindow() const;

  std::unique_ptr<ModalSession> beginModalSession(Window& window);
  // One step: drains the main run loop briefly (waiting a little for a
  // post), lets the driver act; kModalResponseContinue while the session
  // goes on, else its stop code.
  long runModalSession(ModalSession& session);
  void endModalSession(std::unique_ptr<ModalSession> session);

  // A sheet on a window: runs like a modal window, and the end callback
  // gets the code before beginSheet returns.
  void beginSheet(Window& sheet, Window* parent, const std::function<void(long)>& didEnd);
  // A waiting window: shown at once, ended by endSheet.
  void beginWaitingSheet(Window& sheet, Window* parent);
  void endSheet(Window& sheet, long code = kModalResponseStop);
  const std::vector<Window*>& waitingSheets() const { return waiting_; }

  // Used by Alert.
  long showAlert(Alert& alert);

 private:
  struct ModalState {
    Window* window;
    bool stopped;
    long code;
  };
  void closeUndriven(Window& window);
  ModalDriver* driver_ = nullptr;
  std::vector<ModalState> modal_;
  std::vector<Window*> waiting_;
};

enum class AlertStyle { Warning, Informational, Critical };

class Alert : public Object {
 public:
  Alert();
  std::string messageText;
  std::string informativeText;
  AlertStyle alertStyle = AlertStyle::Warning;
  std::string icon;
  const std::vector<std::string>& buttons() const { return buttons_; }
  void addButtonWithTitle(const std::string& title) { buttons_.push_back(title); }
  // With no buttons added, one "OK" button. Answers 1000 + the index of the
  // pressed button.
  long runModal();
  // As a sheet: the handler gets the answer before this returns.
  void beginSheetModalForWindow(Window* window, const std::function<void(long)>& handler);

 private:
  std::vector<std::string> buttons_;
};

}  // namespace widgets
}  // namespace platform
