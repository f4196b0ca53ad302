// The core view: the colour plug-in's panel, and the order of its hooks.
#include "CorePDE.h"

#include "CFUtilities.h"
#include "PKClasses.h"
#include "PKJobTicket.h"
#include "PKPropertyLists.h"
#include "Trace.h"
#include "interface/InterfaceLoader.h"
#include "widgets/Button.h"

namespace panekit {
namespace {

// The interface file of an object: its class name without the suffix.
std::string interfaceNameOf(const platform::widgets::Object& object) {
  std::string name = object.className();
  std::string suffix = kColourClassSuffix;
  // The name must be longer than the suffix, so a class named just like the suffix keeps its name
  // and does not end up with an empty one.
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    name.erase(name.size() - suffix.size());
  }
  return name;
}

// Group and variant in a pane-table row may be null, and a std::string must not be built from a
// null pointer.
std::string textOrEmpty(const char* text) {
  return text ? std::string(text) : std::string();
}

// Walks the tree depth first, a view before its subviews. The pointers collected are not owned and
// are good only while the views live.
void collectButtons(platform::widgets::View* view,
                    std::vector<platform::widgets::Button*>* buttons) {
  if (!view) return;
  if (auto* b = dynamic_cast<platform::widgets::Button*>(view)) buttons->push_back(b);
  for (const auto& sub : view->subviews()) collectButtons(sub.get(), buttons);
}

}  // namespace

CorePDE::CorePDE() = default;

// Ends the live objects first, then the plug-in they belong to, and releases the plug-in's outlets
// last. Nothing is called when the set-up found no plug-in.
CorePDE::~CorePDE() {
  if (!plugin_ || terminated_) return;
  terminated_ = true;
  for (VDPaneObject* object : live_) object->CMTerminate();
  plugin_->CMTerminate();
  plugin_->CMReleasePluginOutlet();
}

// Builds the panel in a fixed order: session, plug-in, the plug-in's interface, its hooks, the
// choice of variants, then each live object. It returns false only when the plug-in object can't
// be made; plugin_ then stays null, which the methods below test for.
bool CorePDE::pkSetUp(const std::shared_ptr<platform::bundle::PluginBundle>& bundle,
                      const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& callback,
                      const std::string& pluginClass) {
  // The session gets raw pointers, so these shared ones keep the bundle and the callback alive for
  // it.
  bundle_ = bundle;
  callback_ = callback;
  session_.object = callback.get();
  session_.Bundle = bundle.get();
  session_.core = this;
  // Null both for an unknown class and for a class that is not a VDPlugin.
  plugin_ = std::dynamic_pointer_cast<VDPlugin>(bundle->classes().create(pluginClass));
  if (!plugin_) {
    panelib::panelibLog("panekit: no plug-in class " + pluginClass);
    return false;
  }
  plugin_->pkAttach(&session_);
  // chooseVariants looks up the model list's section by this name, so it has to be set before that
  // call.
  session_.context.pluginName = plugin_->CMPluginName();
  panelib::PDECoreOnInitialize(&session_);
  platform::interface::loadInterface(*bundle, plugin_->CMNibName(), *plugin_);

  void* context = plugin_->CMInitialize();
  plugin_->CMDefinePaneKind();
  session_.pluginKeys.clear();
  if (ValueRef keys = plugin_->CMSupportedPPDOptionKeys()) {
    // Entries that are not strings are skipped. With no keys at all, pkSettingsHoldPluginKeys is
    // false and a restore starts from the user's presets.
    for (const ValueRef& key : keys->items()) {
      if (key->isString()) session_.pluginKeys.push_back(key->text());
    }
  }
  chooseVariants();
  // A loop of its own, so every live object has the plug-in's data before the first hook of any of
  // them runs.
  for (VDPaneObject* object : live_) object->mmPluginData = context;
  for (VDPaneObject* object : live_) {
    loadObjectInterface(*object);
    object->CMMakeCTLtable();
    if (auto* dialog = dynamic_cast<VDSubWindow*>(object)) {
      // A dialog's default and cancel buttons that nothing else handles
      // close it.
      std::vector<platform::widgets::Button*> buttons;
      if (dialog->pkWindow()) collectButtons(dialog->pkWindow()->contentView(), &buttons);
      for (platform::widgets::Button* b : buttons) {
        // A button that already has an action keeps it.
        if (!b->action().empty()) continue;
        if (b->keyEquivalent() == "\r" || b->keyEquivalent() == "\x1b") {
          b->setTarget(dialog);
          b->setAction(b->keyEquivalent() == "\r" ? "pkCloseOK:" : "pkCloseCancel:");
        }
      }
    }
    object->CMInitialize(context);
  }
  // Runs after all objects are initialised, so no pane is handed a dialog that is not ready. The
  // dialog is null for a group whose choice was "None".
  for (VDPaneObject* object : live_) {
    for (const auto& group : groups_) object->CMSetSubWindow(group.first, group.second);
  }
  return true;
}

// Works in three steps: pick one row for each group, attach the objects and gather the live ones,
// then record the chosen dialog of each dialog group. With variants A and B in a group and a
// "DialogType" of "B", only B's object becomes live.
void CorePDE::chooseVariants() {
  const std::string product = PDECoreProductOf(&session_);
  ValueRef section =
      MyPListCreateCustomInfoDictionary(product, session_.context.pluginName.value_or(""));
  const std::vector<_PaneKindTable>& table = plugin_->pkPaneTable();
  // The chosen row of each group: the model list's "DialogType", else the
  // group's first row; "None" chooses none.
  std::vector<std::pair<std::string, const _PaneKindTable*>> chosen;
  for (const _PaneKindTable& row : table) {
    std::string group = textOrEmpty(row.group);
    // A row without a group is no alternative to anything; its object is live in any case.
    if (group.empty()) continue;
    bool known = false;
    for (const auto& c : chosen) known = known || c.first == group;
    // The group was settled at its first row.
    if (known) continue;
    const Value* entry = section ? section->find(group) : nullptr;
    const Value* type = entry && entry->isDictionary() ? entry->find("DialogType") : nullptr;
    // Stays in force when the section, the entry or its type is missing, and also when the type
    // names no variant of this group.
    const _PaneKindTable* pick = &row;
    if (type && type->isString()) {
      if (panelib::equalsIgnoringCase(type->text(), "None")) {
        pick = nullptr;
      } else {
        for (const _PaneKindTable& r : table) {
          if (textOrEmpty(r.group) == group && textOrEmpty(r.variant) == type->text()) {
            pick = &r;
            break;
          }
        }
      }
    }
    // A null pick is recorded too: it marks the group as settled, and a dialog group still gets
    // its entry in groups_.
    chosen.emplace_back(group, pick);
  }
  live_.clear();
  groups_.clear();
  for (const _PaneKindTable& row : table) {
    auto* object = dynamic_cast<VDPaneObject*>(row.outlet);
    std::string group = textOrEmpty(row.group);
    if (!object) {
      panelib::panelibLog("panekit: the pane-table row " + group + " " + textOrEmpty(row.variant) +
                          " has no pane object");
      continue;
    }
    bool isLive = group.empty();
    // Rows are compared by address. This works because table refers to the plug-in's own vector
    // and is not a copy.
    for (const auto& c : chosen) isLive = isLive || (c.first == group && c.second == &row);
    // Objects that were not chosen are attached as well, but they get no interface, no
    // CMInitialize and no CMTerminate.
    object->pkAttach(&session_, VDPaneObject::PaneRow{group, textOrEmpty(row.variant),
                                                      object->interfaceName(), row.kind});
    if (isLive) live_.push_back(object);
  }
  for (const auto& c : chosen) {
    bool isDialogGroup = false;
    for (const _PaneKindTable& r : table) {
      // One dialog row is enough to make it a dialog group, so the kind is known even when no row
      // was picked.
      isDialogGroup =
          isDialogGroup || (textOrEmpty(r.group) == c.first && r.kind == kPaneKindSubWindow);
    }
    if (!isDialogGroup) continue;
    VDSubWindow* dialog = c.second ? dynamic_cast<VDSubWindow*>(c.second->outlet) : nullptr;
    groups_.emplace_back(c.first, dialog);
  }
}

void CorePDE::loadObjectInterface(VDPaneObject& object) {
  platform::interface::loadInterface(*bundle_, interfaceNameOf(object), object);
  if (auto* dialog = dynamic_cast<VDSubWindow*>(&object)) {
    // The window goes by its dialog's outlet (the host's WINDOW lines).
    if (dialog->pkWindow()) dialog->pkWindow()->setInterfaceName(object.pkRow().outlet);
  }
}

// Takes the first live object of the kind in table order, and gives null when there is none.
// Callers must expect that.
VDPaneView* CorePDE::pkMainPane() const {
  for (VDPaneObject* object : live_) {
    if (object->pkRow().kind == kPaneKindMain) return dynamic_cast<VDPaneView*>(object);
  }
  return nullptr;
}

VDDetailView* CorePDE::pkDetailView() const {
  for (VDPaneObject* object : live_) {
    if (object->pkRow().kind == kPaneKindDetailView) return dynamic_cast<VDDetailView*>(object);
  }
  return nullptr;
}

// Null for an unknown group as well as for one that is known but has no dialog chosen.
VDSubWindow* CorePDE::pkChosenDialog(const std::string& group) const {
  for (const auto& g : groups_) {
    if (g.first == group) return g.second;
  }
  return nullptr;
}

// One key present is enough. Without a ticket the answer is false, so the restore falls back on
// the presets.
bool CorePDE::pkSettingsHoldPluginKeys() {
  VDDictionary* ticket = PDECoreGetPrintSettingVDDictionary(&session_);
  if (!ticket) return false;
  for (const std::string& key : session_.pluginKeys) {
    if (ticket->find(key)) return true;
  }
  return false;
}

platform::widgets::View* CorePDE::panelView() {
  VDPaneView* main = pkMainPane();
  return main ? main->pkView() : nullptr;
}

std::string CorePDE::panelName() {
  VDPaneView* main = pkMainPane();
  std::string key = main ? main->CMPanelName_UnLocalizedKey() : std::string();
  // The plug-in's name stands in when there is no main pane or the pane has no key of its own.
  if (key.empty() && plugin_) key = plugin_->CMPluginName();
  return bundle_ ? bundle_->localizedString(key) : key;
}

std::string CorePDE::panelKind() {
  return plugin_ ? plugin_->CMPanelKind() : std::string();
}

ValueRef CorePDE::summaryInfo() {
  VDPaneView* main = pkMainPane();
  if (!main) return nullptr;
  SummaryList labels, values;
  main->summary(&labels, &values, false);
  ValueRef summary = Value::makeDictionary();
  ValueRef order = Value::makeArray();
  for (size_t i = 0; i < labels.size(); ++i) {
    // Has to come before the set below, or the label would always be found and never enter the
    // order. For labels A, B, A with values 1, 2, 3 the order is A, B and A ends up with 3.
    if (!summary->find(labels[i])) order->append(Value::makeString(labels[i]));
    summary->set(labels[i], Value::makeString(i < values.size() ? values[i] : std::string()));
  }
  summary->set(platform::pdehost::kSummaryDisplayOrder, order);
  return summary;
}

void CorePDE::willShow() {
  if (VDPaneView* main = pkMainPane()) {
    // The hook goes first, so the update sees whatever it changed.
    main->CMWillShow();
    main->pkUpdate();
  }
}

bool CorePDE::shouldPrint() {
  return plugin_ ? plugin_->CMShouldPrint() : true;
}

// Every live object, dialogs included, is saved to the ticket. The user's presets get only the
// panes that ask for it, and the list is not read until the first such pane.
bool CorePDE::saveValuesAndReturnError(std::string*) {
  VDDictionary* ticket = PDECoreGetPrintSettingVDDictionary(&session_);
  VDDictionaryRef user, before;
  for (VDPaneObject* object : live_) {
    object->pkSave(ticket, kContainerJobTicket);
    bool save = false;
    if (object->pkIsDialog() || !object->CMIsSavePreference(&save) || !save) continue;
    if (!user) {
      user = CreateUserPlistVDDictionaryArgument(&session_);
      // A deep copy, since later saves change user itself and the comparison at the end needs the
      // old state.
      if (user) before = user->deepCopy(true);
    }
    if (user) object->pkSave(user.get(), kContainerUserPresets);
  }
  // The user's list is written when the panes changed it.
  if (user && !user->equals(*before)) WriteUserPlistVDDictionaryArgument(&session_, *user);
  return true;
}

// Loads the presets first and the ticket over them. Presets are read when the ticket holds none of
// the plug-in's keys, or for an object that does not share the job ticket.
bool CorePDE::restoreValuesAndReturnError(std::string*) {
  VDDictionary* ticket = PDECoreGetPrintSettingVDDictionary(&session_);
  bool presets = !pkSettingsHoldPluginKeys();
  VDDictionaryRef user;
  for (VDPaneObject* object : live_) {
    if (presets || !object->CMIsCommomSaveJobTicket()) {
      if (!user) user = CreateUserPlistVDDictionaryArgument(&session_);
      object->pkLoad(user.get(), kContainerUserPresets, true);
    }
    object->pkLoad(ticket, kContainerJobTicket, false);
  }
  // All objects are loaded and stored before the first update, because a rule may read the
  // settings for a key that its pane has no control for.
  for (VDPaneObject* object : live_) object->pkSave(ticket, kContainerJobTicket);
  for (VDPaneObject* object : live_) {
    if (!object->pkIsDialog()) object->pkUpdate();
  }
  return true;
}

ValueRef CorePDE::supportedPPDOptionKeys() {
  return plugin_ ? plugin_->CMSupportedPPDOptionKeys() : nullptr;
}

// Carries a changed option into the controls bound to it. There is no break, so several rows with
// the same key all follow the choice; icons and static texts are passed over.
void CorePDE::PPDOptionKeyValueDidChange(const std::string& key, const std::string& choice) {
  for (VDPaneObject* object : live_) {
    panelib::CTbl* table = object->mmCTLtableRef;
    if (!table) continue;
    bool touched = false;
    for (panelib::PDEControlData& row : table->rows) {
      if (!row.key || *row.key != key || row.kind == panelib::kKindIcon ||
          row.kind == panelib::kKindStaticText) {
        continue;
      }
      panelib::PDEControlDataSetPPDValueString(&row, choice);
      // An object that does not write through keeps the new value in its control until it is
      // saved.
      if (object->pkWritesThrough()) {
        object->pkStoreControl(&row, object->pkTicket(), kContainerJobTicket);
      }
      touched = true;
    }
    // One update after all rows, not one for each.
    if (touched && !object->pkIsDialog()) object->pkUpdate();
  }
}

}  // namespace panekit
