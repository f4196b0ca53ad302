// What the fuzz targets that run whole filters share: a folder of their own
// that is removed at exit, files in it, inputs split at NUL bytes into
// their parts, argument vectors, and the test that keeps a wake-on-LAN
// packet from being sent.
#pragma once
#include <cups/cups.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzzsupport {

inline std::vector<std::string>& madeFolders() {
  static std::vector<std::string> folders;
  return folders;
}

inline void removeMadeFolders() {
  std::error_code ignored;
  for (const std::string& folder : madeFolders()) std::filesystem::remove_all(folder, ignored);
}

// A new folder under /tmp named from prefix, removed when the fuzzer ends.
inline std::string makeFolder(const std::string& prefix) {
  std::string name = "/tmp/" + prefix + ".XXXXXX";
  std::vector<char> path(name.begin(), name.end());
  path.push_back('\0');
  if (!mkdtemp(path.data())) abort();
  if (madeFolders().empty()) atexit(removeMadeFolders);
  madeFolders().push_back(path.data());
  return path.data();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

inline std::string readFile(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) abort();
  std::string bytes;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
  fclose(f);
  return bytes;
}

// The input's first count parts, split at NUL bytes (the last takes the
// rest, NUL bytes included); missing parts are empty.
inline std::vector<std::string> parts(const std::string& input, size_t count) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i + 1 < count; ++i) {
    size_t nul = input.find('\0', start);
    if (nul == std::string::npos) break;
    out.push_back(input.substr(start, nul - start));
    start = nul + 1;
  }
  out.push_back(start <= input.size() ? input.substr(start) : std::string());
  out.resize(count);
  return out;
}

// The folders psjobfilter's seams point into: "tmp" for $TMPDIR, the model
// folder "model/M7" with the job-ticket tables given, and "old.plist", the
// system-version list of a system below 10.5.0.
inline void makeFilterFolders(const std::string& dir, const char* customizePlist) {
  for (const char* sub : {"/tmp", "/model", "/model/M7", "/model/M7/Plist"}) {
    mkdir((dir + sub).c_str(), 0700);
  }
  writeFile(dir + "/model/M7/Plist/FilterCustomize.plist", readFile(customizePlist));
  writeFile(dir + "/old.plist",
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ProductVersion</key>"
            "<string>10.4.11</string></dict></plist>\n");
}

// A descriptor that reads the bytes (a file in memory), or -1.
inline int memoryFile(const std::string& bytes) {
  int fd = memfd_create("fuzz", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (!bytes.empty() &&
      write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    close(fd);
    return -1;
  }
  return fd;
}

// argv for the strings, null-terminated; valid while they live.
inline std::vector<char*> argvOf(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  return argv;
}

// Whether the options ask psjobfilter for the wake-on-LAN packet, as it
// reads them.
inline bool asksForWakeOnLan(const std::string& options) {
  cups_option_t* parsed = nullptr;
  int n = cupsParseOptions(options.c_str(), 0, &parsed);
  const char* value = cupsGetOption("WoLEnable", n, parsed);
  bool on = value && (std::strncmp(value, "true", 4) == 0 || std::strncmp(value, "True", 4) == 0 ||
                      std::strncmp(value, "TRUE", 4) == 0);
  cupsFreeOptions(n, parsed);
  return on;
}

}  // namespace fuzzsupport
