// Views and controls, headless: a control is its state. Views have a frame,
// hidden state, tag, tool tip and subviews; controls add the enabled state,
// an action sent to a target, a text colour and a font size.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "values/Value.h"
#include "widgets/Geometry.h"
#include "widgets/Object.h"

namespace platform {
namespace widgets {

class Window;

// Text colours the panes set; "greyed" ones show a disabled label.
enum class Color { ControlText, Black, Grey, DisabledControlText, SelectedControlText, Red };
bool isGreyed(Color c);
const char* colorName(Color c);

class View : public Object {
 public:
  View();
  const Rect& frame() const { return frame_; }
  void setFrame(const Rect& frame) { frame_ = frame; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  // Hidden itself or inside a hidden view.
  bool isHiddenOrHasHiddenAncestor() const;
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string text) { toolTip_ = std::move(text); }

  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  void addSubview(std::shared_ptr<View> view);
  void removeFromSuperview();
  View* superview() const { return superview_; }
  // The first view of this tree with the tag (this one included).
  View* viewWithTag(long tag);
  // The window whose content this view is in, if any.
  Window* window() const;
  void setWindow(Window* window) { window_ = window; }

 private:
  Rect frame_;
  bool hidden_ = false;
  long tag_ = 0;
  std::string toolTip_;
  std::vector<std::shared_ptr<View>> subviews_;
  View* superview_ = nullptr;
  Window* window_ = nullptr;
};

class Control : public View {
 public:
  Control();
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // The action: a selector sent to the target (the interface file's owner
  // unless it names another object).
  void setTarget(Object* target) { target_ = target; }
  Object* target() const { return target_; }
  void setAction(std::string selector) { action_ = std::move(selector); }
  const std::string& action() const { return action_; }
  // Sends the action to the target; false when there is none to send.
  bool sendAction();

  Color textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = c; }
  double fontSize() const { return fontSize_; }
  void setFontSize(double size) { fontSize_ = size; }

  // The control's value as the platform's generic accessors give it.
  virtual std::string stringValue() const { return std::string(); }
  virtual void setStringValue(const std::string&) {}
  virtual long intValue() const { return 0; }
  virtual void setIntValue(long) {}

 private:
  bool enabled_ = true;
  Object* target_ = nullptr;
  std::string action_;
  Color textColor_ = Color::ControlText;
  double fontSize_ = 13.0;
};

// A box, separator or plain grouping view: a view with a title.
class Box : public View {
 public:
  Box();
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

 private:
  std::string title_;
};

class ImageView : public Control {
 public:
  ImageView();
  // Images are named resources; no pixels are held.
  const std::string& image() const { return image_; }
  void setImage(std::string name) { image_ = std::move(name); }
  std::string stringValue() const override { return image_; }

 private:
  std::string image_;
};

}  // namespace widgets
}  // namespace platform
