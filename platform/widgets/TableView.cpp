// Table and outline views.
#include "widgets/TableView.h"

#include <algorithm>

namespace platform {
namespace widgets {
namespace {

// Deeper than any outline a pane shows; guards against a data source whose
// items contain themselves.
constexpr int kMaxOutlineDepth = 32;

}  // namespace

TableColumn::TableColumn() {
  setClassInfo(ClassTable::host().find("NSTableColumn"));
}

TableView::TableView() {
  setClassInfo(ClassTable::host().find("NSTableView"));
}

void TableView::addTableColumn(std::shared_ptr<TableColumn> column) {
  if (column) columns_.push_back(std::move(column));
}

void TableView::removeTableColumn(TableColumn* column) {
  columns_.erase(
      std::remove_if(columns_.begin(), columns_.end(),
                     [column](const std::shared_ptr<TableColumn>& c) { return c.get() == column; }),
      columns_.end());
}

// The first column with the identifier wins. The pointer stays owned by columns_, so it is good
// only while the column is held there or elsewhere.
TableColumn* TableView::tableColumnWithIdentifier(const std::string& identifier) const {
  for (auto& c : columns_) {
    if (c->identifier == identifier) return c.get();
  }
  return nullptr;
}

long TableView::numberOfRows() {
  if (!dataSource_) return 0;
  long n = dataSource_->numberOfRowsInTableView(*this);
  // A negative answer counts as an empty table, so the callers' range checks refuse row 0 too.
  return n < 0 ? 0 : n;
}

CellValue TableView::cellValue(TableColumn* column, long row) {
  if (!dataSource_ || row < 0 || row >= numberOfRows()) return CellValue{};
  if (delegate_) delegate_->willDisplayCell(*this, column, row);
  return dataSource_->objectValueForTableColumn(*this, column, row);
}

// Rows are not cached here, so the selection is the one thing to bring up to date: with 4 rows
// left, a selected row 4 is cleared and row 3 stays.
void TableView::reloadData() {
  if (selected_ >= numberOfRows()) selected_ = -1;
}

void TableView::selectRow(long row) {
  selected_ = (row < 0 || row >= numberOfRows()) ? -1 : row;
}

bool TableView::userSelectRow(long row) {
  if (row < 0 || row >= numberOfRows()) return false;
  // A click on the selected row succeeds without asking the delegate, telling it or sending the
  // action; a double click there still goes on to its double action.
  if (row == selected_) return true;
  if (delegate_ && (!delegate_->selectionShouldChangeInTableView(*this) ||
                    !delegate_->shouldSelectRow(*this, row))) {
    return false;
  }
  // Stored before the delegate and the target are called, so both read the new row from
  // selectedRow().
  selected_ = row;
  if (delegate_) delegate_->tableViewSelectionDidChange(*this);
  sendAction();
  return true;
}

bool TableView::userDoubleClickRow(long row) {
  if (!userSelectRow(row)) return false;
  if (!doubleAction_.empty() && target()) target()->performAction(doubleAction_, this);
  return true;
}

OutlineView::OutlineView() {
  setClassInfo(ClassTable::host().find("NSOutlineView"));
}

// Lists the tree depth first, each item directly before its open children. With A expanded over
// A1, followed by B, the rows are A at level 0, A1 at level 1, B at level 0.
void OutlineView::addChildren(const OutlineItem& parent, long level, int depth) {
  // depth starts at 0 with level, so items down to level 32 get rows and the call for level 33
  // adds none.
  if (depth > kMaxOutlineDepth) return;
  long n = outlineSource_->numberOfChildrenOfItem(*this, parent);
  for (long i = 0; i < n; ++i) {
    OutlineItem child = outlineSource_->child(*this, i, parent);
    rows_.push_back(Row{child, level});
    // A null child keeps its row but is not descended into. The data source is asked about
    // expandability just for items already marked as expanded.
    if (child && isItemExpanded(child) && outlineSource_->isItemExpandable(*this, child)) {
      addChildren(child, level + 1, depth + 1);
    }
  }
}

void OutlineView::rebuild() {
  rows_.clear();
  if (outlineSource_) addChildren(nullptr, 0, 0);
}

long OutlineView::numberOfRows() {
  // The rows are built anew for each query, so a change in the data source or in expanded_ shows
  // without a reload.
  rebuild();
  return static_cast<long>(rows_.size());
}

CellValue OutlineView::cellValue(TableColumn* column, long row) {
  rebuild();
  if (!outlineSource_ || row < 0 || static_cast<size_t>(row) >= rows_.size()) return CellValue{};
  return outlineSource_->objectValueForTableColumn(*this, column,
                                                   rows_[static_cast<size_t>(row)].item);
}

void OutlineView::reloadData() {
  rebuild();
  // The base method calls the virtual numberOfRows(), so the selection is checked against the
  // visible outline rows.
  TableView::reloadData();
}

OutlineItem OutlineView::itemAtRow(long row) {
  rebuild();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
  return rows_[static_cast<size_t>(row)].item;
}

long OutlineView::rowForItem(const OutlineItem& item) {
  rebuild();
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Compares object addresses, so the data source must hand out the same object for an item each
    // time. An item under a collapsed parent has no row and gives -1.
    if (rows_[i].item == item) return static_cast<long>(i);
  }
  return -1;
}

long OutlineView::levelForRow(long row) {
  rebuild();
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return -1;
  return rows_[static_cast<size_t>(row)].level;
}

void OutlineView::expandItem(const OutlineItem& item, bool children) {
  if (!item || !outlineSource_) return;
  // The check keeps each address in the list once, however often an item is expanded.
  if (!isItemExpanded(item)) expanded_.push_back(item.get());
  if (!children) return;
  long n = outlineSource_->numberOfChildrenOfItem(*this, item);
  for (long i = 0; i < n; ++i) {
    OutlineItem c = outlineSource_->child(*this, i, item);
    if (c && c != item && outlineSource_->isItemExpandable(*this, c)) expandItem(c, false);
  }
}

// Only this item's mark goes. Expanded items below it keep theirs and show open again when it is
// expanded later.
void OutlineView::collapseItem(const OutlineItem& item) {
  expanded_.erase(std::remove(expanded_.begin(), expanded_.end(), item.get()), expanded_.end());
}

bool OutlineView::isItemExpanded(const OutlineItem& item) const {
  return item && std::find(expanded_.begin(), expanded_.end(), item.get()) != expanded_.end();
}

}  // namespace widgets
}  // namespace platform
