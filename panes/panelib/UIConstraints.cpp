// The UI-constraint engine.
#include "UIConstraints.h"

#include <cstring>

#include "DocumentPaper.h"
#include "JobTicket.h"
#include "Trace.h"

namespace panelib {
using platform::printing::kParamErr;

namespace {

// Applies a PPD's UI constraints to a pane's controls: while one option stands on a given choice,
// the conflicting choice or control of another is disabled. The constraints are first copied from
// the PPD, then each pane gets its own selection, kept in a linked list, and an update applies
// such a selection to the pane's table. An update makes two passes, one over the constraints and
// one over the rows, because the second judges by what the first disabled. Controls and items are
// only disabled here, so enabling them again is up to the caller before an update.
constexpr int32_t kMaxRelatedControls = 16;

void copyField(char (&field)[kConstraintFieldSize], const char* text) {
  // A longer text is cut to the field size less one, which leaves room for the zero.
  size_t n = strnlen(text, kConstraintFieldSize - 1);
  std::memcpy(field, text, n);
  field[n] = 0;
}

bool keywordIs(const char* keyword, const char* field) {
  return std::strcmp(keyword, field) == 0;
}

// The current value of the option: this pass's cache, the per-printer
// settings, the document's paper for "PageSize", else the PPD's marked
// choice.
std::string currentValue(const _PPDUIOption& option, const char* keyword, TicketValueCache* cache,
                         SessionRecord* record) {
  // The cache goes first, so a value read earlier in the pass stays in use even if a control is
  // moved and saved later in it.
  for (const auto& entry : *cache) {
    if (entry.first == keyword) return entry.second;
  }
  std::string value;
  bool found = PDECustomGetJobTicketPPDDict(record, keyword, &value) == 0;
  if (!found && keywordIs("PageSize", keyword)) {
    std::optional<std::string> paper = GetPaperNameByStandardTicketArgument(record);
    found = paper.has_value();
    if (found) value = *paper;
  }
  if (found) {
    // Values from the settings or the document are cached; the PPD's marked choice below is looked
    // up anew each time.
    cache->insert(cache->begin(), {keyword, value});
    return value;
  }
  const std::string* marked = PPDUIOptionIndexToKey(&option, option.curIndex);
  return marked ? *marked : std::string();
}

PDEControlData* controlOfOption(CTbl* table, const char* option) {
  for (PDEControlData& row : table->rows) {
    // Static text is passed over even when its key matches, so the row found is one the user can
    // operate. The first match wins.
    if (row.key && row.kind != kKindStaticText && *row.key == option) return &row;
  }
  return nullptr;
}

bool isChoiceKind(uint32_t kind) {
  return kind == kKindCheckBox || kind == kKindPopUp || kind == kKindRadioGroup;
}

// Moves a control off the forbidden choice it stands on.
void leaveForbiddenChoice(PDEControlData* row, const _PPDUIOption& option, const char* choice) {
  if (row->kind == kKindCheckBox) {
    const std::string* first = PPDUIOptionIndexToKey(&option, 0);
    // The box goes to its other state: with the choices Off and On, forbidding Off sets 1 and
    // forbidding On sets 0.
    PDEControlDataSetIntValue(row, first && *first == choice ? 1 : 0, true);
    return;
  }
  int items = PDEControlDataItemGetCount(row);
  // Takes the first enabled item. The forbidden one must already be disabled when this runs, or it
  // could be chosen again.
  for (int item = 1; item <= items; ++item) {
    if (PDEControlDataItemIsEnabled(row, item)) {
      PDEControlDataSetIntValue(row, item, false);
      return;
    }
  }
  // No item is left, so the control shows the first one and is disabled as a whole.
  PDEControlDataSetIntValue(row, 1, false);
  PDEControlDataSetEnabled(row, false);
}

}  // namespace

int UIConstraintsPPDInitializeArgument(ppd_file_t* ppd, _UIConstraintsList* list) {
  if (!ppd || !list) return kParamErr;
  // A PPD without constraints is a success and leaves the list as it was.
  if (ppd->num_consts <= 0 || !ppd->consts) return 0;
  list->ppdConstT.assign(static_cast<size_t>(ppd->num_consts), PPDConstraint());
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& from = ppd->consts[i];
    PPDConstraint& to = list->ppdConstT[static_cast<size_t>(i)];
    // The texts are copied, so the list does not depend on the PPD staying open.
    copyField(to.option1, from.option1);
    copyField(to.choice1, from.choice1);
    copyField(to.option2, from.option2);
    copyField(to.choice2, from.choice2);
  }
  list->iNumOfUIConstraints = ppd->num_consts;
  return 0;
}

const std::vector<PPDConstraint>* CreateUIConstrainstPPDListForEveryUserPaneArgument(
    const PPDKeyTableRow* keyTable, int32_t* count, _UIConstraintsList* list) {
  if (!list) return nullptr;
  auto node = std::make_unique<ConstraintListNode>();
  for (const PPDConstraint& c : list->ppdConstT) {
    bool selected = false;
    // The table ends at a null or empty keyword. A match on either side of the constraint selects
    // it, and a match on both still adds it once.
    for (const PPDKeyTableRow* row = keyTable; row && row->keyword && row->keyword[0]; ++row) {
      selected =
          selected || keywordIs(row->keyword, c.option1) || keywordIs(row->keyword, c.option2);
    }
    if (selected) node->constraints.push_back(c);
  }
  if (count) *count = static_cast<int32_t>(node->constraints.size());
  _DebugLog("iCstLocalCounts = %d", node->constraints.size());
  // Taken before the node is moved into the list. The move passes on ownership and leaves the node
  // where it is, so the pointer stays good until the list is released.
  const std::vector<PPDConstraint>* selection = &node->constraints;
  if (!list->pTopOfLocalCtrl) {
    list->pTopOfLocalCtrl = std::move(node);
    list->iNumOfLocalAlloc = 1;
    return selection;
  }
  ConstraintListNode* last = list->pTopOfLocalCtrl.get();
  // Walks to the last node, bounded by the count as well as by the links.
  for (int32_t n = 1; n < list->iNumOfLocalAlloc && last->next; ++n) last = last->next.get();
  node->previous = last;
  last->next = std::move(node);
  ++list->iNumOfLocalAlloc;
  return selection;
}

// Frees every selection the list holds, so pointers returned by the create function must not be
// used after this call.
int ReleaseUIConstrainstPPDListForEveryUserPaneArgument(_UIConstraintsList* list) {
  if (!list) return 0;
  // One node at a time, so a long list never recurses.
  std::unique_ptr<ConstraintListNode> node = std::move(list->pTopOfLocalCtrl);
  while (node) node = std::move(node->next);
  list->iNumOfLocalAlloc = 0;
  return 0;
}

// Drops only the constraints copied from the PPD. The panes' selections hold copies of their own
// and remain until they are released.
int UIConstraintsPPDFinalize(_UIConstraintsList* list) {
  if (!list) return kParamErr;
  list->ppdConstT.clear();
  list->ppdConstT.shrink_to_fit();
  list->iNumOfUIConstraints = 0;
  return 0;
}

int UpdateUIConstraintsPPDArgument(const std::vector<PPDConstraint>* constraints, int32_t count,
                                   const PPDKeyTableRow* keyTable, int32_t keyTableRows,
                                   CTbl* table, SessionRecord* record) {
  if (!table) return 0;
  TicketValueCache cache;
  UpdateUIConstraintsPPDImplementArgument(constraints, count, keyTable, keyTableRows, table, &cache,
                                          record);
  for (PDEControlData& row : table->rows) {
    if (row.kind == kKindStaticText) continue;
    // Comes before the related controls, since it may disable this row and only a disabled row
    // passes that on.
    vDisableBody(&row);
    UIConstraintsPPDDisableRelatedControl(table, &row, keyTable, keyTableRows);
  }
  return 0;
}

int UpdateUIConstraintsPPDImplementArgument(const std::vector<PPDConstraint>* constraints,
                                            int32_t count, const PPDKeyTableRow*, int32_t,
                                            CTbl* table, TicketValueCache* cache,
                                            SessionRecord* record) {
  ppd_file_t* ppd = nullptr;
  if (!constraints || !table || !cache || GetPPDReference(record, &ppd) != 0 || !ppd) return 0;
  // A negative count means none and one too large is cut to the list: 5 with three constraints
  // gives 3.
  size_t n = count < 0 ? 0 : std::min(constraints->size(), static_cast<size_t>(count));
  _DebugLog("iCstCount =%d ", n);
  for (size_t i = 0; i < n; ++i) {
    const PPDConstraint& c = (*constraints)[i];
    _PPDUIOption option;
    if (!SetupPPDUIOption(&option, ppd, c.option1)) continue;
    // Only the first side is compared with the current value, so the opposite direction of a
    // conflict takes a constraint of its own.
    if (currentValue(option, c.option1, cache, record) != c.choice1) continue;
    _DebugLog("Constraints [%s]:[%s] vs [%s]:[%s]", c.option1, c.choice1, c.option2, c.choice2);
    if (PDEControlData* row = controlOfOption(table, c.option2)) {
      UIConstraintsPPDDisableSingleControlOrItemArgument(row, ppd, &c, record);
    }
  }
  return 0;
}

void UIConstraintsPPDDisableSingleControlOrItemArgument(PDEControlData* row, ppd_file_t* ppd,
                                                        const PPDConstraint* constraint,
                                                        SessionRecord* record) {
  if (!row || !constraint || row->kind == kKindIcon) return;
  // These kinds have no single choices to block, so the whole control is disabled.
  if (!isChoiceKind(row->kind)) {
    _DebugLog("Undifined ControlType");
    PDEControlDataSetEnabled(row, false);
    return;
  }
  // An empty second choice stands for all choices of the option.
  if (!constraint->choice2[0]) {
    _DebugLog("No choice2 (CST ALL)");
    PDEControlDataSetEnabled(row, false);
    return;
  }
  _PPDUIOption option;
  SetupPPDUIOption(&option, ppd, row->key ? row->key->c_str() : "");
  for (int n = 0; n < option.numChoices && static_cast<size_t>(n) < option.choices.size(); ++n) {
    const std::optional<std::string>& key = option.choices[static_cast<size_t>(n)].key;
    if (!key || *key != constraint->choice2) continue;
    // Choices count from 0 and items from 1, so choice 2 is item 3.
    PDEControlDataItemSetEnabled(row, n + 1, false);
    std::string stored;
    if (row->key && PDECustomGetJobTicketPPDDict(record, *row->key, &stored) == 0 &&
        stored == constraint->choice2) {
      // The item is already disabled at this point, which keeps the search for another from
      // landing on it. The new value is then saved, so the settings no longer hold the forbidden
      // choice.
      leaveForbiddenChoice(row, option, constraint->choice2);
      PDECustomSetJobTicketWithArgument(row, record);
    }
    break;
  }
  // A check box cannot offer just one of its states, so it is disabled once its value has been
  // settled above.
  if (row->kind == kKindCheckBox) PDEControlDataSetEnabled(row, false);
}

void vDisableBody(PDEControlData* row) {
  int items = PDEControlDataItemGetCount(row);
  if (items <= 0) return;
  int enabled = 0;
  for (int item = 1; item <= items; ++item) enabled += PDEControlDataItemIsEnabled(row, item);
  // The sum is the number of enabled items. With one left of three there is nothing to choose, so
  // the control is disabled; with none left this function changes nothing.
  if (enabled == 1) PDEControlDataSetEnabled(row, false);
}

void UIConstraintsPPDDisableRelatedControl(CTbl* table, PDEControlData* row,
                                           const PPDKeyTableRow* keyTable, int32_t keyTableRows) {
  if (!row || !row->control) {
    _DebugLog("control is NULL.");
    return;
  }
  if (PDEControlDataIsEnabled(row)) {
    _DebugLog("Base control is enable.");
    return;
  }
  // Goes one level deep and over a limited number of controls. The relations of a control disabled
  // here are followed only if the caller's loop reaches its row afterwards.
  forEachRelatedControl(keyTable, keyTableRows, row->id, kMaxRelatedControls, [&](int32_t id) {
    _DebugLog("related control cid=%d", id);
    PDEControlDataSetEnabled(PDEControlDataGetByID(table, id), false);
  });
}

}  // namespace panelib
