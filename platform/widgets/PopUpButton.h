// The pop-up button and its items (title, represented object, tag, enabled
// flag, image), optionally filled from an array controller, and the array
// controller itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "values/Value.h"
#include "widgets/View.h"

namespace platform {
namespace widgets {

class MenuItem : public Object {
 public:
  MenuItem();
  std::string title;
  values::ValueRef representedObject;
  long tag = 0;
  bool enabled = true;
  bool hidden = false;
  std::string image;
};

class PopUpButton;

// A list of dictionaries that pop-ups show: one item per entry, titled by
// the entry's title key, its represented object the entry's object key.
class ArrayController : public Object {
 public:
  ArrayController();
  ~ArrayController() override;
  const std::vector<values::ValueRef>& arrangedObjects() const { return content_; }
  void setContent(std::vector<values::ValueRef> content);
  void addObject(values::ValueRef object);
  void addObjects(const values::Value& array);
  void removeAllObjects();
  void bind(PopUpButton* popUp);
  void unbind(PopUpButton* popUp);

 private:
  void refresh();
  std::vector<values::ValueRef> content_;
  std::vector<PopUpButton*> bound_;
};

class PopUpButton : public Control {
 public:
  PopUpButton();
  ~PopUpButton() override;
  size_t numberOfItems() const { return items_.size(); }
  MenuItem* itemAtIndex(size_t index) const;
  MenuItem* lastItem() const;
  const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
  std::vector<std::string> itemTitles() const;
  MenuItem* addItemWithTitle(const std::string& title);
  void insertItemWithTitle(const std::string& title, size_t index);
  void removeItemAtIndex(size_t index);
  void removeAllItems();

  // -1 when nothing is selected.
  long indexOfSelectedItem() const { return selected_; }
  MenuItem* selectedItem() const;
  std::string titleOfSelectedItem() const;
  // Selection by the program: any item, enabled or not; -1 clears it.
  void selectItemAtIndex(long index);
  bool selectItemWithTitle(const std::string& title);
  long indexOfItemWithTitle(const std::string& title) const;
  long indexOfItemWithRepresentedObject(const values::Value& object) const;
  long indexOfItemWithTag(long tag) const;

  // Whether items are enabled by the platform (then every item counts as
  // enabled) or by their own flags.
  bool autoenablesItems() const { return autoenables_; }
  void setAutoenablesItems(bool on) { autoenables_ = on; }
  // An item's enabled state as the user meets it.
  bool isItemEffectivelyEnabled(size_t index) const;

  // A user's choice: refused (false) for a missing or disabled item;
  // otherwise the item is selected and the action sent.
  bool userSelect(size_t index);

  // Filled from the controller's entries; the controller keeps it current.
  void bindContent(ArrayController* controller, std::string titleKey, std::string objectKey);
  void contentChanged(const std::vector<values::ValueRef>& content);
  void controllerGone() { controller_ = nullptr; }

  std::string stringValue() const override { return titleOfSelectedItem(); }
  long intValue() const override { return selected_; }
  void setIntValue(long index) override { selectItemAtIndex(index); }

 private:
  std::vector<std::shared_ptr<MenuItem>> items_;
  long selected_ = -1;
  bool autoenables_ = true;
  ArrayController* controller_ = nullptr;
  std::string titleKey_ = "value";
  std::string objectKey_ = "key";
};

class Slider : public Control {
 public:
  Slider();
  double minValue() const { return min_; }
  double maxValue() const { return max_; }
  void setMinValue(double v) { min_ = v; }
  void setMaxValue(double v) { max_ = v; }
  double doubleValue() const { return value_; }
  // Kept within minimum and maximum; on a tick mark when asked to be.
  void setDoubleValue(double v);
  long numberOfTickMarks() const { return ticks_; }
  void setNumberOfTickMarks(long n) { ticks_ = n < 0 ? 0 : n; }
  bool allowsTickMarkValuesOnly() const { return ticksOnly_; }
  void setAllowsTickMarkValuesOnly(bool on) { ticksOnly_ = on; }
  double tickMarkValueAtIndex(long index) const;
  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }
  // The title is the slider's one text, so its colour is the control's
  // text colour (greyed while a pane shows the slider unavailable).
  Color titleColor() const { return textColor(); }
  void setTitleColor(Color c) { setTextColor(c); }

  // A user's move to a position, then the action.
  void userSet(double v);

  std::string stringValue() const override;
  long intValue() const override { return static_cast<long>(value_); }
  void setIntValue(long v) override { setDoubleValue(static_cast<double>(v)); }

 private:
  double min_ = 0, max_ = 1, value_ = 0;
  long ticks_ = 0;
  bool ticksOnly_ = false;
  std::string title_;
};

}  // namespace widgets
}  // namespace platform
