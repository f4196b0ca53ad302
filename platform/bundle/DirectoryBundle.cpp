// Resources looked up in a bundle folder.
#include "bundle/DirectoryBundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace platform {
namespace bundle {
namespace {

// Finds localized files in a bundle folder, and the folder itself. pathForResource checks the
// language code and the file name before it joins them into a path, so neither can add a path step
// of its own, and answers the path of a regular file or an empty string. folderFor prefers a
// folder beside the running program to the installed one.
bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isSafeName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

std::string programFolder() {
  std::vector<char> buffer(4096);
  ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long target without an error and adds no end mark, so a length that fills the
  // buffer is treated as a failure and the text is built from the length.
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return std::string();
  std::string path(buffer.data(), static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool isSafeLocalization(const std::string& localization) {
  if (localization.empty()) return false;
  for (char c : localization) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '-' && c != '_') return false;
  }
  return true;
}

std::string DirectoryBundle::pathForResource(const std::string& name, const std::string& type,
                                             const std::string& localization) const {
  // The name is checked after joining: name "." with an empty type makes ".." and is refused.
  if (folder_.empty() || !isSafeLocalization(localization) || !isSafeName(name + "." + type)) {
    return std::string();
  }
  std::string path = folder_ + "/" + localization + ".lproj/" + name + "." + type;
  return isRegularFile(path) ? path : std::string();
}

std::string DirectoryBundle::folderFor(const std::string& identifier,
                                       const std::string& installedFolder) {
  std::string program = programFolder();
  if (!program.empty() && isSafeName(identifier)) {
    std::string beside = program + "/" + identifier;
    if (isFolder(beside)) return beside;
  }
  return installedFolder;
}

}  // namespace bundle
}  // namespace platform
