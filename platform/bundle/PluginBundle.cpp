// Plug-in bundles: the folder, Info.plist, the module through dlopen,
// localized strings and resources.
#include "bundle/PluginBundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <fstream>
#include <mutex>
#include <sstream>

#include "bundle/StringsTable.h"
#include "plist/LibplistReader.h"

namespace platform {
namespace bundle {
namespace {

// Opens a plug-in bundle folder, loads its module and finds its localized texts and files. load
// builds on openResources, which reads Info.plist and no code; it then opens the module, lets the
// module's entry fill the class table and the principal name, and enters the bundle in a registry
// that bundleWithIdentifier searches. Lookups of texts and files try the languages in the order
// languages() gives, and strings tables are cached by language and name. The registry has a lock;
// the table cache has none.
constexpr long kMaxStringsBytes = 4L * 1024 * 1024;

std::mutex& registryLock() {
  static std::mutex m;
  return m;
}

// Weak references, so the registry does not keep a bundle alive; an entry whose bundle is gone
// stays in the list and is skipped by bundleWithIdentifier.
std::vector<std::weak_ptr<PluginBundle>>& registry() {
  static std::vector<std::weak_ptr<PluginBundle>> loaded;
  return loaded;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What the module's entry sees of the bundle. It owns neither pointer and lives only inside load,
// so an entry must not keep it.
class Registration : public BundleRegistration {
 public:
  Registration(std::string* principal, widgets::ClassTable* table)
      : principal_(principal), table_(table) {}
  void setPrincipalClass(const std::string& name) override { *principal_ = name; }
  widgets::ClassTable& classes() override { return *table_; }

 private:
  std::string* principal_;
  widgets::ClassTable* table_;
};

}  // namespace

// A leading dot is refused as a whole, which covers "." and ".." as well as hidden files. A NUL
// would end the path early in the C calls that take it.
bool isSafePathElement(const std::string& text) {
  return !text.empty() && text[0] != '.' && text.find('/') == std::string::npos &&
         text.find('\0') == std::string::npos;
}

PluginBundle::PluginBundle() : classes_(new widgets::ClassTable(&widgets::ClassTable::host())) {}

PluginBundle::~PluginBundle() {
  // The module stays loaded: objects of its classes may outlive the
  // bundle object, as they do on the platform, which never unloads one.
  (void)module_;
}

bool PluginBundle::readInfo(std::string* error) {
  std::string folder = path_;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  path_ = folder;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the base name.
  // "Tolvern.plugin" leaves the name "Tolvern", from which load makes "Tolvern.so".
  std::string base = folder.substr(folder.rfind('/') + 1);
  const std::string suffix = ".plugin";
  // The base must be longer than the suffix, so a folder named just ".plugin" is refused; the
  // length test also keeps the subtraction after it from wrapping.
  if (!isFolder(folder) || base.size() <= suffix.size() ||
      base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0) {
    if (error) *error = "not a bundle folder: " + folder;
    return false;
  }
  name_ = base.substr(0, base.size() - suffix.size());
  info_ = plist::LibplistReader().readFile(folder + "/Info.plist");
  if (!info_ || !info_->isDictionary()) {
    if (error) *error = "no Info.plist in " + folder;
    return false;
  }
  if (bundleIdentifier().empty()) {
    if (error) *error = "no CFBundleIdentifier in " + folder + "/Info.plist";
    return false;
  }
  return true;
}

std::shared_ptr<PluginBundle> PluginBundle::openResources(const std::string& folder,
                                                          std::string* error) {
  std::shared_ptr<PluginBundle> bundle(new PluginBundle());
  bundle->path_ = folder;
  if (!bundle->readInfo(error)) return nullptr;
  return bundle;
}

std::shared_ptr<PluginBundle> PluginBundle::load(const std::string& folder, std::string* error) {
  std::shared_ptr<PluginBundle> bundle = openResources(folder, error);
  if (!bundle) return nullptr;
  std::string module = bundle->path_ + "/" + bundle->name_ + ".so";
  if (!isRegularFile(module)) {
    if (error) *error = "no module " + module;
    return nullptr;
  }
  // Local symbols: what the module does not export stays its own.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    if (error) *error = "cannot load " + module + ": " + (why ? why : "unknown error");
    return nullptr;
  }
  bundle->module_ = handle;
  void* symbol = dlsym(handle, "VeldoraPaneBundleEntry");
  if (!symbol) {
    if (error) *error = "no entry VeldoraPaneBundleEntry in " + module;
    return nullptr;
  }
  auto entry = reinterpret_cast<VeldoraPaneBundleEntryFunction>(symbol);
  Registration registration(&bundle->principal_, bundle->classes_.get());
  // The entry is handed the interface version and declines with a result other than 0, as the
  // accounting bundle does for a version that differs from its own.
  if (entry(kBundleEntryVersion, &registration) != 0) {
    if (error) *error = "the entry of " + module + " refused to load";
    return nullptr;
  }
  if (bundle->principal_.empty() || !bundle->classes_->find(bundle->principal_)) {
    if (error) *error = "no principal class in " + module;
    return nullptr;
  }
  // Entered last, so a bundle that failed a step above is not found by identifier; one from
  // openResources alone is not found either.
  std::lock_guard<std::mutex> lock(registryLock());
  registry().push_back(bundle);
  return bundle;
}

std::shared_ptr<PluginBundle> PluginBundle::bundleWithIdentifier(const std::string& identifier) {
  std::lock_guard<std::mutex> lock(registryLock());
  for (auto& weak : registry()) {
    auto b = weak.lock();
    if (b && b->bundleIdentifier() == identifier) return b;
  }
  return nullptr;
}

std::string PluginBundle::bundleIdentifier() const {
  return values::stringFor(info_.get(), "CFBundleIdentifier");
}

std::vector<std::string> PluginBundle::languages() const {
  std::vector<std::string> list;
  auto add = [&list](const std::string& l) {
    if (!l.empty() && isSafePathElement(l)) {
      for (auto& x : list) {
        if (x == l) return;
      }
      list.push_back(l);
    }
  };
  // "pt_BR" gives pt_BR, pt, en, Base. With "en-GB" the second entry is already en, and add drops
  // the later repeat.
  add(language_);
  size_t dash = language_.find_first_of("-_");
  if (dash != std::string::npos) add(language_.substr(0, dash));
  add("en");
  add("Base");
  return list;
}

const std::map<std::string, std::string>* PluginBundle::table(const std::string& language,
                                                              const std::string& name) const {
  std::string key = language + "/" + name;
  auto it = tables_.find(key);
  // A null entry is a cached miss: a table that was absent or too large is not looked for again.
  if (it != tables_.end()) return it->second.get();
  std::unique_ptr<std::map<std::string, std::string>> entries;
  std::string path = resourcePath() + "/" + language + ".lproj/" + name + ".strings";
  std::ifstream in(path, std::ios::binary);
  if (in && isRegularFile(path)) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().size() <= static_cast<size_t>(kMaxStringsBytes)) {
      entries = std::make_unique<std::map<std::string, std::string>>();
      parseStringsTable(bytes.str(), entries.get());
    }
  }
  // Taken before the move; the entries stay at the same heap address when their owner moves into
  // the cache, so the pointer holds.
  const auto* result = entries.get();
  tables_[key] = std::move(entries);
  return result;
}

std::string PluginBundle::localizedString(const std::string& key, const std::string& table_) const {
  std::string name = table_.empty() ? "Localizable" : table_;
  if (!isSafePathElement(name)) return key;
  for (const std::string& language : languages()) {
    const auto* entries = table(language, name);
    if (!entries) continue;
    auto it = entries->find(key);
    if (it != entries->end()) return it->second;
  }
  return key;
}

// Tells a missing text from a translation that equals its key, which the result of localizedString
// cannot.
bool PluginBundle::hasLocalizedString(const std::string& key, const std::string& table_) const {
  std::string name = table_.empty() ? "Localizable" : table_;
  if (!isSafePathElement(name)) return false;
  for (const std::string& language : languages()) {
    const auto* entries = table(language, name);
    if (entries && entries->count(key)) return true;
  }
  return false;
}

std::string PluginBundle::pathForResource(const std::string& name, const std::string& type,
                                          const std::string& subfolder) const {
  std::string file = type.empty() ? name : name + "." + type;
  if (!isSafePathElement(file)) return std::string();
  std::string base = resourcePath();
  if (!subfolder.empty()) {
    if (!isSafePathElement(subfolder)) return std::string();
    base += "/" + subfolder;
  }
  for (const std::string& language : languages()) {
    std::string path = base + "/" + language + ".lproj/" + file;
    if (isRegularFile(path)) return path;
  }
  std::string path = base + "/" + file;
  return isRegularFile(path) ? path : std::string();
}

std::string PluginBundle::pathForImageResource(const std::string& name) const {
  // A type is tried in each language and then outside the language folders before the next type,
  // so an unlocalized png wins over a localized tiff.
  for (const char* type : {"png", "tiff", "icns", "pdf"}) {
    std::string path = pathForResource(name, type);
    if (!path.empty()) return path;
  }
  return std::string();
}

widgets::ObjectRef PluginBundle::createPrincipal() const {
  // A bundle from openResources has run no entry, so its principal name is empty and the result is
  // null.
  return principal_.empty() ? nullptr : classes_->create(principal_);
}

}  // namespace bundle
}  // namespace platform
