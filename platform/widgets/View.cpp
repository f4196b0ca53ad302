// Views, controls, buttons and matrices.
#include "widgets/View.h"

#include <algorithm>

#include "widgets/Button.h"
#include "widgets/Window.h"

namespace platform {
namespace widgets {

// Keeps the view tree and the state of controls, buttons and matrices. A parent owns its subviews
// while each child points back with a plain pointer, so addSubview and removeFromSuperview change
// both sides together. Tags are searched downwards, the window and hidden state upwards. A button
// click settles the state and then sends the action. A matrix reduces positions and tags to one
// index, which selectCellAtIndex turns into cell states.
bool isGreyed(Color c) {
  return c == Color::Grey || c == Color::DisabledControlText;
}

const char* colorName(Color c) {
  switch (c) {
    case Color::Black:
      return "black";
    case Color::Grey:
    case Color::DisabledControlText:
      return "grey";
    case Color::SelectedControlText:
      return "selected";
    case Color::Red:
      return "red";
    default:
      return "default";
  }
}

View::View() {
  setClassInfo(ClassTable::host().find("NSView"));
}

bool View::isHiddenOrHasHiddenAncestor() const {
  for (const View* v = this; v; v = v->superview_) {
    if (v->hidden_) return true;
  }
  return false;
}

void View::addSubview(std::shared_ptr<View> view) {
  if (!view || view.get() == this) return;
  // Takes the view out of its old parent first, so it is in one list at a time. Adding it again to
  // the same parent moves it to the end.
  view->removeFromSuperview();
  view->superview_ = this;
  subviews_.push_back(std::move(view));
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  superview_ = nullptr;
  auto& list = parent->subviews_;
  // Keep this view alive until it is out of the list.
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const std::shared_ptr<View>& v) { return v.get() == this; });
  if (it != list.end()) {
    std::shared_ptr<View> keep = *it;
    list.erase(it);
  }
}

View* View::viewWithTag(long tag) {
  // This view comes before its subviews. Tags start at 0, so a search for 0 from an untagged view
  // returns that view itself.
  if (tag_ == tag) return this;
  for (auto& v : subviews_) {
    if (View* found = v->viewWithTag(tag)) return found;
  }
  return nullptr;
}

Window* View::window() const {
  // The nearest view with a window set decides, so setting it on the content view serves the whole
  // tree below.
  for (const View* v = this; v; v = v->superview_) {
    if (v->window_) return v->window_;
  }
  return nullptr;
}

Control::Control() {
  setClassInfo(ClassTable::host().find("NSControl"));
}

bool Control::sendAction() {
  // With both present, the result is the target's own answer.
  if (action_.empty() || !target_) return false;
  return target_->performAction(action_, this);
}

Box::Box() {
  setClassInfo(ClassTable::host().find("NSBox"));
}

ImageView::ImageView() {
  setClassInfo(ClassTable::host().find("NSImageView"));
}

Button::Button() {
  setClassInfo(ClassTable::host().find("NSButton"));
}

void Button::setState(int state) {
  // A mixed state that is not allowed is stored as 1.
  state_ = (state == kMixedState && !allowsMixed_) ? 1 : state;
}

void Button::performClick() {
  if (type_ == ButtonType::Switch) {
    if (state_ == kOnState) {
      state_ = kOffState;
    } else if (state_ == kOffState) {
      // The platform's cycle with mixed state is on, off, mixed, on.
      state_ = allowsMixed_ ? kMixedState : kOnState;
    } else {
      state_ = kOnState;
    }
  } else if (type_ == ButtonType::Radio) {
    // A click on a radio button never turns it off, and other buttons are not touched here.
    state_ = kOnState;
  }
  // Sent after the state change, so the target reads the new state. It is sent even when the click
  // left the state as it was.
  sendAction();
}

ButtonCell::ButtonCell() {
  setClassInfo(ClassTable::host().find("NSButtonCell"));
}

Matrix::Matrix() {
  setClassInfo(ClassTable::host().find("NSMatrix"));
}

void Matrix::setCells(size_t rows, size_t columns, std::vector<std::shared_ptr<ButtonCell>> cells) {
  rows_ = rows;
  columns_ = columns;
  cells_ = std::move(cells);
  // Makes the count fit the grid, which cellAt relies on: 4 cells for a grid of 2 by 3 get two
  // empty places, filled below, and surplus cells are dropped.
  cells_.resize(rows * columns);
  for (auto& c : cells_) {
    if (!c) c = std::make_shared<ButtonCell>();
  }
  // The old index belongs to the replaced cells. The first cell that is on becomes the selection
  // and later ones are turned off; with none on, it stays -1.
  selected_ = -1;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i]->state == kOnState) {
      selectCellAtIndex(static_cast<long>(i));
      break;
    }
  }
}

ButtonCell* Matrix::cellAt(size_t row, size_t column) const {
  if (row >= rows_ || column >= columns_) return nullptr;
  // Cells lie row by row: in 3 columns, row 1 and column 2 is index 5.
  return cells_[row * columns_ + column].get();
}

ButtonCell* Matrix::cellAtIndex(size_t index) const {
  return index < cells_.size() ? cells_[index].get() : nullptr;
}

ButtonCell* Matrix::cellWithTag(long tag) const {
  for (auto& c : cells_) {
    if (c->tag == tag) return c.get();
  }
  return nullptr;
}

ButtonCell* Matrix::selectedCell() const {
  return selected_ < 0 ? nullptr : cells_[static_cast<size_t>(selected_)].get();
}

bool Matrix::selectCellAt(size_t row, size_t column) {
  // Both are checked before they are combined, since column 3 of row 0 in a 3-column grid would
  // otherwise select the first cell of row 1.
  if (row >= rows_ || column >= columns_) return false;
  return selectCellAtIndex(static_cast<long>(row * columns_ + column));
}

bool Matrix::selectCellAtIndex(long index) {
  // A bad index returns before any state changes, so the old selection stays.
  if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return false;
  for (auto& c : cells_) c->state = kOffState;
  cells_[static_cast<size_t>(index)]->state = kOnState;
  selected_ = index;
  return true;
}

bool Matrix::selectCellWithTag(long tag) {
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i]->tag == tag) return selectCellAtIndex(static_cast<long>(i));
  }
  return false;
}

}  // namespace widgets
}  // namespace platform
