// The staged installation and its view at the install paths.
#include "support/InstalledTree.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/Process.h"

namespace testsupport {
namespace {

// install fills a staging folder through DESTDIR, and showAtInstallPaths then lays that folder
// over the real paths with read-only overlays in a private mount namespace. The namespace the
// process came from is kept as an open descriptor, and the destructor goes back to it. hide mounts
// without making a namespace of its own, so it belongs after a successful showAtInstallPaths;
// before that its mount would land in the system's own view.
std::string normal(const std::string& path) {
  std::string p = std::filesystem::path(path).lexically_normal().string();
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool isFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The nearest folder of the path that the system has.
std::string existingFolder(std::string path) {
  while (path.size() > 1 && !isFolder(path)) path = std::filesystem::path(path).parent_path();
  return path;
}

// The slash is part of the comparison, so "/usr/lib64" is not taken to be inside "/usr/lib".
bool inside(const std::string& path, const std::string& folder) {
  return path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0;
}

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

InstalledTree::InstalledTree(std::string destDir) : destDir_(normal(destDir)) {}

// A negative descriptor means no namespace was saved and there is nothing to return to. The
// overlays need no unmounting: they vanish with the private namespace once no process is left in
// it.
InstalledTree::~InstalledTree() {
  if (outerNamespace_ < 0) return;
  (void)!setns(outerNamespace_, CLONE_NEWNS);
  close(outerNamespace_);
}

bool InstalledTree::install(const std::string& cmake, const std::string& buildDir,
                            std::string* why) const {
  ProcessSpec spec;
  spec.argv = {cmake, "--install", buildDir};
  spec.env = {{"PATH", "/usr/bin:/bin"}, {"DESTDIR", destDir_}};
  spec.timeoutSeconds = 120;
  ProcessResult r = runProcess(spec);
  if (r.exitCode == 0) return true;
  return fail(why, "cmake --install " + buildDir + " failed:\n" + r.out + r.err);
}

bool InstalledTree::showAtInstallPaths(const std::vector<std::string>& folders, std::string* why) {
  if (geteuid() != 0) return fail(why, "needs root for a private mount namespace");
  // Each folder is laid over the nearest folder the system has; an overlay
  // inside another one would hide the outer one's view, so only the
  // outermost of them are mounted.
  std::vector<std::string> bases;
  for (const std::string& f : folders) {
    std::string folder = normal(f);
    if (folder.empty() || folder[0] != '/') return fail(why, "not an absolute folder: " + f);
    if (!isFolder(staged(folder))) return fail(why, "nothing was installed into " + folder);
    // If only /opt exists, "/opt/a/b" gets the base "/opt", and the overlay there brings in the
    // missing folders below it. A base of "/" is refused, as it would mean covering the whole
    // root.
    std::string base = existingFolder(folder);
    if (base == "/") return fail(why, "no system folder to lay " + folder + " over");
    bases.push_back(base);
  }
  std::sort(bases.begin(), bases.end());
  // Two folders can have the same base. inside also holds for equal paths, so the second one is
  // dropped.
  std::vector<std::string> outer;
  for (const std::string& b : bases)
    if (outer.empty() || !inside(b, outer.back())) outer.push_back(b);

  // Opened before unshare, while the process is still in the outer namespace, and only once, so
  // that a second call does not replace it with the private one.
  if (outerNamespace_ < 0) outerNamespace_ = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
  if (unshare(CLONE_NEWNS) != 0)
    return fail(why, std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno));
  // Without this the overlays could propagate to the system through shared mounts.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return fail(why, std::string("making / private: ") + std::strerror(errno));
  for (const std::string& base : outer) {
    // The first lower layer is the top one, so a staged file wins over the system's file of the
    // same name, and the rest of the system's folder stays visible. With no upper layer the view
    // cannot be written to.
    std::string lower = staged(base) + ":" + base;
    // Colons and commas separate overlayfs options and layers.
    if (std::count(lower.begin(), lower.end(), ':') != 1 || lower.find(',') != std::string::npos)
      return fail(why, "a folder name holds ':' or ',': " + lower);
    std::string options = "lowerdir=" + lower;
    if (mount("overlay", base.c_str(), "overlay", MS_RDONLY, options.c_str()) != 0)
      return fail(why, "overlay on " + base + ": " + std::strerror(errno));
  }
  return true;
}

bool InstalledTree::hide(const std::string& path, std::string* why) const {
  struct stat st;
  // A path that is missing or not a regular file counts as success, since there is no file to
  // cover. lstat keeps a symlink from being followed to its target.
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
  // The name stays in its folder, but opening it now reaches the null device and reads as empty.
  if (mount("/dev/null", path.c_str(), nullptr, MS_BIND, nullptr) == 0) return true;
  return fail(why, "covering " + path + ": " + std::strerror(errno));
}

}  // namespace testsupport
