// Opening a file renderer writes: only a regular file is written, and a
// FIFO or a device in its place is refused without waiting for it.
#pragma once
#include <string>

// Opens path with these flags (O_NOFOLLOW, O_CLOEXEC and, for the open
// itself, O_NONBLOCK added; created with mode 0600). The descriptor when
// it is a regular file; -1 otherwise, with notRegular set when the path
// names something else (a FIFO, a device, a folder, a link) and errno
// kept from the open when it could not be opened at all.
int openRegularFile(const std::string& path, int flags, bool& notRegular);
