// Widget state: check-box states, pop-up items with represented objects and
// enabled flags (also through an array controller), matrices, sliders,
// tables with a delegate that refuses rows, outlines, the class table and
// outlets that are unset.
#include <gtest/gtest.h>

#include "widgets/Button.h"
#include "widgets/NotificationCenter.h"
#include "widgets/Outlet.h"
#include "widgets/PopUpButton.h"
#include "widgets/TableView.h"
#include "widgets/TextField.h"

namespace platform {
namespace widgets {
namespace {

using values::Value;

// Target for the control tests: "hit:" counts the call and keeps the sender, so a test can check
// both that an action was sent and who sent it. The handler captures this, so it counts on the
// object it was built in.
class Counter : public Object {
 public:
  Counter() {
    registerAction("hit:", [this](Object* sender) {
      ++hits;
      last = sender;
    });
  }
  int hits = 0;
  Object* last = nullptr;
};

TEST(Button, CheckBoxStatesCycleAsTheUserClicks) {
  // With the mixed state allowed, clicks run 1, 0, -1 and back to 1; without it they alternate
  // between 0 and 1.
  struct Case {
    bool mixed;
    int start;
    int next;
  } cases[] = {{false, 0, 1}, {false, 1, 0}, {true, 1, 0}, {true, 0, -1}, {true, -1, 1}};
  for (const auto& c : cases) {
    // Target and box are new for each case, so hits must be exactly 1 and no state carries over
    // from the case before.
    Counter target;
    Button box;
    box.setButtonType(ButtonType::Switch);
    box.setAllowsMixedState(c.mixed);
    box.setState(c.start);
    box.setTarget(&target);
    box.setAction("hit:");
    box.performClick();
    EXPECT_EQ(box.state(), c.next) << c.mixed << " " << c.start;
    EXPECT_EQ(target.hits, 1);
    EXPECT_EQ(target.last, &box);
  }
  Button plain;
  plain.setState(kMixedState);
  EXPECT_EQ(plain.state(), kOnState);  // no mixed state allowed
  plain.setState(7);
  EXPECT_EQ(plain.state(), 7);  // kept for the panes' own check
}

TEST(PopUpButton, ItemsCarryObjectsTagsAndEnabledFlags) {
  Counter target;
  PopUpButton popUp;
  popUp.setTarget(&target);
  popUp.setAction("hit:");
  for (const char* key : {"Normal", "Secure", "Store"}) {
    MenuItem* item = popUp.addItemWithTitle(std::string("T-") + key);
    item->representedObject = Value::makeString(key);
  }
  popUp.itemAtIndex(1)->enabled = false;
  // Nothing was selected by hand: the first item added becomes the selection.
  EXPECT_EQ(popUp.indexOfSelectedItem(), 0);
  // With automatic enabling on, the item's flag does not count.
  EXPECT_TRUE(popUp.isItemEffectivelyEnabled(1));
  popUp.setAutoenablesItems(false);
  EXPECT_FALSE(popUp.isItemEffectivelyEnabled(1));
  // The user can pick neither the disabled item 1 nor index 3, which is past the last item.
  // Neither attempt sends the action, so hits is still 0 below.
  EXPECT_FALSE(popUp.userSelect(1));
  EXPECT_FALSE(popUp.userSelect(3));
  EXPECT_EQ(target.hits, 0);
  EXPECT_TRUE(popUp.userSelect(2));
  EXPECT_EQ(target.hits, 1);
  EXPECT_EQ(popUp.titleOfSelectedItem(), "T-Store");
  // The search compares by value, not by pointer: a newly made "Secure" finds item 1, while
  // "secure" differs in case and gives -1.
  EXPECT_EQ(popUp.indexOfItemWithRepresentedObject(*Value::makeString("Secure")), 1);
  EXPECT_EQ(popUp.indexOfItemWithRepresentedObject(*Value::makeString("secure")), -1);
  // The program may select a disabled item.
  popUp.selectItemAtIndex(1);
  EXPECT_EQ(popUp.selectedItem()->representedObject->text(), "Secure");
  // The selection belongs to the item, not to the index: "T-Secure" moves from 1 to 0 and stays
  // selected.
  popUp.removeItemAtIndex(0);
  EXPECT_EQ(popUp.indexOfSelectedItem(), 0);
  // An index outside the list clears the selection instead of keeping the old one.
  popUp.selectItemAtIndex(9);
  EXPECT_EQ(popUp.indexOfSelectedItem(), -1);
  // A title added twice replaces the first item, as the platform does.
  popUp.addItemWithTitle("T-Store");
  // "T-Secure" and "T-Store" were left, so adding "T-Store" again must end with two items, not
  // three.
  EXPECT_EQ(popUp.numberOfItems(), 2u);
}

TEST(PopUpButton, FollowsItsArrayController) {
  PopUpButton popUp;
  auto controller = std::make_unique<ArrayController>();
  // The binding is made while the controller is still empty, so the items below can appear only if
  // the pop-up follows later additions. The entry's "value" becomes the title and its "key" the
  // represented object.
  popUp.bindContent(controller.get(), "value", "key");
  for (auto kv : {std::make_pair("Plain", "Plain paper"), std::make_pair("Card", "Card stock")}) {
    auto entry = Value::makeDictionary();
    entry->set("key", Value::makeString(kv.first));
    entry->set("value", Value::makeString(kv.second));
    controller->addObject(entry);
  }
  // An assertion that ends the test, because the next line dereferences item 1.
  ASSERT_EQ(popUp.itemTitles(), (std::vector<std::string>{"Plain paper", "Card stock"}));
  EXPECT_EQ(popUp.itemAtIndex(1)->representedObject->text(), "Card");
  controller->removeAllObjects();
  EXPECT_EQ(popUp.numberOfItems(), 0u);
  controller.reset();  // the pop-up forgets a controller that goes
  EXPECT_EQ(popUp.numberOfItems(), 0u);
}

TEST(Matrix, SelectsOneCellAtATime) {
  Matrix m;
  std::vector<std::shared_ptr<ButtonCell>> cells;
  for (int i = 0; i < 3; ++i) {
    cells.push_back(std::make_shared<ButtonCell>());
    cells.back()->tag = 10 + i;
  }
  // Switched on before the matrix gets the cells: setCells has to take its selection from the
  // cells' own states. In 3 rows of 1 column, cell 1 is row 1, column 0.
  cells[1]->state = kOnState;
  m.setCells(3, 1, cells);
  EXPECT_EQ(m.selectedRow(), 1);
  EXPECT_EQ(m.selectedColumn(), 0);
  // The tags are 10, 11 and 12, so 12 is the third cell. Selecting it must also switch off cell 1,
  // which was on.
  EXPECT_TRUE(m.selectCellWithTag(12));
  EXPECT_EQ(m.cellAtIndex(1)->state, kOffState);
  EXPECT_EQ(m.selectedCell(), cells[2].get());
  // Column 1 and row 3 both lie just outside the 3 by 1 matrix: selecting there is refused, and
  // asking for the cell gives null.
  EXPECT_FALSE(m.selectCellAt(0, 1));
  EXPECT_EQ(m.cellAt(3, 0), nullptr);
}

TEST(Slider, KeepsToItsRangeAndTickMarks) {
  Slider s;
  s.setMinValue(0);
  s.setMaxValue(4);
  // Five marks from 0 to 4 stand 1 apart, so 2.6 goes to the nearest mark, 3. Values beyond either
  // end, 99 and -1, stop at 4 and 0.
  s.setNumberOfTickMarks(5);
  s.setAllowsTickMarkValuesOnly(true);
  s.setDoubleValue(2.6);
  EXPECT_DOUBLE_EQ(s.doubleValue(), 3);
  s.setDoubleValue(99);
  EXPECT_DOUBLE_EQ(s.doubleValue(), 4);
  s.setDoubleValue(-1);
  EXPECT_DOUBLE_EQ(s.doubleValue(), 0);
}

TEST(Slider, HoldsTheStateAPaneSetsForItsLevels) {
  // Five levels: tick-mark values only, one mark a level, 0 to 4; the
  // level's text as its tool tip; greyed title while unavailable.
  Slider s;
  // Here the marks are set before the range, the other way round from the test above; the value
  // must come out right in either order.
  s.setAllowsTickMarkValuesOnly(true);
  s.setNumberOfTickMarks(5);
  s.setMinValue(0);
  s.setMaxValue(4);
  s.setIntValue(3);
  s.setToolTip("Darker");
  s.setEnabled(false);
  s.setTitleColor(Color::DisabledControlText);
  EXPECT_TRUE(s.allowsTickMarkValuesOnly());
  EXPECT_EQ(s.numberOfTickMarks(), 5);
  EXPECT_EQ(s.intValue(), 3);
  EXPECT_EQ(s.stringValue(), "3");
  EXPECT_EQ(s.toolTip(), "Darker");
  EXPECT_FALSE(s.isEnabled());
  EXPECT_TRUE(isGreyed(s.titleColor()));
  EXPECT_TRUE(isGreyed(s.textColor()));
  s.setTitleColor(Color::SelectedControlText);
  EXPECT_FALSE(isGreyed(s.titleColor()));
  // A user's move lands on a mark and sends the action.
  Counter target;
  s.setEnabled(true);
  s.setTarget(&target);
  s.setAction("hit:");
  // The nearest mark to 1.4 is 1. The earlier setter calls had no target, so the single hit comes
  // from this move.
  s.userSet(1.4);
  EXPECT_EQ(s.intValue(), 1);
  EXPECT_EQ(target.hits, 1);
}

// Data source and delegate in one: three rows whose text is the column identifier plus the row
// number, such as "name1". Row 2 exists but may not be selected.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  long numberOfRowsInTableView(TableView&) override { return 3; }
  CellValue objectValueForTableColumn(TableView&, TableColumn* c, long row) override {
    return CellValue{Value::makeString(c->identifier + std::to_string(row)), ""};
  }
  bool shouldSelectRow(TableView&, long row) override { return row != 2; }
  void tableViewSelectionDidChange(TableView&) override { ++changes; }
  int changes = 0;
};

TEST(TableView, AsksItsDelegateBeforeASelectionChanges) {
  Rows rows;
  TableView table;
  table.setDataSource(&rows);
  table.setDelegate(&rows);
  auto col = std::make_shared<TableColumn>();
  col->identifier = "name";
  table.addTableColumn(col);
  EXPECT_EQ(table.cellValue(col.get(), 1).value->text(), "name1");
  EXPECT_TRUE(table.userSelectRow(1));
  // Row 2 is refused by the delegate and row 3 does not exist. Both leave row 1 selected and
  // report no change, so changes stays at 1.
  EXPECT_FALSE(table.userSelectRow(2));
  EXPECT_FALSE(table.userSelectRow(3));
  EXPECT_EQ(table.selectedRow(), 1);
  EXPECT_EQ(rows.changes, 1);
  // The test's own shared pointer keeps the column alive, so the raw pointer stays valid while the
  // table drops it.
  table.removeTableColumn(col.get());
  EXPECT_EQ(table.tableColumnWithIdentifier("name"), nullptr);
}

// Two roots, the first with one leaf. Items are told apart by pointer, so the source must hand out
// the same objects on each call.
class Tree : public OutlineViewDataSource {
 public:
  Tree() {
    for (int i = 0; i < 2; ++i) roots.push_back(std::make_shared<Object>());
    leaf = std::make_shared<Object>();
  }
  long numberOfChildrenOfItem(OutlineView&, const OutlineItem& item) override {
    // A null item stands for the top level, whose children are the roots.
    if (!item) return 2;
    return item == roots[0] ? 1 : 0;
  }
  OutlineItem child(OutlineView&, long index, const OutlineItem& item) override {
    // Only roots[0] reports a child, so a non-null item here can be answered with the leaf without
    // looking at the index.
    return item ? leaf : roots[static_cast<size_t>(index)];
  }
  bool isItemExpandable(OutlineView&, const OutlineItem& item) override { return item == roots[0]; }
  CellValue objectValueForTableColumn(OutlineView&, TableColumn*,
                                      const OutlineItem& item) override {
    return CellValue{Value::makeString(item == leaf ? "child" : "root"), ""};
  }
  std::vector<OutlineItem> roots;
  OutlineItem leaf;
};

TEST(OutlineView, ShowsChildrenOfExpandedItems) {
  Tree tree;
  OutlineView outline;
  outline.setOutlineDataSource(&tree);
  EXPECT_EQ(outline.numberOfRows(), 2);
  outline.expandItem(tree.roots[0]);
  EXPECT_EQ(outline.numberOfRows(), 3);
  // The rows are now roots[0], leaf, roots[1]: a child comes directly below its parent, one level
  // deeper than the roots at level 0.
  EXPECT_EQ(outline.itemAtRow(1), tree.leaf);
  EXPECT_EQ(outline.levelForRow(1), 1);
  // Tree ignores the column, so null will do here.
  EXPECT_EQ(outline.cellValue(nullptr, 1).value->text(), "child");
  outline.collapseAll();
  EXPECT_EQ(outline.numberOfRows(), 2);
}

TEST(ClassTable, KnowsBasesAcrossABundlesTable) {
  // The bundle's table falls back on the host's: "NSWindow" is accepted as a base although it was
  // never added to the bundle.
  ClassTable bundle(&ClassTable::host());
  EXPECT_TRUE(bundle.add("VDSubWindow_X", "NSWindow", nullptr));
  EXPECT_TRUE(bundle.add("AccountTrackDlg_X", "VDSubWindow_X", maker<Object>()));
  // A name can be added once, and its base must already be known. So bases have to be added before
  // the classes built on them.
  EXPECT_FALSE(bundle.add("AccountTrackDlg_X", "NSObject", nullptr));
  EXPECT_FALSE(bundle.add("Orphan", "NoSuchBase", nullptr));
  ObjectRef dialog = bundle.create("AccountTrackDlg_X");
  ASSERT_TRUE(dialog);
  // The maker is for a plain Object, so these answers come from the chain of names in the tables,
  // not from C++ inheritance.
  EXPECT_TRUE(dialog->isKindOfClass("VDSubWindow_X"));
  EXPECT_TRUE(dialog->isKindOfClass("NSWindow"));
  EXPECT_FALSE(dialog->isKindOfClass("NSView"));
  EXPECT_EQ(dialog->className(), "AccountTrackDlg_X");
  EXPECT_EQ(bundle.create("VDSubWindow_X"), nullptr);  // no maker: abstract
  EXPECT_TRUE(ClassTable::host().create("NSSecureTextField")->isKindOfClass("NSTextField"));
}

TEST(Outlet, AnUnsetOutletActsLikeNil) {
  Outlet<TextField> field;
  // Calls through an unset outlet are harmless: the text written is dropped, and reading gives an
  // empty string.
  field->setStringValue("lost");
  EXPECT_EQ(field->stringValue(), "");
  EXPECT_FALSE(field);
  TextField real;
  field = &real;
  field->setStringValue("kept");
  EXPECT_EQ(real.stringValue(), "kept");
}

TEST(NotificationCenter, CallsObserversOfTheNameAndSender) {
  NotificationCenter center;
  int any = 0, mine = 0;
  // Only the addresses of these two matter; they serve as sender identities.
  int sender = 0, other = 0;
  center.addObserver(&any, "PMPrintDestinationPaperDidChangeNotification", nullptr,
                     [&](const Notification&) { ++any; });
  center.addObserver(&mine, "PMPrintDestinationPaperDidChangeNotification", &sender,
                     [&](const Notification&) {
                       // The observer removes itself while it is being called, so delivery has to
                       // cope with its list changing. The second post from the same sender no
                       // longer reaches it.
                       ++mine;
                       center.removeObserver(&mine);
                     });
  center.post("PMPrintDestinationPaperDidChangeNotification", &other);
  center.post("PMPrintDestinationPaperDidChangeNotification", &sender);
  center.post("PMPrintDestinationPaperDidChangeNotification", &sender);
  center.post("Other", &sender);
  // A null sender matches posts from any sender: one from other and two from sender. The fourth
  // post has a different name and does not count.
  EXPECT_EQ(any, 3);
  EXPECT_EQ(mine, 1);
}

}  // namespace
}  // namespace widgets
}  // namespace platform
