// The administrator probe.
#include "AdminProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "plist/LibplistReader.h"
#include "plist/PlistWriter.h"
#include "system/SystemPaths.h"
#include "veldora/InstallPaths.h"

namespace panelib {
namespace {

// Removes the probe's own file: only when the path still names the file
// that was opened, so a file someone put there meanwhile stays.
void removeIfStillOurs(const std::string& path, int fd) {
  struct stat opened, now;
  if (fstat(fd, &opened) != 0 || lstat(path.c_str(), &now) != 0) return;
  if (opened.st_dev == now.st_dev && opened.st_ino == now.st_ino) unlink(path.c_str());
}

// One open of the probe: read-write in append mode; created (0664 under the
// mask 002 of the print dialog's platform) only when it did not exist.
int openForProbe(const std::string& path, bool create) {
  int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  if (create) flags |= O_CREAT | O_EXCL;
  mode_t previous = umask(002);
  int fd = open(path.c_str(), flags, 0664);
  int error = errno;
  umask(previous);
  errno = error;
  return fd;
}

}  // namespace

std::string adminPreferencesPath() {
  return platform::system::systemPath("adminPreferences", veldora::paths::kAdminPreferences);
}

bool VDPropertyIsWritable() {
  const std::string path = adminPreferencesPath();
  // A file that appears between the look and the exclusive create is
  // probed as it then is, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    struct stat st;
    bool existed = lstat(path.c_str(), &st) == 0;
    int fd = openForProbe(path, !existed);
    if (fd < 0) {
      if (!existed && errno == EEXIST) continue;
      return false;
    }
    if (!existed) removeIfStillOurs(path, fd);
    close(fd);
    return true;
  }
  return false;
}

bool VDPropertyGetString(const std::string& key, std::string* value) {
  if (!value) return false;
  platform::plist::LibplistReader reader;
  platform::values::ValueRef file = reader.readFile(adminPreferencesPath());
  const platform::values::Value* entry = file ? file->find(key) : nullptr;
  if (!entry || !entry->isString()) return false;
  *value = entry->text();
  return true;
}

bool VDPropertySetString(const std::string& key, const std::string& value) {
  if (!VDPropertyIsWritable()) return false;
  const std::string path = adminPreferencesPath();
  platform::plist::LibplistReader reader;
  platform::values::ValueRef file =
      reader.readFile(path, platform::plist::Mutability::MutableContainers);
  if (!file || !file->isDictionary()) file = platform::values::Value::makeDictionary();
  file->set(key, platform::values::Value::makeString(value));
  return platform::plist::writeFile(path, *file, platform::plist::Format::Xml, 0644);
}

}  // namespace panelib
