// The document's paper as the page format gives it, and the PPD page-size
// key it stands for: the constraint engine takes that key as the current
// value of "PageSize" when the settings hold none.
#pragma once
#include <optional>
#include <string>

#include "CoreContext.h"
#include "PPDUIOption.h"

namespace panelib {

// The print-settings key that asks to scale the document to the paper
// (the number 2).
extern const char* const kPageToPaperMappingTypeKey;

// The PageSize key of the document's paper: the choice of exactly its size,
// else (a size within the PPD's custom range) the paper's own name, else
// the PPD's default size; with scaling to the paper, the destination
// paper's choice (by its text, without regard to case) or name. None
// without session record, the PageSize record or the page format's paper.
std::optional<std::string> GetPaperNameByStandardTicketArgument(SessionRecord* record);

// The page format's paper name, its unadjusted rectangle, its orientation
// and the destination paper's name: 0, or a negative status.
int GetDocumentPaperName(SessionRecord* record, std::string* name);
int GetDocumentPaperRect(SessionRecord* record, PaperRect* rect);
int GetDocumentOrientation(SessionRecord* record, int* orientation);
int GetDestinationPaperName(SessionRecord* record, std::string* name);

// Width and height each within the PPD's custom page-size range.
bool IsCustomPaperSizeWithinRange(SessionRecord* record, const PaperRect& rect);
// Whether the settings ask to scale the document to the paper.
bool IsDocumentUseFitToPage(SessionRecord* record);

}  // namespace panelib
