// What the library's tests share: the PPD fixtures (opened as the host
// opens them, or bare, without marks), a dialog with the host's callback
// and a pane's session record and core context, and the captured log.
#pragma once
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreContext.h"
#include "PaneTable.h"
#include "VDTextField.h"
#include "pdehost/ExtensionHost.h"
#include "system/Log.h"
#include "values/Utf16.h"

namespace panelibtest {

// A fixture by name, or a file of the test's own by its absolute path.
inline std::string fixture(const std::string& name) {
  return !name.empty() && name[0] == '/' ? name : std::string(PANELIB_TESTDATA) + "/" + name;
}

// A PPD record as ppdOpenFile gives it: nothing marked.
class BarePPD {
 public:
  explicit BarePPD(const std::string& name) : ppd_(ppdOpenFile(fixture(name).c_str())) {}
  ~BarePPD() {
    if (ppd_) ppdClose(ppd_);
  }
  BarePPD(const BarePPD&) = delete;
  BarePPD& operator=(const BarePPD&) = delete;
  ppd_file_t* get() const { return ppd_; }

 private:
  ppd_file_t* ppd_;
};

// The host's side of one dialog for a queue (its PPD opened and its
// defaults marked, as the host does), and one pane's session record.
struct Dialog {
  explicit Dialog(const std::string& ppdName = "options.ppd", const std::string& queue = "t9") {
    std::string error;
    printer = platform::printing::Printer::open(queue, fixture(ppdName), "", &error);
    callback = std::make_shared<platform::pdehost::HostCallback>(printer, "en", nullptr);
    session.object = callback.get();
    session.Context = &context;
  }
  ppd_file_t* ppd() const { return printer ? printer->ppd() : nullptr; }
  platform::printing::PrintSettings* settings() const { return callback->printSettings(); }

  std::shared_ptr<platform::printing::Printer> printer;
  std::shared_ptr<platform::pdehost::HostCallback> callback;
  panelib::CoreContext context;
  panelib::SessionRecord session;
};

// A text field of the library bound to a row of the key, with the key's
// width, as the pane's set-up binds it.
template <class Field>
struct BoundField {
  explicit BoundField(const char* key, const std::string& start = "") {
    table = {{&field, panelib::kRowEditText, key, "Title", std::nullopt, false}, {}};
    panelib::VDTextFieldSetup(&table);
    field.setStringValue(start);
  }
  // One edit session: each piece replaces the selection, as typing a
  // character or pasting does.
  void edit(std::initializer_list<std::string> pieces) {
    if (!field.beginEditing()) return;
    for (const std::string& piece : pieces) field.replaceSelection(piece);
  }
  size_t caret() const { return field.currentEditor()->selectedRange().location; }
  Field field;
  panelib::PaneTable table;
};

// What typing and pasting into a bound field must leave: the text from
// start after the pieces (each a change of its own, in one session); a
// refused change leaves the row's value as it was.
struct EditCase {
  const char* what;
  std::string start;
  std::vector<std::string> pieces;
  std::string text;
};

template <class Field>
void expectEdits(const char* key, const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    BoundField<Field> b(key, c.start);
    b.edit({});
    for (const std::string& piece : c.pieces) b.field.replaceSelection(piece);
    EXPECT_EQ(b.field.stringValue(), c.text) << c.what;
    EXPECT_EQ(b.table[0].value.value_or(c.start), c.text) << c.what;
    EXPECT_EQ(b.field.oldValue, c.text) << c.what;
    EXPECT_EQ(b.caret(), platform::values::utf16Length(c.text)) << c.what;
    b.field.endEditing();
  }
}

// The diagnostic lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    platform::system::setLogSinkForTesting([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCapture() { platform::system::setLogSinkForTesting(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool has(const std::string& line) const {
    for (const auto& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace panelibtest
