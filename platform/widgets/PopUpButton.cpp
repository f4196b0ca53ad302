// Pop-up buttons, their items, array controllers and sliders.
#include "widgets/PopUpButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {
namespace widgets {

// Implements menu items, the array controllers that feed them to pop-ups, and sliders. A
// controller and its bound pop-ups hold plain pointers to each other, and whichever is destroyed
// first detaches itself from the other. A content change makes the controller call contentChanged
// on its bound pop-ups, which rebuild their items. The selection is an index, -1 for none, that
// the editing methods adjust as items move.
MenuItem::MenuItem() {
  setClassInfo(ClassTable::host().find("NSMenuItem"));
}

ArrayController::ArrayController() {
  setClassInfo(ClassTable::host().find("NSArrayController"));
}

ArrayController::~ArrayController() {
  // Without this a pop-up that outlives the controller would call unbind on a destroyed object.
  for (PopUpButton* p : bound_) p->controllerGone();
}

void ArrayController::setContent(std::vector<values::ValueRef> content) {
  content_.clear();
  for (auto& v : content) {
    // Null entries are dropped because contentChanged dereferences what it is given.
    if (v) content_.push_back(std::move(v));
  }
  refresh();
}

void ArrayController::addObject(values::ValueRef object) {
  if (!object) return;
  content_.push_back(std::move(object));
  refresh();
}

void ArrayController::addObjects(const values::Value& array) {
  for (const auto& item : array.items()) content_.push_back(item);
  refresh();
}

void ArrayController::removeAllObjects() {
  content_.clear();
  refresh();
}

void ArrayController::bind(PopUpButton* popUp) {
  // A pop-up is listed once, so a refresh rebuilds it once.
  if (popUp && std::find(bound_.begin(), bound_.end(), popUp) == bound_.end()) {
    bound_.push_back(popUp);
  }
}

void ArrayController::unbind(PopUpButton* popUp) {
  bound_.erase(std::remove(bound_.begin(), bound_.end(), popUp), bound_.end());
}

void ArrayController::refresh() {
  for (PopUpButton* p : bound_) p->contentChanged(content_);
}

PopUpButton::PopUpButton() {
  setClassInfo(ClassTable::host().find("NSPopUpButton"));
}

PopUpButton::~PopUpButton() {
  if (controller_) controller_->unbind(this);
}

MenuItem* PopUpButton::itemAtIndex(size_t index) const {
  return index < items_.size() ? items_[index].get() : nullptr;
}

MenuItem* PopUpButton::lastItem() const {
  return items_.empty() ? nullptr : items_.back().get();
}

std::vector<std::string> PopUpButton::itemTitles() const {
  std::vector<std::string> titles;
  for (auto& i : items_) titles.push_back(i->title);
  return titles;
}

MenuItem* PopUpButton::addItemWithTitle(const std::string& title) {
  insertItemWithTitle(title, items_.size());
  return items_.back().get();
}

void PopUpButton::insertItemWithTitle(const std::string& title, size_t index) {
  // The platform keeps titles unique: an item of the same title goes first.
  long old = indexOfItemWithTitle(title);
  if (old >= 0) removeItemAtIndex(static_cast<size_t>(old));
  // Clamped after the removal, which may have shortened the list: adding "A" to {A, B} asks for
  // index 2, but only B is left, so A goes in at 1.
  if (index > items_.size()) index = items_.size();
  auto item = std::make_shared<MenuItem>();
  item->title = title;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
  // The first item put into a pop-up with no selection becomes selected. Otherwise the index
  // follows the selected item: with 1 selected, an insert at 0 makes it 2.
  if (selected_ < 0) {
    selected_ = static_cast<long>(index);
  } else if (static_cast<size_t>(selected_) >= index) {
    ++selected_;
  }
}

void PopUpButton::removeItemAtIndex(size_t index) {
  if (index >= items_.size()) return;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  long i = static_cast<long>(index);
  // Removing the selected item falls back to the first one, or to -1 when the list is now empty.
  // Removing an earlier item shifts the index: with 3 selected, removing 1 leaves 2.
  if (selected_ == i) {
    selected_ = items_.empty() ? -1 : 0;
  } else if (selected_ > i) {
    --selected_;
  }
}

void PopUpButton::removeAllItems() {
  items_.clear();
  selected_ = -1;
}

MenuItem* PopUpButton::selectedItem() const {
  return selected_ < 0 ? nullptr : items_[static_cast<size_t>(selected_)].get();
}

std::string PopUpButton::titleOfSelectedItem() const {
  MenuItem* item = selectedItem();
  return item ? item->title : std::string();
}

void PopUpButton::selectItemAtIndex(long index) {
  // An index out of range clears the selection, so selectedItem can index the list unchecked.
  selected_ = (index < 0 || static_cast<size_t>(index) >= items_.size()) ? -1 : index;
}

bool PopUpButton::selectItemWithTitle(const std::string& title) {
  long i = indexOfItemWithTitle(title);
  if (i < 0) return false;
  selected_ = i;
  return true;
}

long PopUpButton::indexOfItemWithTitle(const std::string& title) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->title == title) return static_cast<long>(i);
  }
  return -1;
}

long PopUpButton::indexOfItemWithRepresentedObject(const values::Value& object) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    // Compared by value through equals, not by pointer; items without an object are passed over.
    if (items_[i]->representedObject && items_[i]->representedObject->equals(object)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

long PopUpButton::indexOfItemWithTag(long tag) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->tag == tag) return static_cast<long>(i);
  }
  return -1;
}

bool PopUpButton::isItemEffectivelyEnabled(size_t index) const {
  if (index >= items_.size()) return false;
  // With autoenabling on, the item's own flag is ignored.
  return autoenables_ || items_[index]->enabled;
}

bool PopUpButton::userSelect(size_t index) {
  // The enabled test comes first because it also rejects an index out of range, before the hidden
  // flag is read.
  if (!isItemEffectivelyEnabled(index) || items_[index]->hidden) return false;
  // Set before the action is sent, so its handler reads the new choice.
  selected_ = static_cast<long>(index);
  sendAction();
  return true;
}

void PopUpButton::bindContent(ArrayController* controller, std::string titleKey,
                              std::string objectKey) {
  // Leaves the old controller first, or its later changes would still overwrite this pop-up's
  // items.
  if (controller_) controller_->unbind(this);
  controller_ = controller;
  titleKey_ = std::move(titleKey);
  objectKey_ = std::move(objectKey);
  if (!controller_) return;
  controller_->bind(this);
  // Fills the pop-up at once instead of waiting for the next change.
  contentChanged(controller_->arrangedObjects());
}

void PopUpButton::contentChanged(const std::vector<values::ValueRef>& content) {
  // The old items are released and the selection returns to the first entry, so item pointers and
  // indexes taken earlier must not be kept across a content change. Titles are not made unique
  // here, and an entry without a string title gets an empty one.
  items_.clear();
  for (const auto& entry : content) {
    auto item = std::make_shared<MenuItem>();
    const values::Value* title = entry->find(titleKey_);
    if (title && title->isString()) item->title = title->text();
    item->representedObject = entry->get(objectKey_);
    items_.push_back(item);
  }
  selected_ = items_.empty() ? -1 : 0;
}

Slider::Slider() {
  setClassInfo(ClassTable::host().find("NSSlider"));
}

double Slider::tickMarkValueAtIndex(long index) const {
  // One tick would divide by zero below, so fewer than two answer the midpoint. With a range of 0
  // to 1 and 5 ticks, index 1 gives 0.25.
  if (ticks_ < 2) return (min_ + max_) / 2;
  return min_ + (max_ - min_) * static_cast<double>(index) / static_cast<double>(ticks_ - 1);
}

void Slider::setDoubleValue(double v) {
  // The comparisons below would otherwise turn NaN into the maximum.
  if (std::isnan(v)) v = min_;
  v = std::max(min_, std::min(max_, v));
  if (ticksOnly_ && ticks_ > 0) {
    long best = 0;
    for (long i = 1; i < ticks_; ++i) {
      // Strictly nearer, so a tie keeps the lower tick: with ticks at 0, 0.5 and 1, 0.7 goes to
      // 0.5 and 0.25 goes to 0.
      if (std::fabs(tickMarkValueAtIndex(i) - v) < std::fabs(tickMarkValueAtIndex(best) - v)) {
        best = i;
      }
    }
    v = tickMarkValueAtIndex(best);
  }
  value_ = v;
}

void Slider::userSet(double v) {
  setDoubleValue(v);
  sendAction();
}

std::string Slider::stringValue() const {
  char buf[64];
  // %g gives six significant digits and no trailing zeros: 0.5 reads "0.5", 1 reads "1".
  std::snprintf(buf, sizeof buf, "%g", value_);
  return buf;
}

}  // namespace widgets
}  // namespace platform
