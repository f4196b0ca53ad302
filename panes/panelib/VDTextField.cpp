// The mono panes' text fields and their set-up over a pane table.
#include "VDTextField.h"

#include <algorithm>

#include "ControlAccess.h"
#include "EastAsianWidth.h"
#include "EditInfo.h"
#include "KeyFilters.h"
#include "values/Utf16.h"

namespace panelib {
namespace {

using platform::widgets::Range;
using platform::widgets::TextField;

long length16(const std::string& text) {
  return static_cast<long>(platform::values::utf16Length(text));
}

// The caret after the field's text was replaced: shifted by the change in
// length, kept inside the new text (a text the program put into the field
// may hold characters the key refuses, so the shift can reach past either
// end).
void placeCaret(TextField& field, long caret, long shift) {
  long at = std::clamp(caret + shift, 0L, length16(field.stringValue()));
  if (FieldEditor* editor = field.currentEditor()) {
    editor->setSelectedRange(Range{static_cast<size_t>(at), 0});
  }
}

long caretOf(const TextField& field) {
  FieldEditor* editor = field.currentEditor();
  return editor ? static_cast<long>(editor->selectedRange().location)
                : length16(field.stringValue());
}

}  // namespace

template <class Base>
void VDTextFieldBase<Base>::textDidChange() {
  std::string current = stringConvertNormalize(this->stringValue()).value_or(this->stringValue());
  const char* key = ctrlTable ? ctrlTable->keyword : nullptr;
  // A field bound to no row has no limits.
  auto tooWide = [&](const std::string& text) {
    return ctrlTable && CFStringGetEastAsianWidth(text) > maxLen;
  };
  std::u16string units = platform::values::toUtf16(current);
  // The width ends at a character 0, which the class may drop: a change is
  // measured again once it is filtered. A text that begins with a 0 is
  // filtered too, so no class goes unchecked.
  std::optional<std::u16string> kept;
  if (!current.empty()) kept = CheckUniCharString(units.data(), units.size(), key);
  if (tooWide(current) || (kept && tooWide(platform::values::toUtf8(*kept)))) {
    long caret = caretOf(*this);
    this->setStringValue(oldValue);
    placeCaret(*this, caret, length16(oldValue) - static_cast<long>(units.size()));
    return;
  }
  if (kept) {
    long caret = caretOf(*this);
    this->setStringValue(platform::values::toUtf8(*kept));
    placeCaret(*this, caret, static_cast<long>(kept->size()) - static_cast<long>(units.size()));
  }
  oldValue = this->stringValue();
  if (ctrlTable) ctrlTable->value = this->stringValue();
  Base::textDidChange();
}

template class VDTextFieldBase<platform::widgets::TextField>;
template class VDTextFieldBase<platform::widgets::SecureTextField>;

bool VDTextField::textShouldEndEditing(FieldEditor& editor) {
  oldValue = stringValue();
  if (ctrlTable) ctrlTable->value = oldValue;
  return TextField::textShouldEndEditing(editor);
}

VDTextFieldBinding* VDTextFieldBindingOf(platform::widgets::View* control) {
  return dynamic_cast<VDTextFieldBinding*>(control);
}

void VDTextFieldSetup(PaneTable* table) {
  if (!table) return;
  for (PaneTableRow& row : *table) {
    if (row.kind == kRowEnd) break;
    VDTextFieldBinding* field = VDTextFieldBindingOf(row.control);
    if (row.kind != kRowEditText || !row.keyword || !field) continue;
    field->setTable(&row);
    field->setMaxLength(
        static_cast<int16_t>(std::clamp<int32_t>(GetEditTextMaxLength(row.keyword), 0, INT16_MAX)));
  }
}

void VDTextFieldClassCheck(PaneTable* table) {
  if (!table) return;
  for (PaneTableRow& row : *table) {
    if (row.kind == kRowEnd) break;
    if (!row.keyword || !IsEditTextPassword(row.keyword) || !row.control) continue;
    if (!row.control->isKindOfClass("NSSecureTextField")) row.control->setHidden(true);
  }
}

bool IsEmptyEditText(const platform::widgets::View* control) {
  return GetLengthEditText(control) == 0;
}

size_t GetLengthEditText(const platform::widgets::View* control) {
  const TextField* f = controlAs<TextField>(control);
  return f ? f->length() : 0;
}

bool IsZeroEditText(const platform::widgets::View* control) {
  const TextField* f = controlAs<TextField>(control);
  return !f || f->intValue() == 0;
}

}  // namespace panelib
