// Text fields and their edit sessions.
#include "widgets/TextField.h"

#include <cstdlib>

#include "values/Utf16.h"
#include "widgets/Window.h"

namespace platform {
namespace widgets {

// Runs the edit session of a text field and moves the focus between fields. A session exists while
// editor_ is set: beginEditing creates it, replaceSelection passes each edit through the formatter
// before storing it, and endEditing or abortEditing drops it. The field holds the text and the
// editor just the selection, so a change of text must also place the caret. giveFocus closes other
// sessions before it opens one.
std::string FieldEditor::string() const {
  return field_->stringValue();
}

void FieldEditor::setSelectedRange(Range range) {
  size_t n = field_->length();
  // The location is clamped first, so the subtraction below cannot wrap around. In a text of 7
  // units, location 40 with length 5 becomes location 7 with length 0.
  if (range.location > n) range.location = n;
  if (range.length > n - range.location) range.length = n - range.location;
  selection_ = range;
}

TextField::TextField() {
  setClassInfo(ClassTable::host().find("NSTextField"));
}

TextField::~TextField() = default;

void TextField::setStringValue(const std::string& text) {
  text_ = text;
  if (editor_) editor_->setSelectedRange(Range{length(), 0});
}

long TextField::intValue() const {
  // Reads the leading number: "12a" gives 12, and text without one gives 0.
  return std::strtol(text_.c_str(), nullptr, 10);
}

size_t TextField::length() const {
  return values::utf16Length(text_);
}

bool TextField::beginEditing() {
  if (editor_) return true;
  if (!editable_) return false;
  auto editor = std::make_unique<FieldEditor>(this);
  // The editor is still local here, so a refusal leaves the field without a session.
  if (!textShouldBeginEditing(*editor)) return false;
  editor_ = std::move(editor);
  editor_->setSelectedRange(Range{length(), 0});
  changedInSession_ = false;
  return true;
}

bool TextField::replaceSelection(const std::string& text) {
  if (!editor_ && !beginEditing()) return false;
  Range sel = editor_->selectedRange();
  std::u16string units = values::toUtf16(text_);
  std::u16string insert = values::toUtf16(text);
  // The selection counts UTF-16 units, so the cut is made in UTF-16. Replacing location 1, length
  // 1 of "Jörg" with "oe" gives "Joerg" and the caret at 3.
  std::u16string proposed =
      units.substr(0, sel.location) + insert + units.substr(sel.location + sel.length);
  std::string partial = values::toUtf8(proposed);
  Range caret{sel.location + insert.size(), 0};
  if (formatter_) {
    std::string replacement, error;
    if (!formatter_->isPartialStringValid(partial, caret, text_, sel, &replacement, &error)) {
      // A refusal without a replacement drops the whole edit; with one, the edit goes on with that
      // text and the caret at its end.
      if (replacement.empty()) return false;
      partial = replacement;
      caret = Range{values::utf16Length(partial), 0};
    }
  }
  // The delegate hears of the beginning at the first accepted edit, not when the session opens.
  if (!changedInSession_) {
    changedInSession_ = true;
    if (delegate_) delegate_->controlTextDidBeginEditing(*this);
  }
  text_ = partial;
  editor_->setSelectedRange(caret);
  // Called after text and caret are stored, so an override can read both and change them again.
  textDidChange();
  return true;
}

bool TextField::endEditing() {
  if (!editor_) return true;
  if (!textShouldEndEditing(*editor_)) return false;
  // Dropped before the delegate is told, so isEditing() is already false in its callback, which
  // comes only if the session changed the text.
  editor_.reset();
  if (delegate_ && changedInSession_) delegate_->controlTextDidEndEditing(*this);
  changedInSession_ = false;
  return true;
}

bool TextField::abortEditing() {
  bool was = editor_ != nullptr;
  editor_.reset();
  changedInSession_ = false;
  return was;
}

bool TextField::selectText() {
  if (!beginEditing()) return false;
  editor_->setSelectedRange(Range{0, length()});
  return true;
}

bool TextField::textShouldBeginEditing(FieldEditor&) {
  return true;
}

void TextField::textDidChange() {
  if (delegate_) delegate_->controlTextDidChange(*this);
}

bool TextField::textShouldEndEditing(FieldEditor&) {
  return true;
}

SecureTextField::SecureTextField() {
  setClassInfo(ClassTable::host().find("NSSecureTextField"));
}

std::shared_ptr<TextField> makeLabel(const std::string& text) {
  auto label = std::make_shared<TextField>();
  label->setStringValue(text);
  label->setEditable(false);
  label->setBezeled(false);
  return label;
}

namespace {

// Ends the session of every field under view but keep; false when one
// keeps its session open.
bool endOtherSessions(View& view, const TextField* keep) {
  if (auto* field = dynamic_cast<TextField*>(&view)) {
    if (field != keep && field->isEditing() && !field->endEditing()) return false;
  }
  for (const auto& sub : view.subviews()) {
    // Stops at the first field that refuses; sessions ended before it stay ended.
    if (!endOtherSessions(*sub, keep)) return false;
  }
  return true;
}

}  // namespace

bool giveFocus(TextField& field) {
  if (!field.isEditable()) return false;
  if (Window* window = field.window()) {
    if (!window->makeFirstResponder(&field)) return false;
  } else {
    View* top = &field;
    while (top->superview()) top = top->superview();
    if (!endOtherSessions(*top, &field)) return false;
  }
  return field.selectText();
}

}  // namespace widgets
}  // namespace platform
