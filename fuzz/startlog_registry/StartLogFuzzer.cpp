// Arbitrary "/tmp/startlog" registries through the start of the trace
// settings, in a private folder. The first byte picks the program (its log
// name); the rest is the registry. When the registry names the program with
// a path, it stays byte for byte; otherwise it is rewritten as entries in
// strict byte order of their names, each holding "=", joined by CR LF, with
// the program's own entry among them and nothing after the last.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "LogSettings.h"
#include "Logger.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

const char* const kNames[] = {"devcmdfilter", "optprobe", "renderer.log"};

// The folder of the run, emptied after every input and removed at exit.
const std::string& folder() {
  static std::string path;
  if (path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-startlog-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) abort();
    path = name.data();
    std::atexit([] { rmdir(folder().c_str()); });
  }
  return path;
}

void emptyFolder() {
  DIR* d = opendir(folder().c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") unlink((folder() + "/" + name).c_str());
  }
  closedir(d);
}

std::string readWhole(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  check(fd >= 0);
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fd);
  return text;
}

void writeWhole(const std::string& path, const std::string& text) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  check(fd >= 0);
  check(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
  close(fd);
}

// The path the registry text gives name, read as the settings read it.
bool namesWithPath(const std::string& text, const std::string& name) {
  std::string path;
  bool found = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t lf = text.find('\n', start);
    std::string line = text.substr(start, lf == std::string::npos ? lf : lf - start);
    start = lf == std::string::npos ? text.size() : lf + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    if (eq == std::string::npos || line.compare(0, eq, name) != 0 || eq != name.size()) continue;
    size_t end = line.find('=', eq + 1);
    path = line.substr(eq + 1, end == std::string::npos ? end : end - eq - 1);
    found = true;
  }
  return found && !path.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string name = kNames[data[0] % 3];
  const std::string registry(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string marker = folder() + "/startlog";
  writeWhole(marker, registry);
  LogSettings::setStartLogPathForTesting(marker);

  // The start line goes to standard error; keep it out of the fuzzer's.
  int saved = dup(2);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(null, 2);
  close(null);
  LogSettings::initialize(true, name, folder() + "/");
  dup2(saved, 2);
  close(saved);
  check(LogSettings::instance() && LogSettings::instance()->isLogEnabled());
  const std::string logPath = LogSettings::instance()->getLogFilePath();
  LogSettings::deleteInstatnce();

  const std::string after = readWhole(marker);
  if (namesWithPath(registry, name)) {
    check(after == registry);
  } else {
    check(after.size() >= 2 && after.compare(after.size() - 2, 2, "\r\n") != 0);
    std::string previous;
    bool own = false;
    size_t start = 0;
    for (bool first = true; start <= after.size(); first = false) {
      size_t sep = after.find("\r\n", start);
      std::string entry = after.substr(start, sep == std::string::npos ? sep : sep - start);
      size_t eq = entry.find('=');
      check(eq != std::string::npos);
      std::string entryName = entry.substr(0, eq);
      check(first || previous < entryName);
      previous = entryName;
      own = own || entry == name + "=" + logPath;
      if (sep == std::string::npos) break;
      start = sep + 2;
    }
    check(own);
  }
  emptyFolder();
  return 0;
}
