// A colour plug-in's modal dialog (kind 2): its window from its interface
// file, shown with willShow:UseDontShow: and closed by the dialog with
// SpCloseWindow:. Its values go to the print settings when it closes with
// OK (and to the user presets list when CMIsSavePreference says so); a
// Cancel puts the controls back as they were when it was shown, then as the
// print settings hold them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "VDPaneObject.h"

namespace panekit {

// willShow's answers.
constexpr int kSubWindowNotShown = 0;
constexpr int kSubWindowOK = 1;
constexpr int kSubWindowCancel = 2;

class VDSubWindow : public VDPaneObject {
 public:
  VDSubWindow();

  // Shows the dialog modally (owner: the dialog it is shown from, or none).
  // 0 when it was not shown: UseDontShow and the do-not-show box that
  // CMSetSaveControlID names is on (or the dialog has no window); 1 after
  // OK, 2 after Cancel.
  int willShow(platform::widgets::Object* owner, bool UseDontShow);
  // Ends the modal run: YES saves the dialog into the print settings (and
  // into the user presets list when CMIsSavePreference says so), NO reloads
  // it.
  void SpCloseWindow(bool ok);

  // Hooks of dialogs.
  // The ids of the save-settings and do-not-show check boxes (0: none).
  virtual void CMSetSaveControlID(int* /*SaveControlID*/, int* /*DontShowControlID*/) {}
  virtual bool CMSubWindowIsAdminDlg() { return false; }
  virtual std::optional<std::string> CMWindowTitle() { return std::nullopt; }
  // The save-settings box's state (NO without one).
  bool CMIsSavePreference(bool* save) override;
  // The default and cancel buttons close the dialog (YES, NO).
  void CMActEvent(platform::widgets::Object* control, int ControlID, bool* outDoUpdate) override;

  platform::widgets::Window* pkWindow() const { return mmWindow.get(); }
  std::string title() const;
  void setTitle(const std::string& title);
  bool pkIsShown() const { return shown_; }

  platform::widgets::Outlet<platform::widgets::Window> mmWindow;  // the interface file's "window"

 private:
  // What the controls were when the dialog was shown.
  struct ShownState {
    panelib::PDEControlData* row;
    int index;
    std::string text;
  };
  bool dontShowIsOn();
  void takeShownState();
  void restoreShownState();
  // With the save box off, a preset kept earlier no longer counts.
  void forgetPreset();

  bool shown_ = false;
  std::vector<ShownState> shownState_;
};

}  // namespace panekit
