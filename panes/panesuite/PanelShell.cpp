// The empty panel.
#include "PanelShell.h"

#include "PDEController.h"

namespace panesuite {

// Makes the view on the first call and returns that same object on every later one.
platform::widgets::View* PanelShell::view() {
  if (!view_) view_ = std::make_shared<platform::widgets::View>();
  return view_.get();
}

platform::values::ValueRef PanelShell::summary() const {
  return SummaryInfo().dictionary();
}

}  // namespace panesuite
