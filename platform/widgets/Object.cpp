// Class tables, kind-of tests, actions and outlets by name.
#include "widgets/Object.h"

namespace platform {
namespace widgets {

// Registers classes in tables chained by a parent pointer, creates objects from them, and answers
// an object's class, actions and outlets by name. A base must be findable before its derived class
// is added, so base chains cannot loop. Entries sit behind unique_ptr, so ClassInfo pointers held
// by objects and derived classes stay valid as the map grows, as long as the table lives.
bool ClassTable::add(const std::string& name, const std::string& baseName,
                     std::function<ObjectRef()> make) {
  if (name.empty() || classes_.count(name)) return false;
  const ClassInfo* base = nullptr;
  if (!baseName.empty()) {
    base = find(baseName);
    if (!base) return false;
  }
  auto info = std::make_unique<ClassInfo>();
  info->name = name;
  info->base = base;
  info->make = std::move(make);
  classes_[name] = std::move(info);
  return true;
}

const ClassInfo* ClassTable::find(const std::string& name) const {
  auto it = classes_.find(name);
  if (it != classes_.end()) return it->second.get();
  return parent_ ? parent_->find(name) : nullptr;
}

ObjectRef ClassTable::create(const std::string& name) const {
  const ClassInfo* info = find(name);
  if (!info || !info->make) return nullptr;
  ObjectRef object = info->make();
  // Replaces whatever class the constructor set, so an object made under a derived name reports
  // that name and not its C++ type's.
  if (object) object->setClassInfo(info);
  return object;
}

Object::Object() = default;
Object::~Object() = default;

const std::string& Object::className() const {
  static const std::string kUnknown = "NSObject";
  return class_ ? class_->name : kUnknown;
}

bool Object::isKindOfClass(const std::string& name) const {
  // Without class info the object counts as the root class alone, matching what className answers.
  if (!class_) return name == "NSObject";
  for (const ClassInfo* c = class_; c; c = c->base) {
    if (c->name == name) return true;
  }
  return false;
}

bool Object::respondsToSelector(const std::string& selector) const {
  return actions_.count(selector) != 0;
}

bool Object::performAction(const std::string& selector, Object* sender) {
  auto it = actions_.find(selector);
  if (it == actions_.end()) return false;
  // A copy: the action may replace the table while it runs.
  Action action = it->second;
  action(sender);
  return true;
}

bool Object::hasOutlet(const std::string& name) const {
  return outlets_.count(name) != 0;
}

bool Object::setOutlet(const std::string& name, Object* value) {
  auto it = outlets_.find(name);
  // The setter's own answer is passed on: false means the value had the wrong type.
  return it != outlets_.end() && it->second(value);
}

void Object::adoptInterfaceObjects(std::vector<ObjectRef> topLevel, std::vector<Object*> all) {
  // Only the top-level objects are owned here; the list of all objects holds plain pointers.
  for (auto& o : topLevel) ownedTopLevel_.push_back(std::move(o));
  interfaceObjects_.insert(interfaceObjects_.end(), all.begin(), all.end());
}

void Object::registerAction(const std::string& selector, Action action) {
  actions_[selector] = std::move(action);
}

void Object::registerOutlet(const std::string& name, std::function<bool(Object*)> setter) {
  outlets_[name] = std::move(setter);
}

}  // namespace widgets
}  // namespace platform
