// The records of the UI-constraint engine that a pane's core context holds:
// the PPD's constraints as the record gives them, and the list of the
// constraints each pane selected.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace panelib {

// Field width of the constraint parts (40 characters and the zero).
constexpr size_t kConstraintFieldSize = 41;

struct PPDConstraint {
  char option1[kConstraintFieldSize] = {};
  char choice1[kConstraintFieldSize] = {};
  char option2[kConstraintFieldSize] = {};
  char choice2[kConstraintFieldSize] = {};  // empty: the whole of option2
};

// One pane's selection.
struct ConstraintListNode {
  ConstraintListNode* previous = nullptr;
  std::unique_ptr<ConstraintListNode> next;
  std::vector<PPDConstraint> constraints;
};

struct _UIConstraintsList {
  int32_t iNumOfUIConstraints = 0;
  std::vector<PPDConstraint> ppdConstT;
  int32_t iNumOfLocalAlloc = 0;
  std::unique_ptr<ConstraintListNode> pTopOfLocalCtrl;
};

}  // namespace panelib
