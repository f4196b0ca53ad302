// The booklet cover's media selection: which tray and which media type the
// cover sheet is fed from, as the print dialog names them.
#pragma once
#include <optional>
#include <string>

#include "ArgumentStore.h"

namespace psfinisher {

// The printer's tray code for a cover source; 7 is manual feed, 8 leaves
// the choice to the printer.
int setBookletSource(const std::string& source);

// The printer's name of a cover media type; none for the printer's own
// choice or an unknown type.
std::optional<std::string> bookletMediaName(const std::string& type);

// The PostScript that selects the cover's media, put after the line that
// opens the cover's page; empty when the printer keeps its own choice.
std::string coverMediaSelection(const argumentStore& options, const std::string& pageLine);

}  // namespace psfinisher
