// Table and outline views with their columns, data source and delegate, as
// the platform calls them: the data source gives the rows and cell values,
// the delegate is asked before the selection changes and told after.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "values/Value.h"
#include "widgets/View.h"

namespace platform {
namespace widgets {

class TableView;

class TableColumn : public Object {
 public:
  TableColumn();
  std::string identifier;
  std::string headerTitle;
  double width = 100;
};

// A cell's value: a value (usually a string), an image, or both (an image
// cell with text).
struct CellValue {
  values::ValueRef value;
  std::string image;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual long numberOfRowsInTableView(TableView& table) = 0;
  virtual CellValue objectValueForTableColumn(TableView& table, TableColumn* column, long row) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual bool selectionShouldChangeInTableView(TableView&) { return true; }
  virtual bool shouldSelectRow(TableView&, long) { return true; }
  virtual void tableViewSelectionDidChange(TableView&) {}
  virtual void willDisplayCell(TableView&, TableColumn*, long) {}
};

class TableView : public Control {
 public:
  TableView();
  void addTableColumn(std::shared_ptr<TableColumn> column);
  void removeTableColumn(TableColumn* column);
  const std::vector<std::shared_ptr<TableColumn>>& tableColumns() const { return columns_; }
  TableColumn* tableColumnWithIdentifier(const std::string& identifier) const;

  void setDataSource(TableViewDataSource* s) { dataSource_ = s; }
  TableViewDataSource* dataSource() const { return dataSource_; }
  void setDelegate(TableViewDelegate* d) { delegate_ = d; }
  TableViewDelegate* delegate() const { return delegate_; }

  // Rows as the data source answers them now.
  virtual long numberOfRows();
  virtual CellValue cellValue(TableColumn* column, long row);
  // Asks the data source again; a selection past the rows is cleared.
  virtual void reloadData();

  long selectedRow() const { return selected_; }
  // By the program: no delegate question; -1 or a row past the end clears.
  void selectRow(long row);
  void deselectAll() { selectRow(-1); }
  // A user's click on a row: the delegate may refuse (false), otherwise the
  // row is selected and the delegate told.
  bool userSelectRow(long row);
  // A user's double click: selects the row as a click does, then sends the
  // double action to the target; false when the click was refused.
  bool userDoubleClickRow(long row);

  bool allowsMultipleSelection = false;
  bool allowsEmptySelection = true;
  bool allowsColumnSelection = false;
  void setDoubleAction(std::string selector) { doubleAction_ = std::move(selector); }
  const std::string& doubleAction() const { return doubleAction_; }

  long intValue() const override { return selected_; }

 private:
  std::vector<std::shared_ptr<TableColumn>> columns_;
  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  long selected_ = -1;
  std::string doubleAction_;
};

class OutlineView;

// Outline items are the data source's own objects.
using OutlineItem = std::shared_ptr<Object>;

class OutlineViewDataSource {
 public:
  virtual ~OutlineViewDataSource() = default;
  // item null: the root.
  virtual long numberOfChildrenOfItem(OutlineView& outline, const OutlineItem& item) = 0;
  virtual OutlineItem child(OutlineView& outline, long index, const OutlineItem& item) = 0;
  virtual bool isItemExpandable(OutlineView& outline, const OutlineItem& item) = 0;
  virtual CellValue objectValueForTableColumn(OutlineView& outline, TableColumn* column,
                                              const OutlineItem& item) = 0;
};

// A table whose rows are the visible items of a tree, expanded or not.
class OutlineView : public TableView {
 public:
  OutlineView();
  void setOutlineDataSource(OutlineViewDataSource* s) { outlineSource_ = s; }
  long numberOfRows() override;
  CellValue cellValue(TableColumn* column, long row) override;
  void reloadData() override;
  OutlineItem itemAtRow(long row);
  long rowForItem(const OutlineItem& item);
  long levelForRow(long row);
  void expandItem(const OutlineItem& item, bool children = false);
  void collapseItem(const OutlineItem& item);
  bool isItemExpanded(const OutlineItem& item) const;
  void collapseAll() { expanded_.clear(); }

 private:
  struct Row {
    OutlineItem item;
    long level;
  };
  void rebuild();
  void addChildren(const OutlineItem& parent, long level, int depth);
  OutlineViewDataSource* outlineSource_ = nullptr;
  std::vector<Row> rows_;
  std::vector<Object*> expanded_;
};

}  // namespace widgets
}  // namespace platform
