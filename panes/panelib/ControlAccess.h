// The library's reach into the widgets: a control of the class a kind
// stands for, or null (a missing outlet, or a control of another class), so
// a call on it can do nothing as a message to nil would.
#pragma once
#include <cstddef>

#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"
#include "widgets/View.h"

namespace panelib {

template <class T>
T* controlAs(platform::widgets::View* view) {
  return dynamic_cast<T*>(view);
}
template <class T>
const T* controlAs(const platform::widgets::View* view) {
  return dynamic_cast<const T*>(view);
}

// A matrix of one row or one column: its cell count; 0 for a grid.
inline size_t matrixLineCount(const platform::widgets::Matrix* matrix) {
  if (!matrix) return 0;
  if (matrix->numberOfRows() == 1) return matrix->numberOfColumns();
  if (matrix->numberOfColumns() == 1) return matrix->numberOfRows();
  return 0;
}

}  // namespace panelib
