// Where PaneSuite's help book lies: an install setting, a path format whose
// "%@" is the PPD's manufacturer. The store registers the book found there
// and the panels open it; when no book is there the host shows its own help.
#pragma once
#include <optional>
#include <string>

namespace panesuite {

// The format in use: the installed one, or the one a test set.
std::string helpBookPathFormat();
// Points the format elsewhere (tests); an empty format restores the
// installed one.
void setHelpBookPathFormatForTesting(const std::string& format);

// The help book's path for a manufacturer. The manufacturer comes from the
// PPD, so it must be one path element (not empty, not ".", no "/", no "..",
// no NUL); otherwise there is no path.
std::optional<std::string> helpBookPath(const std::optional<std::string>& manufacturer);

}  // namespace panesuite
