// Windows, the application's modal state, sheets and alerts.
#include "widgets/Window.h"

#include <algorithm>
#include <chrono>

#include "widgets/Button.h"
#include "widgets/RunLoop.h"
#include "widgets/TextField.h"

namespace platform {
namespace widgets {
namespace {

// Searches depth first, a view before its subviews, so with several matches the first in that
// order wins. A button with another key does not end the search; its subviews are still looked at.
// Null if nothing matches.
Button* findButton(View* view, const std::string& key) {
  if (!view) return nullptr;
  if (auto* b = dynamic_cast<Button*>(view)) {
    if (b->keyEquivalent() == key) return b;
  }
  for (auto& v : view->subviews()) {
    if (Button* found = findButton(v.get(), key)) return found;
  }
  return nullptr;
}

}  // namespace

Window::Window() {
  setClassInfo(ClassTable::host().find("NSWindow"));
}

void Window::setContentView(std::shared_ptr<View> view) {
  // The old view is detached before the new one is attached, so setting the same view again leaves
  // it attached.
  if (content_) content_->setWindow(nullptr);
  content_ = std::move(view);
  if (content_) content_->setWindow(this);
}

// Answers false, with the focus unchanged, when a text field in an edit session refuses to end it.
// A null control takes the focus away under the same condition.
bool Window::makeFirstResponder(Control* control) {
  if (firstResponder_ == control) return true;
  if (auto* field = dynamic_cast<TextField*>(firstResponder_)) {
    if (field->isEditing() && !field->endEditing()) return false;
  }
  firstResponder_ = control;
  return true;
}

Button* Window::defaultButton() const {
  return findButton(content_.get(), "\r");
}

Button* Window::cancelButton() const {
  return findButton(content_.get(), "\x1b");
}

Application& Application::shared() {
  static Application app;
  return app;
}

// Finishes a modal state that the driver left open: first by pressing the default button, if it is
// enabled and visible, then by aborting.
void Application::closeUndriven(Window& window) {
  if (!isModal(window)) return;
  if (Button* b = window.defaultButton()) {
    if (b->isEnabled() && !b->isHiddenOrHasHiddenAncestor()) b->performClick();
  }
  // Asked again because the button's action may have stopped the modal state; its code must then
  // stand.
  if (isModal(window)) {
    for (auto& s : modal_) {
      if (s.window == &window && !s.stopped) s.stopped = true, s.code = kModalResponseAbort;
    }
  }
}

long Application::runModalForWindow(Window& window) {
  modal_.push_back(ModalState{&window, false, kModalResponseStop});
  window.makeKeyAndOrderFront();
  if (driver_) driver_->runModal(window);
  closeUndriven(window);
  long code = kModalResponseAbort;
  // The entry is looked up again, from the innermost outwards: nested runs may have grown modal_
  // and moved its elements, so no reference is kept across the driver call.
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    if (it->window == &window) {
      code = it->code;
      // erase needs a forward iterator; it.base() alone would point one element past the match.
      modal_.erase(std::next(it).base());
      break;
    }
  }
  window.orderOut();
  return code;
}

void Application::stopModalWithCode(long code) {
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    // Stopped entries stay listed until their own run or session removes them, so they are passed
    // over. With A and then B modal, one stop ends B and a second ends A.
    if (!it->stopped) {
      it->stopped = true;
      it->code = code;
      return;
    }
  }
}

bool Application::isModal(const Window& window) const {
  for (const auto& s : modal_) {
    if (s.window == &window && !s.stopped) return true;
  }
  return false;
}

Window* Application::modalWindow() const {
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    if (!it->stopped) return it->window;
  }
  return nullptr;
}

// The entry stays in modal_ until endModalSession. The session holds a bare pointer, so the window
// must outlive it.
std::unique_ptr<ModalSession> Application::beginModalSession(Window& window) {
  modal_.push_back(ModalState{&window, false, kModalResponseStop});
  window.makeKeyAndOrderFront();
  auto session = std::make_unique<ModalSession>();
  session->window = &window;
  return session;
}

long Application::runModalSession(ModalSession& session) {
  RunLoop::main().runOnce(std::chrono::milliseconds(20));
  // Checked after the run loop, since work done there may already have stopped the session; the
  // driver then gets no further step.
  if (session.window && driver_ && isModal(*session.window)) {
    driver_->modalSessionStep(*session.window);
  }
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    if (it->window == session.window) return it->stopped ? it->code : kModalResponseContinue;
  }
  return kModalResponseAbort;
}

void Application::endModalSession(std::unique_ptr<ModalSession> session) {
  if (!session) return;
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    if (it->window == session->window) {
      modal_.erase(std::next(it).base());
      break;
    }
  }
}

void Application::beginSheet(Window& sheet, Window*, const std::function<void(long)>& didEnd) {
  long code = runModalForWindow(sheet);
  if (didEnd) didEnd(code);
}

// Adds no modal entry: the caller begins its own modal session if it wants to step through the
// wait.
void Application::beginWaitingSheet(Window& sheet, Window*) {
  sheet.makeKeyAndOrderFront();
  waiting_.push_back(&sheet);
  if (driver_) driver_->waitingWindowBegan(sheet);
}

void Application::endSheet(Window& sheet, long) {
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &sheet), waiting_.end());
  sheet.orderOut();
}

long Application::showAlert(Alert& alert) {
  long count = static_cast<long>(alert.buttons().size());
  long index = driver_ ? driver_->alertShown(alert) : 0;
  // A driver's answer outside the list counts as the first button. With three buttons, 1 gives
  // 1001 and 5 gives 1000.
  if (index < 0 || index >= count) index = 0;
  return kAlertFirstButtonReturn + index;
}

Alert::Alert() {
  setClassInfo(ClassTable::host().find("NSAlert"));
}

long Alert::runModal() {
  // The added "OK" stays in the list, so a later run of the same alert finds one button.
  if (buttons_.empty()) buttons_.push_back("OK");
  return Application::shared().showAlert(*this);
}

void Alert::beginSheetModalForWindow(Window*, const std::function<void(long)>& handler) {
  long code = runModal();
  if (handler) handler(code);
}

}  // namespace widgets
}  // namespace platform
