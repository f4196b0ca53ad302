// The interface-file loader: outlets set by name, actions connected by
// selector, the bundle's own classes, data sources and contents; and what
// it cannot set, logged by name and left unset.
#include <gtest/gtest.h>

#include "interface/InterfaceLoader.h"
#include "plist/LibplistReader.h"
#include "system/Log.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TableView.h"
#include "widgets/TextField.h"
#include "widgets/Window.h"

namespace platform {
namespace interface {
namespace {

using namespace widgets;

// Loads interface descriptions from in-memory XML and checks what reaches the owner. The owner
// registers its outlets and one action under string names, and the loader matches those names
// against the "Outlet" and "Action" entries of the file. It is also the data source of the table,
// so a row count read through the table shows that the connection was made. The tests cover a file
// that loads without a problem, one whose entries fail in different ways, and a root value that is
// no interface file. Where problems are expected, a log sink collects the lines for comparison.
class Owner : public Object, public TableViewDataSource {
 public:
  Owner() {
    outlet("view", &view);
    outlet("check", &check);
    outlet("mode", &mode);
    outlet("name", &name);
    outlet("window", &window);
    outlet("list", &list);
    outlet("cell0", &cell0);
    // The handler captures this, so the owner has to stay at its address while the action can
    // still be sent.
    registerAction("act:", [this](Object* s) { acted = s; });
  }
  long numberOfRowsInTableView(TableView&) override { return 2; }
  CellValue objectValueForTableColumn(TableView&, TableColumn*, long r) override {
    return CellValue{values::Value::makeString(std::to_string(r)), ""};
  }
  Outlet<View> view;
  Outlet<Button> check;
  Outlet<PopUpButton> mode;
  Outlet<TextField> name;
  Outlet<Window> window;
  Outlet<TableView> list;
  // A matrix cell is set into an outlet of its own, typed as a cell and not as a view.
  Outlet<ButtonCell> cell0;
  // The sender of the last action, not owned; null until a click arrives.
  Object* acted = nullptr;
};

// The body is the XML of the top-level objects; it is wrapped so that a test spells out just the
// entries of "Objects".
values::ValueRef parse(const std::string& body) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Objects</key>"
      "<array>" +
      body + "</array></dict></plist>";
  return plist::LibplistReader().parse(xml);
}

TEST(InterfaceLoader, SetsOutletsActionsAndState) {
  auto file = parse(
      "<dict><key>Class</key><string>NSView</string><key>Outlet</key><string>view</string>"
      "<key>Frame</key><array><real>0</real><real>0</real><real>300</real><real>120</real></array>"
      "<key>Subviews</key><array>"
      " <dict><key>Class</key><string>NSButton</string><key>Outlet</key><string>check</string>"
      "  <key>ButtonType</key><string>switch</string><key>Title</key><string>On</string>"
      "  <key>AllowsMixedState</key><true/><key>State</key><integer>-1</integer>"
      "  <key>Action</key><string>act:</string></dict>"
      " <dict><key>Class</key><string>NSPopUpButton</string><key>Outlet</key><string>mode</string>"
      "  <key>Items</key><array><dict><key>Title</key><string>A</string><key>Object</key>"
      "  <string>a</string></dict><dict><key>Title</key><string>B</string><key>Enabled</key>"
      "  <false/></dict></array></dict>"
      " <dict><key>Class</key><string>NSSecureTextField</string><key>Outlet</key>"
      "  <string>name</string><key>Text</key><string>x</string></dict>"
      " <dict><key>Class</key><string>NSTableView</string><key>Outlet</key><string>list</string>"
      "  <key>DataSource</key><string>Owner</string><key>TableColumns</key><array><dict>"
      "  <key>Identifier</key><string>name</string></dict></array></dict>"
      " <dict><key>Class</key><string>NSMatrix</string><key>Rows</key><integer>2</integer>"
      "  <key>Cells</key><array><dict><key>Title</key><string>r0</string><key>Outlet</key>"
      "  "
      "<string>cell0</string></dict><dict><key>Title</key><string>r1</string></dict></array></dict>"
      "</array></dict>"
      "<dict><key>Class</key><string>NSWindow</string><key>Outlet</key><string>window</string>"
      " <key>Title</key><string>Details</string><key>ContentView</key><dict><key>Class</key>"
      " <string>NSView</string></dict></dict>");
  ASSERT_TRUE(file);
  Owner owner;
  // No bundle is passed: the file uses platform classes and literal titles, with no localized keys
  // or images to look up.
  LoadResult r = loadInterfaceFromValue(nullptr, *file, "Probe", owner);
  EXPECT_TRUE(r.loaded);
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(r.problems.empty()) << r.problems.front();
  ASSERT_TRUE(owner.view && owner.check && owner.mode && owner.name && owner.window);
  EXPECT_DOUBLE_EQ(owner.view->frame().width, 300);
  // The file's State of -1 arrives as the mixed state, with AllowsMixedState set on the same
  // button.
  EXPECT_EQ(owner.check->state(), kMixedState);
  owner.check->performClick();
  // The action passes its sender, so the owner must have received the very button held by its
  // outlet.
  EXPECT_EQ(owner.acted, owner.check.get());
  // The item's "Object" string becomes its represented object, separate from the title "A".
  EXPECT_EQ(owner.mode->itemAtIndex(0)->representedObject->text(), "a");
  EXPECT_FALSE(owner.mode->itemAtIndex(1)->enabled);
  // The outlet is declared for a plain text field; the secure field is accepted there and keeps
  // its own class.
  EXPECT_TRUE(owner.name->isKindOfClass("NSSecureTextField"));
  // The 2 comes from the owner's numberOfRowsInTableView, so "DataSource" with the value "Owner"
  // was resolved.
  EXPECT_EQ(owner.list->numberOfRows(), 2);
  ASSERT_TRUE(owner.cell0);
  EXPECT_EQ(owner.cell0->title, "r0");
  EXPECT_EQ(owner.window->title(), "Details");
  // Eight objects: the view, its five subviews (button, pop-up, secure field, table, matrix), the
  // window and the window's content view. Menu items, matrix cells and table columns are not
  // counted.
  EXPECT_EQ(owner.interfaceObjects().size(), 8u);
}

TEST(InterfaceLoader, LogsWhatItCannotSetAndLeavesItUnset) {
  std::vector<std::string> log;
  system::setLogSinkForTesting([&](const std::string& line) { log.push_back(line); });
  auto file = parse(
      "<dict><key>Class</key><string>NSButton</string><key>Outlet</key><string>missingOutlet</"
      "string>"
      " <key>Action</key><string>noSuchAction:</string></dict>"
      "<dict><key>Class</key><string>NoSuchClass</string><key>Outlet</key><string>check</string></"
      "dict>"
      "<dict><key>Class</key><string>NSTextField</string><key>Outlet</key><string>check</string></"
      "dict>"
      "<dict><key>Class</key><string>NSPopUpButton</string><key>Content</key><string>nothing</"
      "string></dict>");
  Owner owner;
  LoadResult r = loadInterfaceFromValue(nullptr, *file, "Probe", owner);
  // The sink refers to the local log, so it is taken out before an assertion can leave the test
  // early.
  system::setLogSinkForTesting(nullptr);
  // Problems with single entries do not make the load fail; loaded stays true and the problems
  // list tells what was left out.
  EXPECT_TRUE(r.loaded);
  EXPECT_FALSE(owner.check);
  // Two problems come from the button (outlet and action), and one each from the unknown class,
  // the text field offered to a button outlet, and the missing array controller. The unknown class
  // adds no second problem for its outlet.
  ASSERT_EQ(log.size(), 5u);
  // The log and the result must carry the same texts in the same order.
  EXPECT_EQ(log, r.problems);
  auto has = [&](const std::string& text) {
    for (auto& l : log) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("interface Probe: the owner has no outlet \"missingOutlet\""));
  EXPECT_TRUE(has("no action \"noSuchAction:\""));
  EXPECT_TRUE(has("unknown class \"NoSuchClass\""));
  EXPECT_TRUE(has("outlet \"check\" does not take a NSTextField"));
  EXPECT_TRUE(has("no array controller \"nothing\""));
}

TEST(InterfaceLoader, AMissingFileIsLoggedByName) {
  std::vector<std::string> log;
  system::setLogSinkForTesting([&](const std::string& line) { log.push_back(line); });
  Owner owner;
  // An empty array stands where a dictionary with "Objects" is needed, so nothing loads and the
  // single line logged has to name the interface.
  LoadResult r = loadInterfaceFromValue(nullptr, *values::Value::makeArray(), "Nothing", owner);
  system::setLogSinkForTesting(nullptr);
  EXPECT_FALSE(r.loaded);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Nothing"), std::string::npos);
}

}  // namespace
}  // namespace interface
}  // namespace platform
