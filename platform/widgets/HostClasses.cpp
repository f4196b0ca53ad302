// The platform's classes by name, with their bases, as interface files and
// the panes' tables name them.
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TabView.h"
#include "widgets/TableView.h"
#include "widgets/TextField.h"
#include "widgets/Window.h"

namespace platform {
namespace widgets {

// Builds, on the first call, one table that links each class name to its base's name and to a
// maker for the C++ object, then hands out the same table on later calls. Each base has its row
// ahead of the classes that name it, and NSObject, the root, has an empty base.
const ClassTable& ClassTable::host() {
  static const ClassTable* table = [] {
    auto* t = new ClassTable();
    // The table is never deleted, so it can still be used while static objects are destroyed at
    // exit.
    t->add("NSObject", "", maker<Object>());
    // Takes part in the chain of bases but has no maker.
    t->add("NSResponder", "NSObject", nullptr);
    t->add("NSView", "NSResponder", maker<View>());
    t->add("NSBox", "NSView", maker<Box>());
    t->add("NSControl", "NSView", maker<Control>());
    t->add("NSButton", "NSControl", maker<Button>());
    t->add("NSButtonCell", "NSObject", maker<ButtonCell>());
    t->add("NSMatrix", "NSControl", maker<Matrix>());
    t->add("NSPopUpButton", "NSButton", maker<PopUpButton>());
    t->add("NSMenuItem", "NSObject", maker<MenuItem>());
    t->add("NSTextField", "NSControl", maker<TextField>());
    t->add("NSSecureTextField", "NSTextField", maker<SecureTextField>());
    t->add("NSSlider", "NSControl", maker<Slider>());
    t->add("NSImageView", "NSControl", maker<ImageView>());
    t->add("NSTabView", "NSView", maker<TabView>());
    t->add("NSTabViewItem", "NSObject", maker<TabViewItem>());
    t->add("NSTableView", "NSControl", maker<TableView>());
    t->add("NSTableColumn", "NSObject", maker<TableColumn>());
    t->add("NSOutlineView", "NSTableView", maker<OutlineView>());
    t->add("NSArrayController", "NSObject", maker<ArrayController>());
    t->add("NSWindow", "NSResponder", maker<Window>());
    // A panel is made as a plain Window; only its name and base set it apart.
    t->add("NSPanel", "NSWindow", maker<Window>());
    t->add("NSAlert", "NSObject", maker<Alert>());
    return t;
  }();
  return *table;
}

}  // namespace widgets
}  // namespace platform
