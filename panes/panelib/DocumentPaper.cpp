// The document's paper and its PPD page-size key.
#include "DocumentPaper.h"

#include <cmath>

#include "PrintSettingsAccess.h"

namespace panelib {

// Works out which PPD page size the document's paper stands for. The small getters fetch the page
// format through the session record and read one property each;
// GetPaperNameByStandardTicketArgument combines them with the core context's paper list, which
// must be filled beforehand. A key is first chosen from the paper's size, and scaling to a
// destination paper may then replace it.
const char* const kPageToPaperMappingTypeKey = "com.apple.print.PageToPaperMappingType";

using platform::printing::kParamErr;

namespace {

constexpr int32_t kScaleToPaper = 2;

// Both ends count, so a paper exactly 900 wide fits a maximum of 900.
bool within(double value, float minimum, float maximum) {
  return value >= minimum && value <= maximum;
}

}  // namespace

int GetDocumentPaperName(SessionRecord* record, std::string* name) {
  PageFormat* pageFormat = nullptr;
  if (!name || VDGetPageFormat(record, &pageFormat) != 0) return kParamErr;
  return VDPageFormatGetPaperName(pageFormat, name);
}

int GetDocumentPaperRect(SessionRecord* record, PaperRect* rect) {
  PageFormat* pageFormat = nullptr;
  if (!rect || VDGetPageFormat(record, &pageFormat) != 0) return kParamErr;
  return VDGetDocumentPaperRect(pageFormat, rect);
}

int GetDocumentOrientation(SessionRecord* record, int* orientation) {
  PageFormat* pageFormat = nullptr;
  if (!orientation || VDGetPageFormat(record, &pageFormat) != 0) return kParamErr;
  return VDPageFormatGetOrientation(pageFormat, orientation);
}

int GetDestinationPaperName(SessionRecord* record, std::string* name) {
  PageFormat* pageFormat = nullptr;
  // The null page format is tested here because the paper is read directly below, while the other
  // getters pass the pointer on to the access functions.
  if (!name || VDGetPageFormat(record, &pageFormat) != 0 || !pageFormat) return kParamErr;
  // An empty destination name counts as none, and the caller's string is left as it was.
  if (pageFormat->paper().destinationName.empty()) return -1;
  *name = pageFormat->paper().destinationName;
  return 0;
}

bool IsCustomPaperSizeWithinRange(SessionRecord* record, const PaperRect& rect) {
  ppd_file_t* ppd = nullptr;
  if (GetPPDReference(record, &ppd) != 0 || !ppd) return false;
  // Absolute differences make the result independent of which edge has the larger coordinate.
  // Index 0 of the PPD's limits is the width and index 1 the height.
  double width = std::fabs(rect.right - rect.left);
  double height = std::fabs(rect.bottom - rect.top);
  return within(width, ppd->custom_min[0], ppd->custom_max[0]) &&
         within(height, ppd->custom_min[1], ppd->custom_max[1]);
}

bool IsDocumentUseFitToPage(SessionRecord* record) {
  PrintSettings* settings = nullptr;
  int32_t mapping = 0;
  return VDGetPrintSettings(record, &settings) == 0 &&
         VDPrintSettingsGetSInt32(settings, kPageToPaperMappingTypeKey, &mapping) == 0 &&
         mapping == kScaleToPaper;
}

std::optional<std::string> GetPaperNameByStandardTicketArgument(SessionRecord* record) {
  CoreContext* context = VDPDECoreGetContextArgument(record);
  _PPDUIOption* papers = PDECoreGetPPDPapers(context);
  std::string name;
  PaperRect rect;
  int orientation = 0;
  // The paper list is tested first, so without page sizes the page format is never asked. Name,
  // rectangle and orientation must then all be available, even if the name goes unused.
  if (!papers || PPDUIOptionGetItemCount(papers) <= 0 || GetDocumentPaperName(record, &name) != 0 ||
      GetDocumentPaperRect(record, &rect) != 0 ||
      GetDocumentOrientation(record, &orientation) != 0) {
    return std::nullopt;
  }
  std::optional<std::string> key;
  std::string found;
  // Size goes before name: a 595 by 842 paper called "Letter" gives "A4" if the PPD has that size.
  // The paper's own name serves only for a custom size within range, and the default only after
  // both have failed.
  if (PPDPaperSizeFindAdjustedPMRect(papers, rect, orientation, &found)) {
    key = found;
  } else if (IsCustomPaperSizeWithinRange(record, rect)) {
    key = name;
  } else if (const std::string* fallback = PPDUIOptionGetDefaultKey(papers)) {
    key = *fallback;
  }
  std::string destination;
  // Runs last because it overrides the choice by size. Without a destination name the earlier key
  // stands.
  if (IsDocumentUseFitToPage(record) && GetDestinationPaperName(record, &destination) == 0) {
    // The destination may be a choice's text, so "us letter" becomes the key "Letter"; a name the
    // PPD lacks, such as "Tabloid", is kept as it is.
    const std::string* choice = PPDUIOptionAliasToKey(papers, destination);
    key = choice ? *choice : destination;
  }
  // Still empty when no size matched, the custom range did not fit, the PPD names no default and
  // no destination applied.
  return key;
}

}  // namespace panelib
