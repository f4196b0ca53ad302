// Text fields: edit sessions with the selection in UTF-16 units over
// non-ASCII text, the formatter asked before every edit, the hooks a field
// class overrides, and the delegate's notifications.
#include <gtest/gtest.h>

#include "widgets/TextField.h"
#include "widgets/Window.h"

namespace platform {
namespace widgets {
namespace {

class DigitsOnly : public Formatter {
 public:
  bool isPartialStringValid(const std::string& partial, Range proposed, const std::string& original,
                            Range, std::string*, std::string*) override {
    ++asked;
    lastProposed = proposed;
    lastOriginal = original;
    for (char c : partial) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  }
  int asked = 0;
  Range lastProposed;
  std::string lastOriginal;
};

class Recorder : public TextFieldDelegate {
 public:
  void controlTextDidBeginEditing(TextField&) override { events += "b"; }
  void controlTextDidChange(TextField&) override { events += "c"; }
  void controlTextDidEndEditing(TextField&) override { events += "e"; }
  std::string events;
};

TEST(TextField, SelectionIsCountedInUtf16UnitsOverNonAsciiText) {
  TextField field;
  field.setStringValue("J\xC3\xB6rg \xF0\x9F\x96\xA8");  // "Jörg " and a printer emoji
  ASSERT_TRUE(field.beginEditing());
  EXPECT_EQ(field.length(), 7u);
  EXPECT_EQ(field.currentEditor()->selectedRange().location, 7u);
  field.currentEditor()->setSelectedRange(Range{1, 1});
  ASSERT_TRUE(field.replaceSelection("oe"));
  EXPECT_EQ(field.stringValue(), "Joerg \xF0\x9F\x96\xA8");
  EXPECT_EQ(field.currentEditor()->selectedRange().location, 3u);
  field.currentEditor()->setSelectedRange(Range{6, 2});
  ASSERT_TRUE(field.replaceSelection("\xE6\xBC\xA2"));
  EXPECT_EQ(field.stringValue(), "Joerg \xE6\xBC\xA2");
  EXPECT_EQ(field.currentEditor()->selectedRange().location, 7u);
  // Clamped into the text.
  field.currentEditor()->setSelectedRange(Range{40, 5});
  EXPECT_EQ(field.currentEditor()->selectedRange().location, 7u);
  EXPECT_EQ(field.currentEditor()->selectedRange().length, 0u);
  EXPECT_TRUE(field.endEditing());
  EXPECT_FALSE(field.isEditing());
}

TEST(TextField, FormatterIsAskedBeforeEveryEdit) {
  TextField field;
  auto formatter = std::make_unique<DigitsOnly>();
  DigitsOnly* f = formatter.get();
  field.setFormatter(std::move(formatter));
  ASSERT_TRUE(field.beginEditing());
  EXPECT_TRUE(field.replaceSelection("4"));
  EXPECT_TRUE(field.replaceSelection("7"));
  EXPECT_FALSE(field.replaceSelection("x"));
  EXPECT_EQ(field.stringValue(), "47");
  EXPECT_EQ(f->asked, 3);
  EXPECT_EQ(f->lastOriginal, "47");
  EXPECT_EQ(f->lastProposed.location, 3u);
  // A whole paste is one edit, refused as a whole.
  field.currentEditor()->setSelectedRange(Range{0, 2});
  EXPECT_FALSE(field.replaceSelection("12a"));
  EXPECT_EQ(field.stringValue(), "47");
}

class PinField : public TextField {
 public:
  // Keeps at most four characters, as a constrained field class does.
  void textDidChange() override {
    if (length() > 4) {
      size_t caret = currentEditor()->selectedRange().location;
      setStringValue(old);
      currentEditor()->setSelectedRange(Range{caret - 1, 0});
    }
    old = stringValue();
    TextField::textDidChange();
  }
  bool textShouldBeginEditing(FieldEditor&) override { return allowBegin; }
  bool textShouldEndEditing(FieldEditor&) override {
    ++ends;
    return true;
  }
  std::string old;
  bool allowBegin = true;
  int ends = 0;
};

TEST(TextField, HooksOfAFieldClassRunInTheSessionOrder) {
  PinField field;
  Recorder delegate;
  field.setDelegate(&delegate);
  ASSERT_TRUE(field.beginEditing());
  for (const char* c : {"1", "2", "3", "4", "5"}) field.replaceSelection(c);
  EXPECT_EQ(field.stringValue(), "1234");
  EXPECT_EQ(field.currentEditor()->selectedRange().location, 4u);
  EXPECT_TRUE(field.endEditing());
  EXPECT_EQ(field.ends, 1);
  EXPECT_EQ(delegate.events, "bccccce");
  // No session when the field class refuses to begin, or is not editable.
  field.allowBegin = false;
  EXPECT_FALSE(field.beginEditing());
  field.allowBegin = true;
  field.setEditable(false);
  EXPECT_FALSE(field.beginEditing());
  EXPECT_FALSE(field.replaceSelection("9"));
}

TEST(TextField, AbortEndsWithoutCallbacksAndSelectTextSelectsAll) {
  PinField field;
  field.setStringValue("12");
  ASSERT_TRUE(field.selectText());
  EXPECT_EQ(field.currentEditor()->selectedRange().length, 2u);
  EXPECT_TRUE(field.abortEditing());
  EXPECT_EQ(field.ends, 0);
  EXPECT_FALSE(field.abortEditing());
}

TEST(TextField, FocusMovesTheEditSessionToTheField) {
  // A panel's view outside any window: the field edited before ends its
  // session when another takes the focus.
  auto top = std::make_shared<View>();
  auto box = std::make_shared<View>();
  auto name = std::make_shared<TextField>();
  auto pin = std::make_shared<PinField>();
  top->addSubview(box);
  box->addSubview(name);
  top->addSubview(pin);
  name->setStringValue("bob");
  pin->setStringValue("12");
  ASSERT_TRUE(giveFocus(*name));
  EXPECT_EQ(name->currentEditor()->selectedRange().length, 3u);
  ASSERT_TRUE(giveFocus(*pin));
  EXPECT_FALSE(name->isEditing());
  EXPECT_EQ(pin->currentEditor()->selectedRange().length, 2u);
  EXPECT_EQ(pin->ends, 0);
  // A field that is not editable takes no focus; the other keeps it.
  name->setEditable(false);
  EXPECT_FALSE(giveFocus(*name));
  EXPECT_TRUE(pin->isEditing());

  // In a window the first responder moves.
  Window window;
  auto content = std::make_shared<View>();
  auto first = std::make_shared<TextField>();
  auto second = std::make_shared<TextField>();
  content->addSubview(first);
  content->addSubview(second);
  window.setContentView(content);
  ASSERT_TRUE(giveFocus(*first));
  EXPECT_EQ(window.firstResponder(), first.get());
  ASSERT_TRUE(giveFocus(*second));
  EXPECT_EQ(window.firstResponder(), second.get());
  EXPECT_FALSE(first->isEditing());
  EXPECT_TRUE(second->isEditing());
}

}  // namespace
}  // namespace widgets
}  // namespace platform
