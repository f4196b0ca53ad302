// panekit's property lists: the model list, the user presets list and the
// administrator list, their paths and their atomic writes.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "PKPropertyLists.h"
#include "bundle/PluginBundle.h"
#include "plist/LibplistReader.h"
#include "plist/PlistWriter.h"
#include "system/Log.h"
#include "system/SystemPaths.h"
#include "system/UserAccount.h"
#include "veldora/InstallPaths.h"

namespace panekit {
namespace {

using platform::bundle::isSafePathElement;

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// The user's folder of the lists: $XDG_CONFIG_HOME (an absolute path),
// else ~/.config, then the package's subfolder.
std::string installedUserFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base = xdg && xdg[0] == '/'
                         ? std::string(xdg)
                         : platform::system::currentUserAccount().homeFolder + "/.config";
  return base + "/" + veldora::paths::kUserPlistSubdir;
}

std::string userFolder() {
  return platform::system::systemPath("userPlistFolder", installedUserFolder());
}

std::string adminFolder() {
  return platform::system::systemPath("adminPlistFolder", veldora::paths::kAdminPlistDir);
}

std::optional<std::string> listPath(const std::string& folder, const std::string& product,
                                    const std::string& queue) {
  if (folder.empty() || !isSafePathElement(product) || !isSafePathElement(queue)) {
    return std::nullopt;
  }
  return folder + "/" + product + "/" + queue + ".plist";
}

std::string parentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A list as a mutable dictionary; null when missing, unreadable or no
// dictionary. A link at the path is no list: it is never followed.
VDDictionaryRef readList(const std::optional<std::string>& path) {
  if (!path) return nullptr;
  struct stat st;
  if (lstat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  ValueRef list = platform::plist::LibplistReader().readFile(
      *path, platform::plist::Mutability::MutableContainers);
  return list && list->isDictionary() ? list : nullptr;
}

// The dictionary to work on: the file's, or an empty one where there is
// none (a link counts as none, and the save replaces it); null when there
// is no path, or the file is there but unreadable.
VDDictionaryRef workingList(const std::optional<std::string>& path) {
  if (!path) return nullptr;
  struct stat st;
  if (lstat(path->c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return Value::makeDictionary();
  VDDictionaryRef list = readList(path);
  if (!list) platform::system::logMessage("panekit: cannot read the list " + *path);
  return list;
}

// Makes the folder and its missing parents with the mode.
bool makeFolders(const std::string& folder, mode_t mode) {
  struct stat st;
  if (lstat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string parent = parentOf(folder);
  if (parent != folder && !makeFolders(parent, mode)) return false;
  return mkdir(folder.c_str(), mode) == 0 ||
         (errno == EEXIST && lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

// The product's folder of a list path, made when missing (the user's
// folders for the user alone); false when it is anything but a folder of
// its own (a link included).
bool ensureProductFolder(const std::string& path, mode_t listMode) {
  return makeFolders(parentOf(path), listMode == kUserListMode ? 0700 : 0755);
}

bool writable(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool listWritable(const std::optional<std::string>& path) {
  if (!path) return false;
  struct stat st;
  if (lstat(path->c_str(), &st) == 0) {
    // A link is replaced: only its folder counts.
    if (S_ISLNK(st.st_mode)) return writable(parentOf(*path));
    return S_ISREG(st.st_mode) && writable(*path) && writable(parentOf(*path));
  }
  // Missing: the folder it would be made in, or the nearest one there is
  // where the folders would be made.
  std::string folder = parentOf(*path);
  for (int depth = 0; depth < 64; ++depth) {
    if (lstat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) && writable(folder);
    std::string up = parentOf(folder);
    if (up == folder) return false;
    folder = up;
  }
  return false;
}

bool writeList(const VDDictionary& dict, const std::string& path, mode_t mode) {
  if (!dict.isDictionary() || !ensureProductFolder(path, mode)) return false;
  bool ok =
      platform::plist::writeFile(path, dict, platform::plist::Format::Xml, static_cast<int>(mode));
  if (!ok) platform::system::logMessage("panekit: cannot write the list " + path);
  return ok;
}

}  // namespace

std::optional<std::string> PDECoreModelListPath(const std::string& product) {
  if (!isSafePathElement(product)) return std::nullopt;
  std::string format =
      platform::system::systemPath("modelFolderFormat", veldora::paths::kModelDirFormat);
  if (format.find("%@") == std::string::npos) format += "/%@";
  return replaceAll(format, "%@", product) + "/Plist/PaneModel.plist";
}

ValueRef MyPListCreateRootDictionary(const std::string& product) {
  std::optional<std::string> path = PDECoreModelListPath(product);
  if (!path) return nullptr;
  struct stat st;
  if (stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  ValueRef list = platform::plist::LibplistReader().readFile(*path);
  return list && list->isDictionary() ? list : nullptr;
}

ValueRef MyPListCreateCustomInfoDictionary(const std::string& product, const std::string& section) {
  ValueRef root = MyPListCreateRootDictionary(product);
  ValueRef found = root ? root->get(section) : nullptr;
  return found && found->isDictionary() ? found : nullptr;
}

ValueRef MyEntryPListCreateCustomDictionaryArgument(VDSession session, const std::string& product,
                                                    const std::string& entry) {
  if (!session || !session->context.pluginName) return nullptr;
  ValueRef section = MyPListCreateCustomInfoDictionary(product, *session->context.pluginName);
  return section ? section->get(entry) : nullptr;
}

std::optional<std::string> CreateUserPListPathString(const std::string& product,
                                                     const std::string& queue) {
  return listPath(userFolder(), product, queue);
}

VDDictionaryRef CreateUserPListDictionary(const std::string& product, const std::string& queue) {
  return readList(CreateUserPListPathString(product, queue));
}

VDDictionaryRef CreateUserPlistVDDictionaryArgument(VDSession session) {
  return workingList(CreateUserPListPathString(PDECoreProductOf(session), PDECoreQueueOf(session)));
}

bool WriteUserPlistVDDictionaryArgument(VDSession session, const VDDictionary& dict) {
  std::optional<std::string> path =
      CreateUserPListPathString(PDECoreProductOf(session), PDECoreQueueOf(session));
  return path && WriteDictionaryToPlistFile(dict, *path, kUserListMode);
}

bool IsUserPListWritable(const std::string& product, const std::string& queue) {
  return listWritable(CreateUserPListPathString(product, queue));
}

std::optional<std::string> CreateAdminPListPathString(const std::string& product,
                                                      const std::string& queue) {
  return listPath(adminFolder(), product, queue);
}

VDDictionaryRef CreateAdminPListDictionary(const std::string& product, const std::string& queue) {
  return readList(CreateAdminPListPathString(product, queue));
}

VDDictionaryRef CreateAdminPListDictionaryArgument(VDSession session) {
  return CreateAdminPListDictionary(PDECoreProductOf(session), PDECoreQueueOf(session));
}

VDDictionaryRef CreateAdminPlistVDDictionary(VDSession session) {
  return workingList(
      CreateAdminPListPathString(PDECoreProductOf(session), PDECoreQueueOf(session)));
}

bool IsAdminPListWritable(const std::string& product, const std::string& queue) {
  return listWritable(CreateAdminPListPathString(product, queue));
}

bool WriteDictionaryToPlistFile(const VDDictionary& dict, const std::string& path, mode_t mode) {
  return writeList(dict, path, mode);
}

bool WriteVDDictionaryToPlistFile(const VDDictionary& dict, const std::string& path, mode_t mode) {
  return writeList(dict, path, mode);
}

std::string PDECoreProductOf(VDSession session) {
  return session && session->context.ppdProductName ? *session->context.ppdProductName
                                                    : std::string();
}

std::string PDECoreQueueOf(VDSession session) {
  return session && session->context.printQueueName ? *session->context.printQueueName
                                                    : std::string();
}

}  // namespace panekit
