// The interface-file loader: objects made by class name, their state set
// from the file, then outlets, targets, actions, data sources, delegates and
// contents connected by name.
#include "interface/InterfaceLoader.h"

#include <map>

#include "plist/LibplistReader.h"
#include "system/Log.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TabView.h"
#include "widgets/TableView.h"
#include "widgets/TextField.h"
#include "widgets/Window.h"

namespace platform {
namespace interface {
namespace {

using values::Value;
using widgets::Object;
using widgets::ObjectRef;

// Builds the objects an interface file describes and wires them to an owner. It works in two
// passes: make creates an object, sets its state and goes down into its children, noting each
// object in made_; connect then goes through made_, when the names of the whole file are known, so
// an object may refer to one that comes later. The owner is handed the objects at the end. A
// problem inside the tree is logged and recorded, and costs only the piece it concerns; without a
// dictionary holding an Objects array nothing is built.
constexpr int kMaxDepth = 64;

// The state of one load. The bundle may be null: classes then come from the host's table and text
// keys are shown as they are. The owner and the result are held by reference and made_ points into
// the file's dictionaries, so all of these must outlive the run.
class Loader {
 public:
  Loader(const bundle::PluginBundle* bundle, std::string name, Object& owner, LoadResult& result)
      : bundle_(bundle), name_(std::move(name)), owner_(owner), result_(result) {}

  void run(const Value& file) {
    const Value* objects = file.find("Objects");
    if (!objects || !objects->isArray()) {
      problem("no Objects array");
      return;
    }
    std::vector<ObjectRef> top;
    for (const auto& item : objects->items()) {
      // An object that could not be made has already been reported; the others still load.
      if (ObjectRef o = make(*item, 0)) top.push_back(o);
    }
    // This must wait until every object is made, or a target further down the file would not be
    // found.
    for (auto& made : made_) connect(*made.first, *made.second);
    std::vector<Object*> all;
    for (auto& made : made_) all.push_back(made.first);
    // The first list has the top-level objects, the second also the nested ones. Matrix cells and
    // tab items are in neither, as they do not pass through make.
    owner_.adoptInterfaceObjects(std::move(top), std::move(all));
    result_.loaded = true;
  }

  // Only records and logs; the caller decides whether to go on.
  void problem(const std::string& text) {
    std::string line = "interface " + name_ + ": " + text;
    result_.problems.push_back(line);
    system::logMessage(line);
  }

 private:
  // The keyed entry wins over the literal one: with a string under "TitleKey", "Title" is not
  // read. The table name comes from the same dictionary as the key.
  std::string text(const Value& d, const std::string& literal, const std::string& keyed) {
    const Value* k = d.find(keyed);
    if (k && k->isString()) {
      std::string table = values::stringFor(&d, "Table");
      return bundle_ ? bundle_->localizedString(k->text(), table) : k->text();
    }
    return values::stringFor(&d, literal);
  }

  // Accepts a boolean or a number, where 0 is false. A value of another type, such as a string,
  // counts as missing and gives the fallback without a problem being noted.
  static bool flag(const Value& d, const std::string& key, bool fallback) {
    const Value* v = d.find(key);
    if (v && v->isBoolean()) return v->boolValue();
    if (v && v->isNumber()) return v->integerValue() != 0;
    return fallback;
  }

  static double number(const Value& d, const std::string& key, double fallback) {
    const Value* v = d.find(key);
    return v && v->isNumber() ? v->realValue() : fallback;
  }

  ObjectRef make(const Value& d, int depth) {
    if (!d.isDictionary()) {
      problem("an object that is no dictionary");
      return nullptr;
    }
    // Bounds the recursion through contents, subviews and tabs. Top-level objects have depth 0, so
    // depth 64 is still made and depth 65 is refused.
    if (depth > kMaxDepth) {
      problem("objects nested too deep");
      return nullptr;
    }
    std::string cls = values::stringFor(&d, "Class");
    ObjectRef o =
        bundle_ ? bundle_->classes().create(cls) : widgets::ClassTable::host().create(cls);
    if (!o) {
      problem("unknown class \"" + cls + "\"");
      return nullptr;
    }
    // The "Outlet" text serves twice: as the owner's outlet to fill, and as the name other objects
    // use to refer to this one.
    o->setInterfaceName(values::stringFor(&d, "Outlet"));
    // Noted before its children are made, so a parent comes before them in made_ and is connected
    // first.
    made_.push_back({o.get(), &d});
    configure(*o, d, depth);
    return o;
  }

  // Goes by the object's type and not by the class name in the file, so a subclass from a bundle
  // takes the same keys as its base.
  void configure(Object& o, const Value& d, int depth) {
    if (auto* view = dynamic_cast<widgets::View*>(&o)) configureView(*view, d, depth);
    if (auto* window = dynamic_cast<widgets::Window*>(&o)) {
      window->setTitle(text(d, "Title", "TitleKey"));
      if (const Value* content = d.find("ContentView")) {
        // The cast also gives null when make failed, so an unknown class here leaves two problems:
        // its own and the one below.
        auto v = std::dynamic_pointer_cast<widgets::View>(make(*content, depth + 1));
        if (v) {
          window->setContentView(v);
        } else {
          problem("window content that is no view");
        }
      }
      if (const Value* f = d.find("Frame")) window->setFrame(frame(*f));
    }
  }

  // Reads x, y, width and height in that order. Another shape is reported, and the caller then
  // sets the default rectangle returned here.
  widgets::Rect frame(const Value& f) {
    widgets::Rect r;
    if (f.isArray() && f.count() == 4) {
      r.x = f.at(0)->realValue();
      r.y = f.at(1)->realValue();
      r.width = f.at(2)->realValue();
      r.height = f.at(3)->realValue();
    } else {
      problem("a frame that is not four numbers");
    }
    return r;
  }

  // A name not listed gives the control text colour, without a problem.
  static widgets::Color color(const std::string& name) {
    if (name == "grey" || name == "gray") return widgets::Color::Grey;
    if (name == "black") return widgets::Color::Black;
    if (name == "red") return widgets::Color::Red;
    return widgets::Color::ControlText;
  }

  // Some keys are written even when absent: no "Hidden" sets false and no "Tag" sets 0, over
  // whatever the object's constructor chose. "Frame", "TextColor" and "FontSize" leave the
  // object's own value when they are missing.
  void configureView(widgets::View& v, const Value& d, int depth) {
    if (const Value* f = d.find("Frame")) v.setFrame(frame(*f));
    v.setHidden(flag(d, "Hidden", false));
    v.setTag(static_cast<long>(number(d, "Tag", 0)));
    v.setToolTip(text(d, "ToolTip", "ToolTipKey"));
    if (auto* c = dynamic_cast<widgets::Control*>(&v)) {
      c->setEnabled(flag(d, "Enabled", true));
      if (d.find("TextColor")) c->setTextColor(color(values::stringFor(&d, "TextColor")));
      c->setFontSize(number(d, "FontSize", c->fontSize()));
    }
    if (auto* b = dynamic_cast<widgets::Box*>(&v)) b->setTitle(text(d, "Title", "TitleKey"));
    if (auto* i = dynamic_cast<widgets::ImageView*>(&v))
      i->setImage(values::stringFor(&d, "Image"));
    // The pop-up is tested first, so an object that is also a Button takes its items and none of
    // the button keys.
    if (auto* p = dynamic_cast<widgets::PopUpButton*>(&v)) {
      configurePopUp(*p, d);
    } else if (auto* b = dynamic_cast<widgets::Button*>(&v)) {
      configureButton(*b, d);
    }
    if (auto* t = dynamic_cast<widgets::TextField*>(&v)) {
      t->setStringValue(text(d, "Text", "TextKey"));
      t->setEditable(flag(d, "Editable", true));
      t->setPlaceholder(values::stringFor(&d, "Placeholder"));
    }
    if (auto* m = dynamic_cast<widgets::Matrix*>(&v)) configureMatrix(*m, d);
    // The range and tick marks are set before the value, so the value meets the final limits. With
    // "Min" 10 and no "Value" the slider starts at its minimum, 10.
    if (auto* s = dynamic_cast<widgets::Slider*>(&v)) {
      s->setMinValue(number(d, "Min", 0));
      s->setMaxValue(number(d, "Max", 1));
      s->setNumberOfTickMarks(static_cast<long>(number(d, "TickMarks", 0)));
      s->setAllowsTickMarkValuesOnly(flag(d, "TickMarkValuesOnly", false));
      s->setDoubleValue(number(d, "Value", s->minValue()));
      s->setTitle(text(d, "Title", "TitleKey"));
    }
    if (auto* t = dynamic_cast<widgets::TableView*>(&v)) configureTable(*t, d);
    if (auto* t = dynamic_cast<widgets::TabView*>(&v)) configureTabs(*t, d, depth);
    // Children are added in file order, one level deeper than this view.
    if (const Value* subviews = d.find("Subviews")) {
      for (const auto& item : subviews->items()) {
        auto sub = std::dynamic_pointer_cast<widgets::View>(make(*item, depth + 1));
        if (sub) v.addSubview(sub);
      }
    }
  }

  // A missing or unknown "ButtonType" makes a push button. Mixed state is allowed or not before
  // "State" is set, so the state is applied under the right setting.
  void configureButton(widgets::Button& b, const Value& d) {
    std::string type = values::stringFor(&d, "ButtonType", "push");
    b.setButtonType(type == "switch"  ? widgets::ButtonType::Switch
                    : type == "radio" ? widgets::ButtonType::Radio
                                      : widgets::ButtonType::Push);
    b.setTitle(text(d, "Title", "TitleKey"));
    b.setAllowsMixedState(flag(d, "AllowsMixedState", false));
    b.setState(static_cast<int>(number(d, "State", 0)));
    b.setImage(values::stringFor(&d, "Image"));
    std::string key = values::stringFor(&d, "KeyEquivalent");
    // Two keys are written as words in the file and become their control characters; other text is
    // passed on as it stands.
    b.setKeyEquivalent(key == "return" ? "\r" : key == "escape" ? "\x1b" : key);
  }

  void configurePopUp(widgets::PopUpButton& p, const Value& d) {
    const Value* items = d.find("Items");
    if (!items) return;
    for (const auto& item : items->items()) {
      // A skipped entry takes no index. With a dictionary, a string and a dictionary of another
      // title, "Selected" 1 means the last of them.
      if (!item->isDictionary()) continue;
      widgets::MenuItem* m = p.addItemWithTitle(text(*item, "Title", "TitleKey"));
      m->representedObject = item->get("Object");
      m->tag = static_cast<long>(number(*item, "Tag", 0));
      m->enabled = flag(*item, "Enabled", true);
      m->image = values::stringFor(item.get(), "Image");
    }
    // Without "Selected" the first item is chosen, or -1, no item, when the list is empty.
    p.selectItemAtIndex(static_cast<long>(number(d, "Selected", p.numberOfItems() ? 0 : -1)));
  }

  void configureMatrix(widgets::Matrix& m, const Value& d) {
    const Value* cells = d.find("Cells");
    size_t count = cells && cells->isArray() ? cells->count() : 0;
    // "Rows" defaults to the number of cells and "Columns" to 1, so four cells alone form one
    // column. Four cells with only "Columns" 2 give 4 * 2 = 8 and are refused, so a grid needs
    // both keys.
    auto rows = static_cast<size_t>(number(d, "Rows", static_cast<double>(count)));
    auto columns = static_cast<size_t>(number(d, "Columns", 1));
    if (rows * columns != count || rows > 1000 || columns > 1000) {
      problem("a matrix whose cells do not fill its rows and columns");
      return;
    }
    std::vector<std::shared_ptr<widgets::ButtonCell>> list;
    for (const auto& c : cells->items()) {
      auto cell = std::make_shared<widgets::ButtonCell>();
      // An entry that is no dictionary still becomes a default cell, because the grid must stay
      // full and later cells must keep their places.
      if (c->isDictionary()) {
        cell->title = text(*c, "Title", "TitleKey");
        cell->tag = static_cast<long>(number(*c, "Tag", 0));
        cell->enabled = flag(*c, "Enabled", true);
        cell->state = static_cast<int>(number(*c, "State", 0));
        cell->representedObject = c->get("Object");
        // Only the name is kept here; connectCell gives the cell to the owner later.
        cell->setInterfaceName(values::stringFor(c.get(), "Outlet"));
      }
      list.push_back(cell);
    }
    m.setCells(rows, columns, list);
  }

  void configureTable(widgets::TableView& t, const Value& d) {
    const Value* columns = d.find("TableColumns");
    if (!columns) return;
    for (const auto& c : columns->items()) {
      if (!c->isDictionary()) continue;
      auto column = std::make_shared<widgets::TableColumn>();
      column->identifier = values::stringFor(c.get(), "Identifier");
      column->headerTitle = text(*c, "Title", "TitleKey");
      // A column without a width keeps the one TableColumn starts with.
      column->width = number(*c, "Width", column->width);
      t.addTableColumn(column);
    }
    t.setDoubleAction(values::stringFor(&d, "DoubleAction"));
  }

  void configureTabs(widgets::TabView& t, const Value& d, int depth) {
    const Value* tabs = d.find("TabItems");
    if (!tabs) return;
    for (const auto& item : tabs->items()) {
      if (!item->isDictionary()) continue;
      auto tab = std::make_shared<widgets::TabViewItem>();
      tab->identifier = values::stringFor(item.get(), "Identifier");
      tab->label = text(*item, "Label", "LabelKey");
      tab->setInterfaceName(values::stringFor(item.get(), "Outlet"));
      if (const Value* view = item->find("View")) {
        // When no view results, the tab is still added without one, so later tabs keep their
        // index.
        tab->view = std::dynamic_pointer_cast<widgets::View>(make(*view, depth + 1));
      }
      t.addTabViewItem(tab);
    }
  }

  // "Owner" or an outlet name of this file.
  Object* named(const std::string& name) {
    // A missing "Target" arrives here as an empty name and so means the owner.
    if (name.empty() || name == "Owner") return &owner_;
    for (auto& m : made_) {
      // When two objects share a name, the one made first is found. Matrix cells and tab items
      // cannot be found, since made_ does not hold them.
      if (m.first->interfaceName() == name) return m.first;
    }
    return nullptr;
  }

  // The second pass for one object. Its outlet, target, data source, delegate and content are
  // handled separately, so a failure in one is reported and the rest are still connected.
  void connect(Object& o, const Value& d) {
    const std::string& outlet = o.interfaceName();
    if (!outlet.empty() && !owner_.setOutlet(outlet, &o)) {
      // The owner can refuse for two reasons, and the message tells them apart: it has the outlet
      // but not for this type, or has no such outlet.
      problem(owner_.hasOutlet(outlet)
                  ? "outlet \"" + outlet + "\" does not take a " + o.className()
                  : "the owner has no outlet \"" + outlet + "\"");
    }
    // Cells and tab items are not in made_, so their outlets are reached through the matrix or tab
    // view that holds them.
    if (auto* m = dynamic_cast<widgets::Matrix*>(&o)) {
      for (size_t i = 0; i < m->cellCount(); ++i) connectCell(*m->cellAtIndex(i));
    }
    if (auto* t = dynamic_cast<widgets::TabView*>(&o)) {
      for (size_t i = 0; i < t->numberOfTabViewItems(); ++i) connectCell(*t->tabViewItemAtIndex(i));
    }
    auto* control = dynamic_cast<widgets::Control*>(&o);
    std::string action = values::stringFor(&d, "Action");
    std::string targetName = values::stringFor(&d, "Target");
    // A double action needs the target as well, so either key is enough. A "Target" with neither
    // of them is not looked up.
    if (control && (!action.empty() || !values::stringFor(&d, "DoubleAction").empty())) {
      Object* target = named(targetName);
      if (!target) {
        problem("no target \"" + targetName + "\" for " + describe(o));
      } else {
        control->setTarget(target);
        // An action the target does not know is reported and not set, though the target itself
        // stays set.
        if (!action.empty() && !target->respondsToSelector(action)) {
          problem("the target has no action \"" + action + "\" for " + describe(o));
        } else {
          control->setAction(action);
        }
      }
    }
    if (auto* table = dynamic_cast<widgets::TableView*>(&o)) connectTable(*table, d);
    if (auto* field = dynamic_cast<widgets::TextField*>(&o)) {
      std::string delegate = values::stringFor(&d, "Delegate");
      if (!delegate.empty()) {
        // The cast gives null both for an unknown name and for an object of the wrong kind, so one
        // message covers both.
        auto* dg = dynamic_cast<widgets::TextFieldDelegate*>(named(delegate));
        if (dg) {
          field->setDelegate(dg);
        } else {
          problem("no text delegate \"" + delegate + "\" for " + describe(o));
        }
      }
    }
    if (auto* popUp = dynamic_cast<widgets::PopUpButton*>(&o)) {
      std::string content = values::stringFor(&d, "Content");
      if (!content.empty()) {
        auto* controller = dynamic_cast<widgets::ArrayController*>(named(content));
        if (controller) {
          // Unless the file says otherwise, titles come from "value" and objects from "key" of the
          // controller's entries.
          popUp->bindContent(controller, values::stringFor(&d, "ContentTitleKey", "value"),
                             values::stringFor(&d, "ContentObjectKey", "key"));
        } else {
          problem("no array controller \"" + content + "\" for " + describe(o));
        }
      }
    }
  }

  void connectCell(Object& cell) {
    const std::string& outlet = cell.interfaceName();
    if (!outlet.empty() && !owner_.setOutlet(outlet, &cell)) {
      problem("the owner has no outlet \"" + outlet + "\"");
    }
  }

  void connectTable(widgets::TableView& t, const Value& d) {
    std::string source = values::stringFor(&d, "DataSource");
    std::string delegate = values::stringFor(&d, "Delegate");
    if (!source.empty()) {
      Object* o = named(source);
      auto* outlineView = dynamic_cast<widgets::OutlineView*>(&t);
      auto* outlineSource = dynamic_cast<widgets::OutlineViewDataSource*>(o);
      auto* tableSource = dynamic_cast<widgets::TableViewDataSource*>(o);
      // An outline view prefers the outline source when the object offers one. Otherwise a plain
      // table source is accepted, for an outline view too.
      if (outlineView && outlineSource) {
        outlineView->setOutlineDataSource(outlineSource);
      } else if (tableSource) {
        t.setDataSource(tableSource);
      } else {
        problem("no data source \"" + source + "\" for " + describe(t));
      }
    }
    if (!delegate.empty()) {
      auto* dg = dynamic_cast<widgets::TableViewDelegate*>(named(delegate));
      if (dg) {
        t.setDelegate(dg);
      } else {
        problem("no table delegate \"" + delegate + "\" for " + describe(t));
      }
    }
  }

  // Names an object in messages by its outlet name in quotes, or as "a" and its class when it has
  // none.
  static std::string describe(const Object& o) {
    return o.interfaceName().empty() ? "a " + o.className() : "\"" + o.interfaceName() + "\"";
  }

  const bundle::PluginBundle* bundle_;
  std::string name_;
  Object& owner_;
  LoadResult& result_;
  std::vector<std::pair<Object*, const Value*>> made_;
};

}  // namespace

// Loads from a value already in memory, with or without a bundle. The loader keeps pointers into
// the value only during this call.
LoadResult loadInterfaceFromValue(const bundle::PluginBundle* bundle, const values::Value& file,
                                  const std::string& name, widgets::Object& owner) {
  LoadResult result;
  Loader loader(bundle, name, owner, result);
  if (!file.isDictionary()) {
    loader.problem("not a dictionary");
    return result;
  }
  loader.run(file);
  return result;
}

// Finds and reads the file, then hands it on. The local reference keeps the value alive while the
// loader points into it.
LoadResult loadInterface(const bundle::PluginBundle& bundle, const std::string& name,
                         widgets::Object& owner, const std::string& subfolder) {
  std::string path = bundle.pathForResource(name, "plist", subfolder);
  values::ValueRef file = path.empty() ? nullptr : plist::LibplistReader().readFile(path);
  if (!file) {
    LoadResult result;
    // This loader runs nothing; it is made so that the problem is worded, recorded and logged like
    // the others. An empty path tells a missing file from one that could not be read.
    Loader loader(&bundle, name, owner, result);
    loader.problem(path.empty() ? "no file " + name + ".plist in " + bundle.resourcePath() +
                                      (subfolder.empty() ? "" : "/" + subfolder)
                                : "cannot read " + path);
    return result;
  }
  return loadInterfaceFromValue(&bundle, *file, name, owner);
}

}  // namespace interface
}  // namespace platform
