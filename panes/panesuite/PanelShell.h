// What a panel whose controls are not built yet answers the dialog: a view
// of its own with nothing in it, and a summary without lines.
#pragma once
#include <memory>

#include "values/Value.h"
#include "widgets/View.h"

namespace panesuite {

class PanelShell {
 public:
  platform::widgets::View* view();
  platform::values::ValueRef summary() const;

 private:
  std::shared_ptr<platform::widgets::View> view_;
};

}  // namespace panesuite
