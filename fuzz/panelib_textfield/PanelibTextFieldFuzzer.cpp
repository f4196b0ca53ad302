// Arbitrary text in the mono panes' text fields: a text the pane put there
// (from stored settings), then an edit that replaces a part of it, as a
// paste does, in each field kind (the accounting names, a field of another
// key one column wide); and a strings table's text used as an alert's
// format. The field must keep its key's class and width after every
// accepted change, its caret inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EastAsianWidth.h"
#include "KeyFilters.h"
#include "PaneTable.h"
#include "VDTextField.h"
#include "bundle/LocalizedFormat.h"
#include "values/Utf16.h"

using namespace panelib;
using platform::widgets::Range;

namespace {

// Every character of the accepted text passes the key's filter.
void checkAccepted(const VDTextField& field, const char* key) {
  std::u16string units = platform::values::toUtf16(field.stringValue());
  std::optional<std::u16string> kept = CheckUniCharString(units.data(), units.size(), key);
  if (!kept || *kept != units) abort();
  if (CFStringGetEastAsianWidth(field.stringValue()) > field.maxLen) abort();
}

void edit(const std::string& start, const std::string& paste, size_t at, const char* key,
          int16_t width) {
  VDTextField field;
  PaneTable table = {{&field, kRowEditText, key, "Title", std::nullopt, false}, {}};
  VDTextFieldSetup(&table);
  if (width >= 0) field.setMaxLength(width);
  field.setStringValue(start);
  if (!field.beginEditing()) abort();
  size_t length = field.length();
  field.currentEditor()->setSelectedRange(Range{at % (length + 1), at / 7 % (length + 1)});
  field.replaceSelection(paste);
  Range caret = field.currentEditor()->selectedRange();
  if (caret.location > field.length()) abort();
  if (field.stringValue() != field.oldValue) abort();
  if (field.stringValue() != start) checkAccepted(field, key);
  field.endEditing();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte places the edit; the rest up to the first 0x01 is the
  // field's text, after it the paste.
  size_t at = data[0];
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t split = rest.find('\x01');
  std::string start = rest.substr(0, split);
  std::string paste = split == std::string::npos ? rest : rest.substr(split + 1);

  edit(start, paste, at, "xq.veldora.printers.T9.userName", -1);
  edit(start, paste, at, "xq.veldora.printers.T9.sectionName", -1);
  edit(start, paste, at, "another.key", 1);
  stringConvertNormalize(rest);
  platform::bundle::formatLocalized(rest, {"item", "action", "item"});
  return 0;
}
