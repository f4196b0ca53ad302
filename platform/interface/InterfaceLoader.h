// Interface files: one XML property list per pane, dialog or view in a
// bundle's resources. Its "Objects" array lists the top-level objects; each
// object is a dictionary:
//   "Class"      the class name (the bundle's own classes first, then the
//                platform's), "Outlet" the owner's outlet it is set into,
//   "Frame"      [x, y, width, height], "Hidden", "Enabled", "Tag",
//                "ToolTip" / "ToolTipKey", "TextColor", "FontSize",
//   "Title" / "TitleKey" (a localized key; "Table" names its strings
//                table), "Action" (a selector of the owner, or of "Target"),
//   "ButtonType" ("push", "switch", "radio"), "State", "AllowsMixedState",
//   "KeyEquivalent" ("return", "escape"), "Image",
//   "Text" / "TextKey", "Editable", "Placeholder" for text fields,
//   "Items" for pop-ups (dictionaries with "Title" / "TitleKey", "Object",
//                "Tag", "Enabled", "Image"), "Content" (an array
//                controller's outlet name) with "ContentTitleKey" and
//                "ContentObjectKey",
//   "Rows", "Columns", "Cells" for matrices (cells as items, each may have
//                an "Outlet"),
//   "Min", "Max", "Value", "TickMarks", "TickMarkValuesOnly" for sliders,
//   "TabItems" for tab views ("Identifier", "Label" / "LabelKey", "View",
//                "Outlet"),
//   "TableColumns" for tables ("Identifier", "Title" / "TitleKey",
//                "Width"), "DataSource" and "Delegate" ("Owner" or an
//                outlet name), "DoubleAction",
//   "Subviews" (objects inside a view), "ContentView" (a window's view).
// What cannot be set (a missing file, an unknown class, an outlet or action
// the owner lacks, a value of the wrong type) is logged and left unset.
#pragma once
#include <string>
#include <vector>

#include "bundle/PluginBundle.h"
#include "widgets/Object.h"

namespace platform {
namespace interface {

struct LoadResult {
  bool loaded = false;
  // Every problem, as also logged.
  std::vector<std::string> problems;
};

// Loads Resources/[subfolder/]<name>.plist of the bundle with owner as its
// File's Owner; the owner keeps the objects made.
LoadResult loadInterface(const bundle::PluginBundle& bundle, const std::string& name,
                         widgets::Object& owner, const std::string& subfolder = "");

// The same from a parsed file, for tests and tools.
LoadResult loadInterfaceFromValue(const bundle::PluginBundle* bundle, const values::Value& file,
                                  const std::string& name, widgets::Object& owner);

}  // namespace interface
}  // namespace platform
