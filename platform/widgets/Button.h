// Buttons and the matrix of button cells: push buttons, check boxes with
// mixed state, radio buttons, and a matrix of cells one of which is chosen.
#pragma once
#include <string>
#include <vector>

#include "widgets/View.h"

namespace platform {
namespace widgets {

enum class ButtonType { Push, Switch, Radio };

// Check-box states.
constexpr int kMixedState = -1;
constexpr int kOffState = 0;
constexpr int kOnState = 1;

class Button : public Control {
 public:
  Button();
  ButtonType buttonType() const { return type_; }
  void setButtonType(ButtonType type) { type_ = type; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  int state() const { return state_; }
  // A state other than -1, 0 and 1 is kept as given (the panes test for it);
  // -1 only when mixed state is allowed, otherwise it counts as on.
  void setState(int state);
  bool allowsMixedState() const { return allowsMixed_; }
  void setAllowsMixedState(bool allowed) { allowsMixed_ = allowed; }
  const std::string& image() const { return image_; }
  void setImage(std::string name) { image_ = std::move(name); }
  // "\r" marks the default button of a window, "\x1b" its cancel button.
  const std::string& keyEquivalent() const { return key_; }
  void setKeyEquivalent(std::string key) { key_ = std::move(key); }

  // A user's click: a check box takes its next state (off, on; with mixed
  // state on, off, mixed, on), a radio button turns on; then the action.
  void performClick();

  std::string stringValue() const override { return std::to_string(state_); }
  long intValue() const override { return state_; }
  void setIntValue(long v) override { setState(static_cast<int>(v)); }

 private:
  ButtonType type_ = ButtonType::Push;
  std::string title_;
  int state_ = kOffState;
  bool allowsMixed_ = false;
  std::string image_;
  std::string key_;
};

// One cell of a matrix; an object of its own, so an interface file can make
// it an outlet.
class ButtonCell : public Object {
 public:
  ButtonCell();
  std::string title;
  long tag = 0;
  bool enabled = true;
  int state = kOffState;
  values::ValueRef representedObject;
};

class Matrix : public Control {
 public:
  Matrix();
  // Cells row by row; rows and columns fixed when the cells are set.
  void setCells(size_t rows, size_t columns, std::vector<std::shared_ptr<ButtonCell>> cells);
  size_t numberOfRows() const { return rows_; }
  size_t numberOfColumns() const { return columns_; }
  size_t cellCount() const { return cells_.size(); }
  ButtonCell* cellAt(size_t row, size_t column) const;
  ButtonCell* cellAtIndex(size_t index) const;
  ButtonCell* cellWithTag(long tag) const;
  // -1 when no cell is selected.
  long selectedRow() const { return selected_ < 0 ? -1 : selected_ / static_cast<long>(columns_); }
  long selectedColumn() const {
    return selected_ < 0 ? -1 : selected_ % static_cast<long>(columns_);
  }
  long selectedIndex() const { return selected_; }
  ButtonCell* selectedCell() const;
  // Selection as the program sets it: false outside the matrix.
  bool selectCellAt(size_t row, size_t column);
  bool selectCellAtIndex(long index);
  bool selectCellWithTag(long tag);

  long intValue() const override { return selected_; }
  void setIntValue(long index) override { selectCellAtIndex(index); }

 private:
  size_t rows_ = 0, columns_ = 0;
  std::vector<std::shared_ptr<ButtonCell>> cells_;
  long selected_ = -1;
};

}  // namespace widgets
}  // namespace platform
