// The text fields of the mono panes: each is bound to its pane-table row
// and takes, while the user types, only the characters its key allows and
// at most its key's display width (edit-info table, East-Asian columns). A
// change that makes the text too wide is undone whole; characters outside
// the class are dropped. The bundle registers both classes under their
// suffixed names ("VDTextField_<suffix>", base "NSTextField";
// "VDSecureTextField_<suffix>", base "NSSecureTextField").
#pragma once
#include <cstdint>
#include <string>

#include "PaneTable.h"
#include "widgets/TextField.h"

namespace panelib {

using platform::widgets::FieldEditor;

// What the pane and the set-up tell either class.
class VDTextFieldBinding {
 public:
  virtual ~VDTextFieldBinding() = default;
  virtual void setOldValue(const std::string& text) = 0;
  virtual void setMaxLength(int16_t width) = 0;
  virtual void setTable(PaneTableRow* row) = 0;
};

// What both classes share, over the platform's field class.
template <class Base>
class VDTextFieldBase : public Base, public VDTextFieldBinding {
 public:
  void setOldValue(const std::string& text) override { oldValue = text; }
  void setMaxLength(int16_t width) override { maxLen = width; }
  void setTable(PaneTableRow* row) override { ctrlTable = row; }
  // The field editor of the current edit (none between sessions).
  FieldEditor* textObj() const { return this->currentEditor(); }

  void textDidChange() override;
  bool textShouldBeginEditing(FieldEditor& editor) override {
    oldValue = this->stringValue();
    return Base::textShouldBeginEditing(editor);
  }

  PaneTableRow* ctrlTable = nullptr;  // not owned; the pane's table outlives its fields' use
  int16_t maxLen = 0;
  std::string oldValue;  // the last accepted text
};

class VDTextField : public VDTextFieldBase<platform::widgets::TextField> {
 public:
  // The text becomes the accepted one and the row's value.
  bool textShouldEndEditing(FieldEditor& editor) override;
};

class VDSecureTextField : public VDTextFieldBase<platform::widgets::SecureTextField> {};

// The binding of a control that is one of the two classes, else null.
VDTextFieldBinding* VDTextFieldBindingOf(platform::widgets::View* control);

// Binds every edit-text row's field to its row and its key's width.
void VDTextFieldSetup(PaneTable* table);
// Hides the field of a password key that is no secure text field.
void VDTextFieldClassCheck(PaneTable* table);

// The control's text: empty / its length in UTF-16 units / whether its
// integer value is 0. A missing control or one without text is empty.
bool IsEmptyEditText(const platform::widgets::View* control);
size_t GetLengthEditText(const platform::widgets::View* control);
bool IsZeroEditText(const platform::widgets::View* control);

}  // namespace panelib
