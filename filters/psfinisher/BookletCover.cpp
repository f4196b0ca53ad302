// The booklet cover's media selection.
#include "BookletCover.h"

namespace psfinisher {
namespace {

// Turns two job options, the cover's source and its type, into one PostScript setpagedevice call.
// Both go through fixed tables that are matched exactly, and what the tables do not know falls
// back to the printer's choice. coverMediaSelection joins the two results and gives an empty
// string when neither option selects anything.
const int kManualFeed = 7;
const int kPrinterChoice = 8;

struct SourceRow {
  const char* value;
  int code;
};

const SourceRow kSources[] = {
    {"Tray1", 0},
    {"Tray2", 1},
    {"EnvDrawr2", 1},
    {"Tray3", 3},
    {"EnvDrawr3", 3},
    {"Tray4", 5},
    {"EnvDrawr4", 5},
    {"Tray5", 6},
    {"ManualPaper", kManualFeed},
    {"MultipurposeFeeder", 4},
};

struct MediaRow {
  const char* value;
  const char* name;
};

const MediaRow kMedia[] = {
    {"Plain", "Plain"},
    {"Card", "Card Stock"},
    {"Bond", "Bond"},
    {"Letterhead", "Letterhead"},
    {"Preprint", "Preprinted"},
    {"Colored", "Colored Paper"},
    {"Light", "Light"},
    {"Glossy", "Glossy Paper"},
    {"Heavy", "Heavy"},
    {"HeavyGlossy", "Heavy Glossy"},
    {"Labels", "Labels"},
    {"Vinyl", "Vinyl Labels"},
    {"Rough", "Rough"},
    {"Recycled", "Recycled"},
    {"Custom1", "Custom Type 1"},
    {"Custom2", "Custom Type 2"},
    {"Custom3", "Custom Type 3"},
    {"Custom4", "Custom Type 4"},
    {"Custom5", "Custom Type 5"},
    {"Custom6", "Custom Type 6"},
};

// Writes the tray part of the dictionary with a trailing blank so that /MediaType can follow. Code
// 1 gives "/ManualFeed false /MediaPosition 1 ", while 7 sends no position and 8 adds nothing.
std::string sourceAttributes(int code) {
  if (code == kManualFeed) return "/ManualFeed true ";
  if (code == kPrinterChoice) return "";
  return "/ManualFeed false /MediaPosition " + std::to_string(code) + " ";
}

}  // namespace

int setBookletSource(const std::string& source) {
  for (const SourceRow& row : kSources) {
    if (source == row.value) return row.code;
  }
  // Unknown, empty or differently cased names end here, so "tray2" gives 8 and not 1.
  return kPrinterChoice;
}

std::optional<std::string> bookletMediaName(const std::string& type) {
  for (const MediaRow& row : kMedia) {
    if (type == row.value) return std::string(row.name);
  }
  return std::nullopt;
}

std::string coverMediaSelection(const argumentStore& options, const std::string& pageLine) {
  auto source = options.getValue("QNBookletCoverSource");
  const int code = source ? setBookletSource(*source) : kPrinterChoice;
  auto type = options.getValue("QNBookletCoverType");
  auto name = type ? bookletMediaName(*type) : std::nullopt;
  // The page line is left out as well, so an empty result means there is nothing to insert. A
  // known type with code 8 still goes on and sends /MediaType alone.
  if (!name && code == kPrinterChoice) return "";
  std::string attributes = sourceAttributes(code);
  if (name) attributes += "/MediaType (" + *name + ")";
  // The "[" sets a mark and "stopped" catches an error from setpagedevice. cleartomark then
  // removes whatever is left on the stack, so a refused request does not end the job.
  return pageLine + "[{\n<< /DeferredMediaSelection true " + attributes +
         " >> setpagedevice\n} stopped cleartomark\n";
}

}  // namespace psfinisher
