// A tab view: tab items with identifier, label and view; one is selected.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "widgets/View.h"

namespace platform {
namespace widgets {

// Holds tab items in the order they were added and the index of the selected one. The first item
// added becomes selected; after that the selection moves by index, directly or through the
// control's integer value.
class TabViewItem : public Object {
 public:
  TabViewItem();
  std::string identifier;
  std::string label;
  std::shared_ptr<View> view;
};

class TabView : public Control {
 public:
  TabView();
  void addTabViewItem(std::shared_ptr<TabViewItem> item);
  size_t numberOfTabViewItems() const { return items_.size(); }
  TabViewItem* tabViewItemAtIndex(size_t index) const;
  long indexOfTabViewItemWithIdentifier(const std::string& identifier) const;
  long indexOfSelectedTabViewItem() const { return selected_; }
  void selectTabViewItemAtIndex(long index);
  long intValue() const override { return selected_; }
  void setIntValue(long index) override { selectTabViewItemAtIndex(index); }

 private:
  std::vector<std::shared_ptr<TabViewItem>> items_;
  // -1 until an item is added; an index outside items_ is ignored, so the old selection stays.
  long selected_ = -1;
};

}  // namespace widgets
}  // namespace platform
