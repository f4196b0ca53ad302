// Summaries: per summary-table row, its label and the display value of the
// control with its id, then the pane's custom hook.
#include "ControlAccess.h"
#include "PKInterface.h"
#include "PKProtectedValues.h"
#include "VDPaneObject.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"

namespace panekit {
namespace {

using panelib::controlAs;
using panelib::PDEControlData;

// Summary tables end at their id-0 row; a runaway table stops here.
constexpr int kMaxSummaryRows = 1024;

// The row's control as the summary shows it: a pop-up's item title; a
// PPD-bound check box's or radio group's choice text, an unbound one's
// "On" / "Off" (a radio group: its cell's title); an edit field's text, a
// secure one masked; a label's text.
std::string displayValue(const VDPaneObject& object, const PDEControlData& row) {
  using platform::widgets::Matrix;
  using platform::widgets::PopUpButton;
  using platform::widgets::TextField;
  if (const PopUpButton* p = controlAs<PopUpButton>(row.control)) return p->titleOfSelectedItem();
  if (row.kind == panelib::kKindCheckBox || row.kind == panelib::kKindRadioGroup) {
    if (row.ppdInfo) {
      int index = panelib::PDEControlDataGetIntValue(&row, true);
      const std::string* alias = panelib::PPDUIOptionIndexToAlias(row.ppdInfo.get(), index);
      return alias ? *alias : std::string();
    }
    if (const Matrix* m = controlAs<Matrix>(row.control)) {
      const platform::widgets::ButtonCell* cell = m->selectedCell();
      return cell ? cell->title : std::string();
    }
    return object.SpLocalizedString(panelib::PDEControlDataGetIntValue(&row, true) != 0 ? "On"
                                                                                        : "Off");
  }
  if (const TextField* f = controlAs<TextField>(row.control)) {
    return f->isKindOfClass("NSSecureTextField") ? VDChangePasswordMaskString(f->stringValue())
                                                 : f->stringValue();
  }
  return std::string();
}

}  // namespace

void VDPaneObject::summary(SummaryList* Label, SummaryList* Value, bool IndentOn) {
  const _SummaryKeyTable* table = CMSummaryTable();
  if (!table || !Label || !Value) return;
  for (int i = 0; i < kMaxSummaryRows; ++i) {
    const _SummaryKeyTable& row = table[i];
    if (row.id != 0) {
      const PDEControlData* control = nullptr;
      if (table_) {
        for (const PDEControlData& r : table_->rows) {
          if (r.id == row.id && r.kind != panelib::kKindIcon) {
            control = &r;
            break;
          }
        }
      }
      if (control) {
        Label->push_back(
            MakeSummaryLabelWithIndent(SpLocalizedString(row.label ? row.label : ""), IndentOn));
        Value->push_back(displayValue(*this, *control));
      }
    }
    if (row.custom) CMSummary(&row, Label, Value, IndentOn);
    if (row.id == 0) return;
  }
}

}  // namespace panekit
