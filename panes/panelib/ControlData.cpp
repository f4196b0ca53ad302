// The control-data table, its rows and the small control functions.
#include "ControlData.h"

#include <sys/stat.h>

#include "CFUtilities.h"
#include "ControlAccess.h"
#include "JobTicket.h"
#include "Trace.h"

namespace panelib {
namespace {

using platform::widgets::Button;
using platform::widgets::Color;
using platform::widgets::Control;
using platform::widgets::ImageView;
using platform::widgets::Matrix;
using platform::widgets::PopUpButton;
using platform::widgets::TextField;

// Ties a list of controls to the options of a PPD: creation makes one row for each definition,
// with an option record where it has a key, is no label and a PPD is given, and the functions then
// carry values between row, control, record and job ticket. Choices travel as indices through
// PDEControlDataGetIntValue and PDEControlDataSetIntValue, which convert from item numbers counted
// from 1. The same index numbers a record's choices, so a pop-up's items must keep the order of
// those choices. Rows do not own their controls, and a row pointer is good only while its table
// lives.
bool isEditKind(uint32_t kind) {
  return kind == kKindEditText || kind == kKindEditUnicodeText;
}

// Kinds whose value is a number that can serve as a choice index, against the edit kinds, whose
// value is free text. The default setters branch on this split.
bool isChoiceKind(uint32_t kind) {
  return kind == kKindCheckBox || kind == kKindPopUp || kind == kKindRadioGroup;
}

// The zero-based index of an item number counted from 1 (0 counts as 1).
size_t itemIndex(int item) {
  // The test comes before the cast, so 0 and negative numbers give index 0 instead of wrapping to
  // a huge size_t; item 3 gives index 2.
  return item <= 1 ? 0 : static_cast<size_t>(item - 1);
}

// The image name of a file URL ("file:///.../pv/Secure.png" is "Secure"),
// empty when it names no regular file.
std::string imageNameOfURL(const std::string& url) {
  const std::string scheme = "file://";
  // A string without the scheme is taken as a plain path, so callers may pass either form.
  std::string path = url.compare(0, scheme.size(), scheme) == 0 ? url.substr(scheme.size()) : url;
  struct stat st;
  // A directory fails the regular-file test just as a missing path does.
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole string is the name.
  std::string name = path.substr(path.rfind('/') + 1);
  // Cuts at the last dot, so "Secure.v2.png" gives "Secure.v2"; with no dot the length is npos and
  // the name stays whole.
  return name.substr(0, name.rfind('.'));
}

// The choice index of value in the row's record, or its default index.
int choiceIndexOrDefault(const PDEControlData* row, const std::optional<std::string>& value) {
  int index = PPDUIOptionKeyToIndex(row->ppdInfo.get(), value);
  return index >= 0 ? index : PPDUIOptionGetDefaultIndex(row->ppdInfo.get());
}

}  // namespace

bool CTblCreate(std::unique_ptr<CTbl>* table, const ControlDataDef* definitions, int count,
                ppd_file_t* ppd, void*) {
  if (!table) return false;
  // The old table is replaced before the other arguments are checked, so a failed call leaves an
  // empty table with count 0, not null.
  table->reset(new CTbl());
  // The upper bound keeps the int16_t count equal to the number of rows.
  if (!definitions || count <= 0 || count > INT16_MAX) return false;
  CTbl& t = **table;
  // Sized once here, so row pointers handed out later stay valid as long as nothing resizes the
  // vector.
  t.rows.resize(static_cast<size_t>(count));
  t.count = static_cast<int16_t>(count);
  for (size_t i = 0; i < t.rows.size(); ++i) {
    PDEControlData& row = t.rows[i];
    row.id = definitions[i].id;
    row.control = definitions[i].control;
    row.kind = definitions[i].kind;
    if (definitions[i].key) row.key = std::string(definitions[i].key);
    // A label uses its key just for its title, which CTblUISetByPPD looks up again, so it gets no
    // record.
    if (row.key && row.kind != kKindStaticText && ppd) {
      row.ppdInfo = CreatePPDUIOption(ppd, row.key->c_str());
    }
    if (row.kind == kKindPopUp) {
      // Turned off because the item functions set each item's enabled flag by hand.
      if (PopUpButton* p = controlAs<PopUpButton>(row.control)) p->setAutoenablesItems(false);
    }
  }
  return true;
}

void CTblRelease(std::unique_ptr<CTbl>* table) {
  if (table) table->reset();
}

int32_t CTblGetID(const CTbl* table, const platform::widgets::Object* control) {
  if (!table) return 0;
  for (const PDEControlData& row : table->rows) {
    // The test for null keeps a null argument from matching a row whose own control is null.
    if (control && row.control == control) return row.id;
  }
  return -1;
}

// Finds the option by key and puts its text on the control: with a colon on a text field, plain on
// a button. Without the option or its text the control keeps what it shows. The text is returned
// without the colon, even when the control is null or of another class.
std::optional<std::string> initTxtTitleByPPD(ppd_file_t* ppd, View* control,
                                             const std::optional<std::string>& key, bool label) {
  ppd_option_t* option = ppd && key ? ppdFindOption(ppd, key->c_str()) : nullptr;
  if (!option) return std::nullopt;
  std::optional<std::string> text = PPDTextToString(ppd, option->text);
  if (!text) return std::nullopt;
  if (label) {
    if (TextField* f = controlAs<TextField>(control)) f->setStringValue(*text + ":");
  } else if (Button* b = controlAs<Button>(control)) {
    b->setTitle(*text);
  }
  return text;
}

// Refills the pop-up from a record built for this call, not from the row's ppdInfo, and returns
// the item count. A pop-up whose option can't be set up ends empty and hidden; a successful call
// does not show it again.
int initPopupByPPD(ppd_file_t* ppd, View* control, const std::optional<std::string>& key) {
  PopUpButton* popUp = controlAs<PopUpButton>(control);
  if (!popUp) return 0;
  popUp->removeAllItems();
  std::unique_ptr<_PPDUIOption> option;
  if (ppd && key) {
    option = std::make_unique<_PPDUIOption>();
    // The record is dropped only when setup gives false and no choices were filled in; with
    // choices present it is still used for the menu.
    if (!SetupPPDUIOption(option.get(), ppd, key->c_str()) && option->numChoices == 0) {
      option.reset();
    }
  }
  if (!option) {
    popUp->setHidden(true);
    return 0;
  }
  CCRebuildPopupMenuWithPPDOption(popUp, option.get());
  return static_cast<int>(popUp->numberOfItems());
}

// First fills titles and menus from the PPD, then hides by initEnable. CTblCreate leaves
// initEnable at 0, so rows meant to be seen need it set before this call.
void CTblUISetByPPD(CTbl* table, ppd_file_t* ppd, const PPDKeyTableRow* keyTable) {
  if (!table) return;
  for (PDEControlData& row : table->rows) {
    if (row.kind == kKindCheckBox && row.key) {
      initTxtTitleByPPD(ppd, row.control, row.key, false);
    } else if (row.kind == kKindIcon) {
      // Icons are hidden here whatever their initEnable says.
      CCControlSetHidden(row.control, true);
    } else if (row.kind == kKindPopUp && row.key) {
      initPopupByPPD(ppd, row.control, row.key);
    } else if (row.kind == kKindStaticText && row.key) {
      initTxtTitleByPPD(ppd, row.control, row.key, true);
    }
    if (row.initEnable != 0) continue;
    CCControlSetHidden(row.control, true);
    // The controls related to a hidden row go with it, even when their own initEnable is not 0. An
    // id that has no row in the table is passed over.
    forEachRelatedControl(keyTable, kAllKeyTableRows, row.id, INT32_MAX, [&](int32_t id) {
      if (PDEControlData* related = PDEControlDataGetByID(table, id)) {
        CCControlSetHidden(related->control, true);
      }
    });
  }
}

// Readies defValue and value for later use. Without keep, the default comes from the PPD record if
// there is one; with keep, from the row as it stands.
void mInitControlDetailInfo(PDEControlData* row, bool keep) {
  if (!row) return;
  if (row->kind == kKindCheckBox) {
    if (!keep && row->ppdInfo) row->defValue = row->ppdInfo->defIndex;
    // Any value but 0 counts as on, so both fields end as 0 or 1.
    row->defValue = row->value = row->defValue != 0 ? 1 : 0;
  } else if (row->kind == kKindEditUnicodeText) {
    // A default text set earlier stays even without keep; just an unset one becomes empty.
    if (!keep && !row->defString) row->defString = std::string();
    row->string = row->defString.value_or(std::string());
  } else if (row->kind == kKindPopUp || row->kind == kKindRadioGroup) {
    if (!keep && row->ppdInfo) row->defValue = row->ppdInfo->defIndex;
    // On entry defValue is a zero-based index and on exit an item number from 1: defIndex 0 gives
    // 1, and a kept 2 gives 3. PDEControlDataSetDefault relies on the form left here.
    row->defValue = row->value = row->defValue + 1;
  }
}

void mEnableALL(CTbl* table) {
  if (!table) return;
  for (PDEControlData& row : table->rows) {
    PDEControlDataSetEnabled(&row, true);
    if (row.kind != kKindPopUp) continue;
    int items = PDEControlDataItemGetCount(&row);
    // For a pop-up row with no pop-up the count is -1, so the loop does not run.
    for (int item = 1; item <= items; ++item) PDEControlDataItemSetEnabled(&row, item, true);
  }
}

int PDEControlDataTblGetCount(const CTbl* table) {
  return table ? table->count : 0;
}

PDEControlData* PDEControlDataGetByIndex(CTbl* table, int index) {
  // The negative test must precede the cast, which would turn -1 into a very large index.
  if (!table || index < 0 || static_cast<size_t>(index) >= table->rows.size()) return nullptr;
  return &table->rows[static_cast<size_t>(index)];
}

PDEControlData* PDEControlDataGetByID(CTbl* table, int32_t id) {
  if (!table) return nullptr;
  for (PDEControlData& row : table->rows) {
    // With duplicate ids the first row wins, so later ones can be reached only by index.
    if (row.id == id) return &row;
  }
  return nullptr;
}

int32_t PDEControlDataID(const PDEControlData* row) {
  return row ? row->id : 0;
}

const std::string* PDEControlDataKey(const PDEControlData* row) {
  // Points into the row, so the pointer is good only until the key changes or the table goes.
  return row && row->key ? &*row->key : nullptr;
}

_PPDUIOption* PDEControlDataPPDInfo(const PDEControlData* row) {
  return row ? row->ppdInfo.get() : nullptr;
}

uint32_t PDEControlDataKind(const PDEControlData* row) {
  // A fresh row has kind 0, so this value tells a missing row from one without a kind.
  return row ? row->kind : kKindNone;
}

View* PDEControlDataControl(const PDEControlData* row) {
  return row ? row->control : nullptr;
}

uint8_t PDEControlDataInitEnable(const PDEControlData* row) {
  return row ? row->initEnable : 0;
}

int32_t PDEControlDataMinValue(const PDEControlData* row) {
  return row ? row->minValue : -1;
}

int32_t PDEControlDataMaxValue(const PDEControlData* row) {
  return row ? row->maxValue : -1;
}

int32_t PDEControlDataDefValue(const PDEControlData* row) {
  return row ? row->defValue : -1;
}

int32_t PDEControlDataValue(const PDEControlData* row) {
  // The number stored in the row, not the control's present state; PDEControlDataGetIntValue reads
  // the control itself.
  return row ? row->value : -1;
}

const std::string* PDEControlDataDefString(const PDEControlData* row) {
  // The kind is tested before the text, so a row of another kind answers null even if its field
  // were filled.
  return row && isEditKind(row->kind) && row->defString ? &*row->defString : nullptr;
}

const std::string* PDEControlDataString(const PDEControlData* row) {
  return row && isEditKind(row->kind) && row->string ? &*row->string : nullptr;
}

const std::string* PDEControlDataGetEditTextString(const PDEControlData* row) {
  return row && isEditKind(row->kind) && row->editTextString ? &*row->editTextString : nullptr;
}

void* PDEControlDataData(const PDEControlData* row) {
  return row ? row->data : nullptr;
}

bool PDEControlDataIsHidden(const PDEControlData* row) {
  return row && row->control && row->control->isHidden();
}

bool PDEControlDataIsEnabled(const PDEControlData* row) {
  // A view that is no Control, such as a box, counts as not enabled.
  const Control* c = row ? controlAs<Control>(row->control) : nullptr;
  return c && c->isEnabled();
}

void PDEControlDataSetHidden(PDEControlData* row, bool hidden) {
  if (row) CCControlSetHidden(row->control, hidden);
}

void PDEControlDataSetEnabled(PDEControlData* row, bool enabled) {
  if (!row || row->kind == kKindDataBrowser || row->kind == kKindGroupBox) return;
  Control* c = controlAs<Control>(row->control);
  if (!c) return;
  if (row->kind == kKindStaticText) {
    // A label is greyed by colour and its enabled flag is left alone, so PDEControlDataIsEnabled
    // can still answer true for a greyed label.
    c->setTextColor(enabled ? Color::Black : Color::Grey);
  } else {
    c->setEnabled(enabled);
  }
}

// Reads the current choice from the control. Pop-ups and radio groups give -1 when they can't be
// read, while other kinds give 0 for a missing control and ignore zeroBased.
int PDEControlDataGetIntValue(const PDEControlData* row, bool zeroBased) {
  if (!row) return -1;
  int adjust = zeroBased ? 0 : 1;
  if (row->kind == kKindPopUp) {
    const PopUpButton* p = controlAs<PopUpButton>(row->control);
    // A pop-up without a record answers -1 even if an item is selected, since its index would
    // stand for no choice.
    if (!row->ppdInfo || !p) return -1;
    return static_cast<int>(p->indexOfSelectedItem()) + adjust;
  }
  if (row->kind == kKindRadioGroup) {
    const Matrix* m = controlAs<Matrix>(row->control);
    // The line count is 0 for a null matrix and for a grid, so this one test covers both before m
    // is used.
    if (matrixLineCount(m) == 0) return -1;
    return static_cast<int>(m->selectedIndex()) + adjust;
  }
  const Control* c = controlAs<Control>(row->control);
  return c ? static_cast<int>(c->intValue()) : 0;
}

void PDEControlDataSetIntValue(PDEControlData* row, int value, bool zeroBased) {
  if (!row) return;
  // Widened before the subtraction, so where long is wider than int the lowest int can't overflow.
  // Item 3 becomes index 2, and item 0 becomes -1, which the range tests refuse.
  long index = zeroBased ? value : static_cast<long>(value) - 1;
  // A pop-up without a record falls through to the end, where value is set as it is, with no shift
  // for zeroBased.
  if (row->kind == kKindPopUp && row->ppdInfo) {
    PopUpButton* p = controlAs<PopUpButton>(row->control);
    if (p && index >= 0 && static_cast<size_t>(index) < p->numberOfItems()) {
      p->selectItemAtIndex(index);
    }
    return;
  }
  if (row->kind == kKindRadioGroup) {
    Matrix* m = controlAs<Matrix>(row->control);
    if (index >= 0 && static_cast<size_t>(index) < matrixLineCount(m)) m->selectCellAtIndex(index);
    return;
  }
  Control* c = controlAs<Control>(row->control);
  if (!c) return;
  // A pop-up's value is its item's index: none outside its items.
  const PopUpButton* p = controlAs<PopUpButton>(row->control);
  if (p && (value < 0 || static_cast<size_t>(value) >= p->numberOfItems())) return;
  c->setIntValue(value);
}

void PDEControlDataSetStringValue(PDEControlData* row, const std::string& text) {
  // Text for an edit field goes through PDEControlDataSetPPDValueString; here it is ignored.
  if (row && row->kind == kKindStaticText) CCControlSetStaticText(row->control, text);
}

void PDEControlDataSetEditTextString(PDEControlData* row, const std::optional<std::string>& text) {
  // Stored in the row alone; the text field on screen does not change.
  if (row && isEditKind(row->kind)) row->editTextString = text;
}

void PDEControlDataDefSetString(PDEControlData* row, const std::optional<std::string>& text) {
  if (row && isEditKind(row->kind)) row->defString = text;
}

int PDEControlDataItemGetCount(const PDEControlData* row) {
  if (!row) return -1;
  if (row->kind == kKindPopUp) {
    const PopUpButton* p = controlAs<PopUpButton>(row->control);
    return p ? static_cast<int>(p->numberOfItems()) : -1;
  }
  if (row->kind == kKindRadioGroup) {
    const Matrix* m = controlAs<Matrix>(row->control);
    // A grid counts 0 items, while a missing matrix gives -1.
    return m ? static_cast<int>(matrixLineCount(m)) : -1;
  }
  return -1;
}

bool PDEControlDataItemIsEnabled(const PDEControlData* row, int item) {
  if (!row) return false;
  size_t index = itemIndex(item);
  if (row->kind == kKindPopUp) {
    const PopUpButton* p = controlAs<PopUpButton>(row->control);
    return p && index < p->numberOfItems() && p->itemAtIndex(index)->enabled;
  }
  if (row->kind == kKindRadioGroup) {
    const Matrix* m = controlAs<Matrix>(row->control);
    // With a null matrix the line count is 0, so the comparison fails before m is dereferenced.
    return index < matrixLineCount(m) && m->cellAtIndex(index)->enabled;
  }
  return false;
}

void PDEControlDataItemSetEnabled(PDEControlData* row, int item, bool enabled) {
  if (!row) return;
  size_t index = itemIndex(item);
  if (row->kind == kKindPopUp) {
    PopUpButton* p = controlAs<PopUpButton>(row->control);
    // An item past the end is ignored: with 4 items, item 5 has index 4 and changes nothing.
    if (p && index < p->numberOfItems()) p->itemAtIndex(index)->enabled = enabled;
  } else if (row->kind == kKindRadioGroup) {
    Matrix* m = controlAs<Matrix>(row->control);
    if (index < matrixLineCount(m)) m->cellAtIndex(index)->enabled = enabled;
  }
}

void PDEControlDataSetIconByURL(PDEControlData* row, const std::string& url) {
  if (row) CCControlSetIconWithPath(row->control, url);
}

void UpdateTicketWithPDEControl(PDEControlData* row, SessionRecord* record) {
  // Edit texts are left out because their value is free text and not a choice index.
  if (!row || !row->control || isEditKind(row->kind)) return;
  UpdateTicketWithPPDOption(record, row->ppdInfo.get(), PDEControlDataGetIntValue(row, true));
}

// Puts the PPD's default on the control, whereas PDEControlDataSetDefault uses the default held in
// the row.
void PDEControlDataSetDefaultSetting(PDEControlData* row) {
  if (!row) return;
  if (row->kind == kKindEditUnicodeText) {
    const std::string* text = PPDUIOptionGetDefaultAlias(row->ppdInfo.get());
    if (TextField* f = controlAs<TextField>(row->control)) f->setStringValue(text ? *text : "");
  } else if (isChoiceKind(row->kind) && row->ppdInfo) {
    // defIndex counts from 0, hence the zero-based call.
    PDEControlDataSetIntValue(row, row->ppdInfo->defIndex, true);
  }
}

void PDEControlDataSetDefault(PDEControlData* row) {
  if (!row) return;
  if (isChoiceKind(row->kind)) {
    // For pop-ups with a record and for radio groups defValue is an item number: 3 selects index
    // 2, and 0 changes nothing. mInitControlDetailInfo brings it into this form.
    PDEControlDataSetIntValue(row, row->defValue, false);
  } else if (isEditKind(row->kind) && row->defString) {
    if (TextField* f = controlAs<TextField>(row->control)) f->setStringValue(*row->defString);
  }
}

// Shows a PPD choice key on the control. For a row with a record, a key the option lacks falls
// back to the option's default; edit fields take the text as it is, and no value empties them.
void PDEControlDataSetPPDValueString(PDEControlData* row, const std::optional<std::string>& value) {
  if (!row) return;
  int index;
  if (row->kind == kKindCheckBox) {
    // Without a record the comparison is exact, so "true" leaves the box off.
    index = row->ppdInfo ? choiceIndexOrDefault(row, value) : (value && *value == "True" ? 1 : 0);
  } else if (isEditKind(row->kind)) {
    if (TextField* f = controlAs<TextField>(row->control)) f->setStringValue(value.value_or(""));
    return;
  } else if ((row->kind == kKindPopUp || row->kind == kKindRadioGroup) && row->ppdInfo) {
    index = choiceIndexOrDefault(row, value);
  } else {
    return;
  }
  PDEControlDataSetIntValue(row, index, true);
}

std::optional<std::string> PDEControlDataGetPPDValueString(const PDEControlData* row) {
  if (!row) return std::nullopt;
  if (row->kind == kKindCheckBox) {
    int state = PDEControlDataGetIntValue(row, true);
    if (!row->ppdInfo) return std::string(state != 0 ? "True" : "False");
    // The box's state doubles as the choice index, so choice 0 stands for off and choice 1 for on.
    const std::string* key = PPDUIOptionIndexToKey(row->ppdInfo.get(), state);
    return key ? std::optional<std::string>(*key) : std::nullopt;
  }
  if (isEditKind(row->kind)) {
    const TextField* f = controlAs<TextField>(row->control);
    // A missing field answers the text "NULL", not an empty optional, so callers can't detect it
    // with has_value().
    return f ? f->stringValue() : std::string("NULL");
  }
  if (row->kind == kKindPopUp || row->kind == kKindRadioGroup) {
    const std::string* key =
        PPDUIOptionIndexToKey(row->ppdInfo.get(), PDEControlDataGetIntValue(row, true));
    return key ? std::optional<std::string>(*key) : std::nullopt;
  }
  panelibLog("unsupported type kind:" + std::to_string(static_cast<int32_t>(row->kind)));
  return std::nullopt;
}

void CCRebuildPopupMenuWithPPDOption(PopUpButton* popUp, const _PPDUIOption* option) {
  if (!popUp) return;
  popUp->removeAllItems();
  if (!option) return;
  // A choice without an alias still gets an item, with an empty title; leaving it out would shift
  // the later items away from their choice indices.
  for (const _PPDUIChoice& c : option->choices) popUp->addItemWithTitle(c.alias.value_or(""));
}

int CCGetPopupButtonItemState(const PopUpButton* popUp, void*, std::vector<uint8_t>* flags) {
  // A null pop-up leaves flags as they were, since the vector is cleared only after this test.
  if (!popUp) return -1;
  if (flags) {
    flags->clear();
    for (const auto& item : popUp->items()) flags->push_back(item->enabled ? 1 : 0);
  }
  return static_cast<int>(popUp->numberOfItems());
}

void CCControlSetIconWithPath(View* control, const std::string& url) {
  if (ImageView* image = controlAs<ImageView>(control)) {
    // A path that names no regular file sets an empty image name, which replaces the earlier one.
    image->setImage(imageNameOfURL(url));
  } else if (Button* button = controlAs<Button>(control)) {
    button->setImage(imageNameOfURL(url));
  }
}

void CCControlSetHidden(View* control, bool hidden) {
  if (control) control->setHidden(hidden);
}

void CCControlSetStaticText(View* control, const std::string& text) {
  if (Control* c = controlAs<Control>(control)) c->setStringValue(text);
}

// Either output pointer may be null, and the other is still written.
void mGetRadioItemNum(const Matrix* matrix, int* columns, int* rows) {
  int c = 0, r = 0;
  if (matrixLineCount(matrix) != 0) {
    c = static_cast<int>(matrix->numberOfColumns());
    r = static_cast<int>(matrix->numberOfRows());
  }
  if (columns) *columns = c;
  if (rows) *rows = r;
}

// Greys the items ruled out by the present installable options. A constraint applies when its
// option1 currently has choice1 and its option2 is this pop-up's keyword; its choice2 is then
// disabled. Items are only ever disabled here, so a caller whose installable options changed must
// enable them first, as mEnableALL does.
void CCDisableMenuItemsWithInstallableOption(PopUpButton* popUp, const _PPDUIOption* option,
                                             SessionRecord* record) {
  if (!popUp) return;
  // Done before the lookups, so it holds even when the function returns early.
  popUp->setAutoenablesItems(false);
  ppd_file_t* ppd = nullptr;
  const std::string* keyword = PPDUIOptionGetSelfKey(option);
  if (!keyword || GetPPDReference(record, &ppd) != 0) return;
  ValueRef constraints = CreatePPDConstraintsArray(ppd);
  ValueRef installed = CreatePPDInstallableOptionDict(ppd);
  if (!constraints || !installed) return;
  for (const ValueRef& c : constraints->items()) {
    std::string option1 = platform::values::stringFor(c.get(), "option1");
    const Value* current = installed->find(option1);
    // The keyword and choice comparisons ignore case, so a constraint may spell them differently
    // from the option.
    if (!current || !current->isString() ||
        !equalsIgnoringCase(current->text(), platform::values::stringFor(c.get(), "choice1")) ||
        !equalsIgnoringCase(platform::values::stringFor(c.get(), "option2"), *keyword)) {
      continue;
    }
    int index = PPDUIOptionKeyToIndex(option, platform::values::stringFor(c.get(), "choice2"));
    // The lookup gives -1 for an unknown choice, and the menu may have fewer items than the record
    // has choices.
    if (index >= 0 && static_cast<size_t>(index) < popUp->numberOfItems()) {
      popUp->itemAtIndex(static_cast<size_t>(index))->enabled = false;
    }
  }
}

}  // namespace panelib
