// Tab views and their items. Every tab's view stays in the tree, so the
// controls of every tab can be reached; the selection is state.
#include "widgets/TabView.h"

namespace platform {
namespace widgets {

TabViewItem::TabViewItem() {
  setClassInfo(ClassTable::host().find("NSTabViewItem"));
}

TabView::TabView() {
  setClassInfo(ClassTable::host().find("NSTabView"));
}

void TabView::addTabViewItem(std::shared_ptr<TabViewItem> item) {
  if (!item) return;
  if (item->view) addSubview(item->view);
  items_.push_back(std::move(item));
  if (selected_ < 0) selected_ = 0;
}

TabViewItem* TabView::tabViewItemAtIndex(size_t index) const {
  return index < items_.size() ? items_[index].get() : nullptr;
}

long TabView::indexOfTabViewItemWithIdentifier(const std::string& identifier) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->identifier == identifier) return static_cast<long>(i);
  }
  return -1;
}

void TabView::selectTabViewItemAtIndex(long index) {
  if (index >= 0 && static_cast<size_t>(index) < items_.size()) selected_ = index;
}

}  // namespace widgets
}  // namespace platform
