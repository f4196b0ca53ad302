// The root of the widget layer's objects (the platform's root object): a
// class name with its base, so that kind-of tests by name work for the
// bundles' own classes; actions by selector name; outlets by name; and the
// objects an interface file made for this owner.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Outlet.h"

namespace platform {
namespace widgets {

class Object;
using ObjectRef = std::shared_ptr<Object>;

// One class of a class table: its name, its base (null for a root class)
// and how to make an instance.
struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<ObjectRef()> make;
};

// A table of classes by name. The host has one of the platform's classes;
// each bundle has its own, whose bases may be the host's classes, so two
// bundles may hold classes of the same name side by side.
class ClassTable {
 public:
  explicit ClassTable(const ClassTable* parent = nullptr) : parent_(parent) {}
  ClassTable(const ClassTable&) = delete;
  ClassTable& operator=(const ClassTable&) = delete;

  // Registers a class; false when the name is taken here or the base is
  // known neither here nor in the parent.
  bool add(const std::string& name, const std::string& baseName, std::function<ObjectRef()> make);
  // This table first, then the parent's.
  const ClassInfo* find(const std::string& name) const;
  // A new object of the class, its class set; null for an unknown class.
  ObjectRef create(const std::string& name) const;

  // The platform's classes (the root object, views, controls, windows).
  static const ClassTable& host();

 private:
  const ClassTable* parent_;
  std::map<std::string, std::unique_ptr<ClassInfo>> classes_;
};

class Object {
 public:
  using Action = std::function<void(Object* sender)>;

  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const ClassInfo* classInfo() const { return class_; }
  const std::string& className() const;
  // Whether the class or one of its bases has this name.
  bool isKindOfClass(const std::string& name) const;
  // Set by ClassTable::create and by subclasses that stand for a class.
  void setClassInfo(const ClassInfo* info) { class_ = info; }

  // The object's name in its interface file (its outlet), empty for one
  // made at run time.
  const std::string& interfaceName() const { return interfaceName_; }
  void setInterfaceName(std::string name) { interfaceName_ = std::move(name); }

  // Actions by selector ("TolvernAction:"): false when there is none.
  bool respondsToSelector(const std::string& selector) const;
  bool performAction(const std::string& selector, Object* sender);

  // Outlets by name: false when the object has no such outlet or the value
  // is not of the outlet's class (the outlet then stays as it was).
  bool hasOutlet(const std::string& name) const;
  bool setOutlet(const std::string& name, Object* value);

  // The objects an interface file made with this object as owner, in file
  // order (the top-level ones first); the owner keeps them alive.
  void adoptInterfaceObjects(std::vector<ObjectRef> topLevel, std::vector<Object*> all);
  const std::vector<Object*>& interfaceObjects() const { return interfaceObjects_; }

 protected:
  void registerAction(const std::string& selector, Action action);
  void registerOutlet(const std::string& name, std::function<bool(Object*)> setter);

  // An outlet of class T: the loader's object is taken when it is a T.
  template <class T>
  void outlet(const std::string& name, Outlet<T>* slot) {
    registerOutlet(name, [slot](Object* value) {
      T* typed = dynamic_cast<T*>(value);
      if (value && !typed) return false;
      *slot = Outlet<T>(typed);
      return true;
    });
  }

 private:
  const ClassInfo* class_ = nullptr;
  std::string interfaceName_;
  std::map<std::string, Action> actions_;
  std::map<std::string, std::function<bool(Object*)>> outlets_;
  std::vector<ObjectRef> ownedTopLevel_;
  std::vector<Object*> interfaceObjects_;
};

// Registers one class of the host's table with its C++ type.
template <class T>
std::function<ObjectRef()> maker() {
  return [] { return std::make_shared<T>(); };
}

}  // namespace widgets
}  // namespace platform
