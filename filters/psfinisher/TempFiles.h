// The finishing filter's files in a shared temporary folder: markers count
// only as regular files, written files are made without following links,
// exclusively and private to the user, and outside names are checked
// before they become part of a path.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace psfinisher {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The process's temporary folder: TMPDIR, else "/tmp".
std::string temporaryFolder();

// folder + "/" + name
std::string folderFile(const std::string& folder, const std::string& name);

// True for a regular file; a symbolic link does not count.
bool isRegularFileNoFollow(const std::string& path);

// A single path component: not empty, no "/", no "..".
bool isPlainFileName(const std::string& name);

bool isAllDigits(const std::string& text);

// Removes what stands at the path, then creates a new file there (O_EXCL,
// O_NOFOLLOW, mode 0600) open for reading and writing.
FilePtr createPrivateFile(const std::string& path);

// Opens a regular file for appending, created with mode 0600 when missing;
// a link at the path is not followed.
FilePtr openPrivateAppend(const std::string& path);

// Opens a regular file for reading without following a link at the path.
FilePtr openForReadNoFollow(const std::string& path);

// Reads a regular file (no device, no FIFO) of at most `limit` bytes. With
// followLink false a symbolic link at the path is refused.
bool readSmallRegularFile(const std::string& path, size_t limit, bool followLink,
                          std::string& bytes);

}  // namespace psfinisher
