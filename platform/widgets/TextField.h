// Text fields, labels and secure fields, with the field editor of an edit
// session. Text is UTF-8; the selection and lengths are in UTF-16 units.
// Every edit, typed or pasted, is first offered to the field's formatter
// (isPartialStringValid) and kept only when it agrees; then the field's
// text-change hook runs. An edit session is begin, any number of changes,
// end.
#pragma once
#include <memory>
#include <string>

#include "widgets/View.h"

namespace platform {
namespace widgets {

class TextField;

// The field editor of the field being edited: the selection in the field's
// text.
class FieldEditor {
 public:
  explicit FieldEditor(TextField* field) : field_(field) {}
  TextField* field() const { return field_; }
  std::string string() const;
  Range selectedRange() const { return selection_; }
  // Clamped into the text.
  void setSelectedRange(Range range);

 private:
  TextField* field_;
  Range selection_;
};

class Formatter {
 public:
  virtual ~Formatter() = default;
  // Whether the edit that makes partial (with the caret or selection at
  // proposedSelection) out of original may stand. A formatter may put
  // another text into *replacement and answer false: the field then takes
  // the replacement.
  virtual bool isPartialStringValid(const std::string& partial, Range proposedSelection,
                                    const std::string& original, Range originalSelection,
                                    std::string* replacement, std::string* error) = 0;
};

// The text-field delegate's notifications.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual void controlTextDidBeginEditing(TextField&) {}
  virtual void controlTextDidChange(TextField&) {}
  virtual void controlTextDidEndEditing(TextField&) {}
};

class TextField : public Control {
 public:
  TextField();
  ~TextField() override;

  std::string stringValue() const override { return text_; }
  // Sets the text as the program does (no formatter, no callbacks); while
  // editing the caret goes to the end.
  void setStringValue(const std::string& text) override;
  long intValue() const override;
  void setIntValue(long v) override { setStringValue(std::to_string(v)); }
  size_t length() const;

  bool isEditable() const { return editable_; }
  void setEditable(bool on) { editable_ = on; }
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool on) { selectable_ = on; }
  bool isBezeled() const { return bezeled_; }
  void setBezeled(bool on) { bezeled_ = on; }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string text) { placeholder_ = std::move(text); }

  void setDelegate(TextFieldDelegate* d) { delegate_ = d; }
  TextFieldDelegate* delegate() const { return delegate_; }
  // The field owns its formatter.
  void setFormatter(std::unique_ptr<Formatter> f) { formatter_ = std::move(f); }
  Formatter* formatter() const { return formatter_.get(); }

  // The edit session, as the user works the field.
  bool isEditing() const { return editor_ != nullptr; }
  FieldEditor* currentEditor() const { return editor_.get(); }
  // Starts a session with the caret at the end; false when the field is
  // not editable or its textShouldBeginEditing says no.
  bool beginEditing();
  // Replaces the selection with text, as typing or a paste does; false when
  // the formatter refused the change (the text stays).
  bool replaceSelection(const std::string& text);
  // Ends the session; false when textShouldEndEditing keeps it open.
  bool endEditing();
  // Ends the session without its end callbacks; whether one was open.
  bool abortEditing();
  // Starts a session with the whole text selected (the field gets focus).
  bool selectText();

  // The platform's hooks, which a field class of a bundle may override;
  // each calls the delegate as the platform does.
  virtual bool textShouldBeginEditing(FieldEditor& editor);
  virtual void textDidChange();
  virtual bool textShouldEndEditing(FieldEditor& editor);

 private:
  std::string text_;
  bool editable_ = true;
  bool selectable_ = true;
  bool bezeled_ = true;
  std::string placeholder_;
  TextFieldDelegate* delegate_ = nullptr;
  std::unique_ptr<Formatter> formatter_;
  std::unique_ptr<FieldEditor> editor_;
  bool changedInSession_ = false;
};

// Shows its text as one "*" a character; the text itself is kept.
class SecureTextField : public TextField {
 public:
  SecureTextField();
};

// A label: a text field that the user cannot edit.
std::shared_ptr<TextField> makeLabel(const std::string& text);

// The field takes the keyboard focus, as after an alert that sends the user
// back to it: in a window through the window's first responder; in a view
// outside a window (a print dialog's panel) a field being edited elsewhere
// under the same top view ends its session first. Then the field's whole
// text is selected. False when the field cannot be edited or the other
// field keeps its session.
bool giveFocus(TextField& field);

}  // namespace widgets
}  // namespace platform
