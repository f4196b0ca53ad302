// The UI-constraint engine of the mono panes: a copy of the PPD's
// constraints per pane, the pane's selection of those that name one of its
// keywords, and the pass that runs on every refresh (after every control
// and item was enabled): choices the PPD forbids with another option's
// current value are disabled, a control left on one is moved to the first
// enabled choice (stored and marked), a control with no choice left, or
// with one, is disabled, and the controls related to a disabled one are
// greyed.
#pragma once
#include <cups/ppd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ControlData.h"
#include "CoreContext.h"
#include "PPDKeyTable.h"
#include "UIConstraintsList.h"

namespace panelib {

// The (keyword, current value) pairs one pass has looked up, newest first.
using TicketValueCache = std::vector<std::pair<std::string, std::string>>;

// Copies the PPD's constraints into the list: 0, or -50 for a null
// argument.
int UIConstraintsPPDInitializeArgument(ppd_file_t* ppd, _UIConstraintsList* list);
// The constraints whose first or second option is a keyword of the key
// table, in PPD order, in a new node of the list; *count their number.
// Null only for a null list.
const std::vector<PPDConstraint>* CreateUIConstrainstPPDListForEveryUserPaneArgument(
    const PPDKeyTableRow* keyTable, int32_t* count, _UIConstraintsList* list);
// Frees the list's nodes: 0.
int ReleaseUIConstrainstPPDListForEveryUserPaneArgument(_UIConstraintsList* list);
// Frees the copy of the PPD's constraints: 0, or -50 for null.
int UIConstraintsPPDFinalize(_UIConstraintsList* list);

// One pass over the control-data table: 0.
int UpdateUIConstraintsPPDArgument(const std::vector<PPDConstraint>* constraints, int32_t count,
                                   const PPDKeyTableRow* keyTable, int32_t keyTableRows,
                                   CTbl* table, SessionRecord* record);
// The constraint part of a pass.
int UpdateUIConstraintsPPDImplementArgument(const std::vector<PPDConstraint>* constraints,
                                            int32_t count, const PPDKeyTableRow* keyTable,
                                            int32_t ignored, CTbl* table, TicketValueCache* cache,
                                            SessionRecord* record);
// One constraint that holds, applied to the control of its second option.
void UIConstraintsPPDDisableSingleControlOrItemArgument(PDEControlData* row, ppd_file_t* ppd,
                                                        const PPDConstraint* constraint,
                                                        SessionRecord* record);
// Disables a control with items of which exactly one is enabled.
void vDisableBody(PDEControlData* row);
// Greys the related controls (at most 16) of a disabled control.
void UIConstraintsPPDDisableRelatedControl(CTbl* table, PDEControlData* row,
                                           const PPDKeyTableRow* keyTable, int32_t keyTableRows);

}  // namespace panelib
