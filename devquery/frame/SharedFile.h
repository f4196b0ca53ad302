// Opening files that live in folders other users can write to (/tmp, the
// CUPS temporary folder): never through a planted link, never a device or
// pipe, new files private to the owner, replacement by atomic rename.
#pragma once
#include <sys/types.h>

#include <string>

namespace sharedfile {

// A regular file (checked with lstat, then on the open descriptor) opened
// for reading; -1 when the path is missing, a link or not a regular file.
int openRegularForReading(const std::string& path);

// Opens for appending, creating with mode 0600. Only a file of the running
// user's own that nobody else may write to and that has no other name is
// taken: a link, a folder or device, another user's file (which that user
// could read), a file others may write to, a hard link to a file elsewhere
// are all refused. -1 on failure.
int openForAppend(const std::string& path);

// A new file of mode 0600 beside path, named path + "." and six unique
// characters, opened for appending; its name in created. -1 on failure.
int createUniqueForAppend(const std::string& path, std::string& created);

// Reads everything from fd into out; false on a read error.
bool readAll(int fd, std::string& out);

// Writes all bytes, retrying short writes; false on an error.
bool writeAll(int fd, const std::string& bytes);

// Replaces path with bytes: a fresh file under a unique name in the same
// folder (mode 0600, then chmod to mode), renamed over path. The old file
// stays untouched when any step fails.
bool replaceAtomically(const std::string& path, const std::string& bytes, mode_t mode);

}  // namespace sharedfile
