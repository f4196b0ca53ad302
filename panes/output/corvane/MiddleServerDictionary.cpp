// The screen definition between its record and its dictionary form.
#include "MiddleServerDictionary.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "LeadingDecimal.h"
#include "Utf8Cut.h"
#include "values/Utf16.h"

using platform::values::Value;
using platform::values::ValueRef;

namespace {

// These limits bound the slot indexes of both the writers and the readers. Each must match the
// length of the record array it stands for, since a larger number here would let an entry count
// reach past the end of that array.
constexpr size_t kControlSlots = 100;
constexpr size_t kSelectionSlots = 20;
constexpr size_t kLinkButtonSlots = 3;

bool isAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// An encoding other than the two named ones fits no text, so both stMySetDictionary and
// stMyGetDictionary refuse it. An empty text passes the ASCII test, which lets an empty string
// clear an ASCII slot.
bool textFitsEncoding(const std::string& text, int encoding) {
  if (encoding == kCRVEncodingASCII) return isAscii(text);
  if (encoding == kCRVEncodingUTF8) return platform::values::isValidUtf8(text);
  return false;
}

// An unknown type gives 0, a width no real slot has. The callers turn away width 0 as well,
// because otherwise 0 would match 0 and an unknown type would get through.
size_t numberWidth(int type) {
  switch (type) {
    case kCRVNumberSInt8:
      return 1;
    case kCRVNumberSInt16:
      return 2;
    case kCRVNumberSInt32:
      return 4;
    case kCRVNumberSInt64:
      return 8;
    default:
      return 0;
  }
}

// The bytes are copied rather than read through a cast pointer, so the source needs no particular
// alignment. The signed T then widens with its sign: the single byte 0xFF read as int8_t returns
// -1, not 255.
template <typename T>
int64_t load(const void* source) {
  T value;
  memcpy(&value, source, sizeof value);
  return value;
}

// T is the signed slot type and U its unsigned partner of the same width. For an 8-bit slot, 300
// keeps its low byte and is stored as 44, while 200 is stored as -56.
template <typename T, typename U>
void store(void* destination, int64_t value) {
  // Through the unsigned type: a wider value keeps its low bits.
  T narrow = static_cast<T>(static_cast<U>(value));
  memcpy(destination, &narrow, sizeof narrow);
}

// The default branch reads eight bytes, so the type must have been checked against the width
// first. stMySetDictionary does this through numberWidth, and an unknown type never gets here.
int64_t loadNumber(const void* source, int type) {
  switch (type) {
    case kCRVNumberSInt8:
      return load<int8_t>(source);
    case kCRVNumberSInt16:
      return load<int16_t>(source);
    case kCRVNumberSInt32:
      return load<int32_t>(source);
    default:
      return load<int64_t>(source);
  }
}

// As in loadNumber, the default branch touches eight bytes. stMyGetDictionary calls this only
// after the width has matched the type, which keeps the write inside the destination.
void storeNumber(void* destination, int type, int64_t value) {
  switch (type) {
    case kCRVNumberSInt8:
      return store<int8_t, uint8_t>(destination, value);
    case kCRVNumberSInt16:
      return store<int16_t, uint16_t>(destination, value);
    case kCRVNumberSInt32:
      return store<int32_t, uint32_t>(destination, value);
    default:
      return store<int64_t, uint64_t>(destination, value);
  }
}

// Shorthands of the writers and readers, each slot with its own width.
template <size_t N>
void putText(Value* dictionary, const char* key, const char (&slot)[N]) {
  // N comes from the array type, so a slot without a zero byte is still read only to its end. The
  // result is dropped: a text that is not valid UTF-8 leaves its key out, and the writer goes on
  // with the next one.
  stMySetDictionary(dictionary, key, slot, N, kCRVDictText, kCRVEncodingUTF8);
}

// Fields narrower than 32 bits widen on the way into the parameter, so one writer serves them all.
// A 64-bit field has to go through putNumber64, or its high bits would be lost in the call.
void putNumber(Value* dictionary, const char* key, int32_t value) {
  stMySetDictionary(dictionary, key, &value, sizeof value, kCRVDictNumber, kCRVNumberSInt32);
}

void putNumber64(Value* dictionary, const char* key, int64_t value) {
  stMySetDictionary(dictionary, key, &value, sizeof value, kCRVDictNumber, kCRVNumberSInt64);
}

// A date or time part: its decimal text as a number (no number reads 0).
template <size_t N>
void putDecimalText(Value* dictionary, const char* key, const char (&slot)[N]) {
  // The strnlen limit covers a slot filled to its last byte. A month of "07" is written as the
  // number 7, so the leading zero does not survive the way through the dictionary.
  putNumber(dictionary, key, leadingDecimalInt(std::string(slot, strnlen(slot, N))));
}

// The slot must be a real array, not a pointer, for N to be its size. When the read fails the slot
// simply keeps its earlier content, and the reader carries on with its other keys.
template <size_t N>
void takeText(const Value* dictionary, const char* key, char (&slot)[N], int encoding) {
  stMyGetDictionary(dictionary, key, slot, N, kCRVDictText, encoding);
}

template <typename T>
void takeNumber(const Value* dictionary, const char* key, T* field) {
  // Without this check a 4-byte field would fall through to the 64-bit type below. Its width would
  // then not match, and every read of it would fail silently at run time instead of at compile
  // time.
  static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 8, "a number slot");
  // The type follows from the field's size, so it always agrees with the width passed along. A
  // 2-byte field gives kCRVNumberSInt16, for which numberWidth also returns 2.
  constexpr int type = sizeof(T) == 1   ? kCRVNumberSInt8
                       : sizeof(T) == 2 ? kCRVNumberSInt16
                                        : kCRVNumberSInt64;
  stMyGetDictionary(dictionary, key, field, sizeof(T), kCRVDictNumber, type);
}

template <size_t N>
void takeDecimalText(const Value* dictionary, const char* key, char (&slot)[N]) {
  // The number passes through 16 bits before it becomes text, so a wider value is reduced to its
  // low 16 bits first.
  int16_t number = 0;
  // Returning here keeps the slot's text when the key is missing or holds no number. Going on
  // would overwrite it with "0".
  if (!stMyGetDictionary(dictionary, key, &number, sizeof number, kCRVDictNumber,
                         kCRVNumberSInt16)) {
    return;
  }
  // The text has no leading zero: 7 becomes "7", not "07". N bounds the output including its zero
  // byte, so a 3-byte slot given 123 ends up with "12".
  snprintf(slot, N, "%d", number);
}

// The local reference ends with this function, so the returned pointer counts on the parent
// holding this same child. Use it only while the parent lives, and never release it. Null means
// the parent refused the entry, and the writers then stop filling that part.
Value* addDictionary(Value* parent, const char* key) {
  ValueRef child = Value::makeDictionary();
  return parent->set(key, child) ? child.get() : nullptr;
}

Value* addArray(Value* parent, const char* key) {
  ValueRef child = Value::makeArray();
  return parent->set(key, child) ? child.get() : nullptr;
}

// A new dictionary at the end of the array.
Value* appendDictionary(Value* array) {
  // The same lifetime rule holds as in addDictionary: the array has to keep the child, and the
  // pointer is only borrowed from it.
  ValueRef child = Value::makeDictionary();
  return array->append(child) ? child.get() : nullptr;
}

// A null dictionary is accepted, so the public readers can pass their argument on unchecked. A
// value of another kind under the key counts as missing, and one null test on the result covers
// all three cases.
const Value* dictionaryAt(const Value* dictionary, const char* key) {
  const Value* v = dictionary ? dictionary->find(key) : nullptr;
  return v && v->isDictionary() ? v : nullptr;
}

// How many slots the writers fill: the record's count, held to the slots.
size_t slotsInUse(int64_t arraySize, size_t slots) {
  // This test has to come before the cast. A count of -1 turned into size_t would be a huge
  // number, and the minimum below would then select every slot.
  if (arraySize <= 0) return 0;
  return std::min(static_cast<size_t>(arraySize), slots);
}

// The entries a reader takes from key's array: no more than the slots, the
// record's count (as read from the dictionary) or the array holds.
const Value* arrayAt(const Value* dictionary, const char* key, int64_t arraySize, size_t slots,
                     size_t* count) {
  *count = 0;
  // Unlike dictionaryAt, this uses the dictionary without a null check, so callers must have
  // tested it already.
  const Value* v = dictionary->find(key);
  // The count is already 0 on this path, so the callers loop zero times and never touch the null
  // array.
  if (!v || !v->isArray()) return nullptr;
  *count = std::min(slotsInUse(arraySize, slots), v->count());
  return v;
}

// Only the part named by the control's type is read from the record. Any type not listed adds
// nothing here, which leaves the control with its common keys. A new kind needs a case both here
// and in takeControlKind, or it is lost in one direction.
void putControlKind(const _Control* control, Value* dictionary) {
  switch (control->type) {
    case kCRVControlString:
      return MySetCRVControlStringToDict(&control->stringControl, dictionary);
    case kCRVControlNumeric:
      return MySetCRVControlNumericToDict(&control->numericControl, dictionary);
    case kCRVControlToggle:
      return MySetCRVControlToggleToDict(&control->toggleControl, dictionary);
    case kCRVControlDateAndTime:
      return MySetCRVControlDateAndTimeToDict(&control->dateAndTimeControl, dictionary);
    case kCRVControlText:
      return MySetCRVControlTextToDict(&control->textControl, dictionary);
    case kCRVControlStaticSelection:
      return MySetCRVControlStaticSelectionToDict(&control->staticSelectionControl, dictionary);
    case kCRVControlStringSelection:
      return MySetCRVControlStringSelectionToDict(&control->stringSelectionControl, dictionary);
    case kCRVControlSearchString:
      return MySetCRVControlSearchStringToDict(&control->searchStringControl, dictionary);
    default:
      return;
  }
}

// The type is taken from the record, not from the dictionary, so MyGetCRVControlCommonToDict must
// have filled it first. If the dictionary has no type key, the type already in the record decides.
void takeControlKind(const Value* dictionary, _Control* control) {
  switch (control->type) {
    case kCRVControlString:
      return MyGetCRVControlStringToDict(dictionary, &control->stringControl);
    case kCRVControlNumeric:
      return MyGetCRVControlNumericToDict(dictionary, &control->numericControl);
    case kCRVControlToggle:
      return MyGetCRVControlToggleToDict(dictionary, &control->toggleControl);
    case kCRVControlDateAndTime:
      return MyGetCRVControlDateAndTimeToDict(dictionary, &control->dateAndTimeControl);
    case kCRVControlText:
      return MyGetCRVControlTextToDict(dictionary, &control->textControl);
    case kCRVControlStaticSelection:
      return MyGetCRVControlStaticSelectionToDict(dictionary, &control->staticSelectionControl);
    case kCRVControlStringSelection:
      return MyGetCRVControlStringSelectionToDict(dictionary, &control->stringSelectionControl);
    case kCRVControlSearchString:
      return MyGetCRVControlSearchStringToDict(dictionary, &control->searchStringControl);
    default:
      return;
  }
}

void putSelectionList(const _SelectionList* list, Value* dictionary) {
  Value* d = addDictionary(dictionary, "selectionList");
  if (!d) return;
  // The count is written as the record gives it, not as the number of entries that follow. With
  // arraySize 25 the dictionary says 25 but holds 20 entries, and arrayAt applies the limits again
  // on reading.
  putNumber(d, "arraySize", list->arraySize);
  Value* entries = addArray(d, "selection");
  if (!entries) return;
  for (size_t i = 0; i < slotsInUse(list->arraySize, kSelectionSlots); ++i) {
    Value* e = appendDictionary(entries);
    if (!e) return;
    putText(e, "id", list->selection[i].id);
    putText(e, "name", list->selection[i].name);
  }
}

void takeSelectionList(const Value* dictionary, _SelectionList* list) {
  const Value* d = dictionaryAt(dictionary, "selectionList");
  if (!d) return;
  // This must precede arrayAt, which uses the field as its limit. Without the key, a zero-filled
  // record keeps 0 here and no entry is read, even if the array has some.
  takeNumber(d, "arraySize", &list->arraySize);
  size_t count;
  const Value* entries = arrayAt(d, "selection", list->arraySize, kSelectionSlots, &count);
  for (size_t i = 0; i < count; ++i) {
    const Value* e = entries->at(i);
    // A bad entry is skipped but its index is still used up. Slot i therefore always belongs to
    // array entry i, and the skipped slot keeps what it held.
    if (!e->isDictionary()) continue;
    takeText(e, "id", list->selection[i].id, kCRVEncodingASCII);
    takeText(e, "name", list->selection[i].name, kCRVEncodingUTF8);
  }
}

// The string selection and the search string share one layout.
template <typename Control>
void putListControl(const Control* part, const char* key, Value* dictionary) {
  // Control is resolved at compile time by its field names, so both record types must keep the
  // fields used here. A field added to the layout belongs in takeListControl too.
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, key);
  if (!d) return;
  putText(d, "value", part->value);
  putNumber(d, "listType", part->listType);
  if (Value* button = addDictionary(d, "listButton")) {
    putText(button, "id", part->listButton.id);
    putText(button, "name", part->listButton.name);
  }
  putNumber(d, "keyBoardType", part->keyBoardType);
  putNumber(d, "min", part->min);
  putNumber(d, "max", part->max);
}

template <typename Control>
void takeListControl(const Value* dictionary, const char* key, Control* part) {
  if (!part) return;
  const Value* d = dictionaryAt(dictionary, key);
  if (!d) return;
  takeText(d, "value", part->value, kCRVEncodingUTF8);
  takeNumber(d, "listType", &part->listType);
  // A missing button leaves only the button's two fields untouched. The keys after it are still
  // read.
  if (const Value* button = dictionaryAt(d, "listButton")) {
    takeText(button, "id", part->listButton.id, kCRVEncodingASCII);
    takeText(button, "name", part->listButton.name, kCRVEncodingUTF8);
  }
  takeNumber(d, "keyBoardType", &part->keyBoardType);
  takeNumber(d, "min", &part->min);
  takeNumber(d, "max", &part->max);
}

}  // namespace

bool stMySetDictionary(Value* dictionary, const char* key, const void* source, size_t width,
                       int kind, int type) {
  if (!dictionary || !key || !source) return false;
  ValueRef made;
  if (kind == kCRVDictText) {
    const char* slot = static_cast<const char*>(source);
    std::string text(slot, strnlen(slot, width));
    // For a text, the type argument carries the encoding and not a number type. The two enums
    // overlap in value, so kind alone decides which meaning applies.
    if (!textFitsEncoding(text, type)) return false;
    made = Value::makeString(std::move(text));
  } else if (kind == kCRVDictNumber) {
    // A 4-byte source passes only as kCRVNumberSInt32. This check protects loadNumber, which reads
    // as many bytes as the type says without looking at the width.
    if (width == 0 || width != numberWidth(type)) return false;
    made = Value::makeInteger(loadNumber(source, type));
  } else {
    return false;
  }
  return dictionary->set(key, std::move(made));
}

bool stMyGetDictionary(const Value* dictionary, const char* key, void* destination, size_t width,
                       int kind, int type) {
  // Width 0 is refused for both kinds: a text slot needs room for at least its zero byte, and an
  // unknown number type would otherwise match it.
  if (!dictionary || !key || !destination || width == 0) return false;
  const Value* v = dictionary->find(key);
  if (!v) return false;
  if (kind == kCRVDictText) {
    if (!v->isString()) return false;
    // The slot holds a C text: it ends at the first zero byte.
    std::string text = v->text().substr(0, v->text().find('\0'));
    // The test runs on the text as cut at the zero byte, so bytes after that do not matter. It
    // also comes before the copy, which is what keeps the destination unchanged on a refusal.
    if (!textFitsEncoding(text, type)) return false;
    // A text that is too long is shortened and still counts as a success. Two characters of two
    // bytes each in a 4-byte slot leave just the first one, since three bytes would split the
    // second.
    corvane::copyTextCut(static_cast<char*>(destination), width, text);
    return true;
  }
  if (kind == kCRVDictNumber) {
    if (!v->isNumber() || width != numberWidth(type)) return false;
    storeNumber(destination, type, v->integerValue());
    return true;
  }
  return false;
}

// These keys go straight into the control's own dictionary, beside the nested dictionary of its
// kind. Here name is a number, while customName is the text.
void MySetCRVControlCommonToDict(const _Control* control, Value* dictionary) {
  if (!control || !dictionary) return;
  putNumber(dictionary, "name", control->name);
  putText(dictionary, "customName", control->customName);
  putText(dictionary, "message", control->message);
  putText(dictionary, "id", control->id);
  putNumber(dictionary, "usageType", control->usageType);
  putNumber(dictionary, "editType", control->editType);
  putNumber(dictionary, "type", control->type);
}

// The other kind writers follow this pattern. The nested dictionary is attached before it is
// filled, so a text that cannot be written leaves out its own key and nothing else.
void MySetCRVControlStringToDict(const _StringControl* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "stringControl");
  if (!d) return;
  putText(d, "value", part->value);
  putNumber(d, "displayType", part->displayType);
  putNumber(d, "keyBoardType", part->keyBoardType);
  putNumber(d, "min", part->min);
  putNumber(d, "max", part->max);
}

void MySetCRVControlNumericToDict(const _NumericControl* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "numericControl");
  if (!d) return;
  // The device's value and limits are 64-bit numbers and travel whole.
  putNumber64(d, "value", part->value);
  putNumber(d, "displayType", part->displayType);
  putNumber(d, "inputType", part->inputType);
  // The limits need the 64-bit writer as much as the value does. Through putNumber a maximum of
  // 5000000000 would arrive as 705032704.
  putNumber64(d, "min", part->min);
  putNumber64(d, "max", part->max);
}

void MySetCRVControlToggleToDict(const _ToggleControl* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "toggleControl");
  if (!d) return;
  // This bypasses stMySetDictionary, which makes only strings and integers. Every non-zero value
  // becomes true, so a record value of 5 comes back as 1.
  d->set("value", Value::makeBoolean(part->value != 0));
  putText(d, "trueButtonName", part->trueButtonName);
  putText(d, "falseButtonName", part->falseButtonName);
}

void MySetCRVControlDateAndTimeToDict(const _DateAndTimeControl* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "dateAndTimeControl");
  if (!d) return;
  if (Value* value = addDictionary(d, "value")) {
    // The year is a number in the record as well, so it skips the text conversion that the other
    // date and time parts need.
    putNumber(value, "year", part->value.year);
    putDecimalText(value, "month", part->value.month);
    putDecimalText(value, "day", part->value.day);
    putDecimalText(value, "hour", part->value.hour);
    putDecimalText(value, "minute", part->value.minute);
  }
  if (Value* zone = addDictionary(d, "timeZone")) {
    putDecimalText(zone, "hour", part->timeZone.hour);
    putDecimalText(zone, "minute", part->timeZone.minute);
  }
  putNumber(d, "displayType", part->displayType);
  putNumber(d, "defaultType", part->defaultType);
}

void MySetCRVControlTextToDict(const _TextControl* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "textControl");
  if (!d) return;
  putText(d, "value", part->value);
}

void MySetCRVControlStaticSelectionToDict(const _StaticSelectionControl* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "staticSelectionControl");
  if (!d) return;
  putText(d, "value", part->value);
  putNumber(d, "listType", part->listType);
  // The list is nested inside the control's dictionary d, and the reader looks for it there, not
  // beside "staticSelectionControl".
  putSelectionList(&part->selectionList, d);
}

// The multiple selection has no dictionary form: a control of that kind
// keeps its common keys only.
void MySetCRVControlStaticMultiSelectionToDict(const _StaticMultipleSelectionControl*, Value*) {}

// The key passed here must be the same as in MyGetCRVControlStringSelectionToDict. It is the only
// thing that tells this form apart from the search string's.
void MySetCRVControlStringSelectionToDict(const _StringSelectionControl* part, Value* dictionary) {
  putListControl(part, "stringSelectionControl", dictionary);
}

void MySetCRVControlSearchStringToDict(const _SearchStringControl* part, Value* dictionary) {
  putListControl(part, "searchStringControl", dictionary);
}

void MySetCRVControlListToDict(const _ControlList* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "controlList");
  if (!d) return;
  putNumber(d, "arraySize", part->arraySize);
  Value* controls = addArray(d, "control");
  if (!controls) return;
  for (size_t i = 0; i < slotsInUse(part->arraySize, kControlSlots); ++i) {
    Value* c = appendDictionary(controls);
    // Stopping here leaves fewer entries than the arraySize already written. The reader copes,
    // because arrayAt also limits its count by the entries present.
    if (!c) return;
    MySetCRVControlCommonToDict(&part->control[i], c);
    putControlKind(&part->control[i], c);
  }
}

void MySetCRVScreenToDict(const _Screen* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "screen");
  if (!d) return;
  putText(d, "id", part->id);
  putText(d, "message", part->message);
  putNumber(d, "type", part->type);
  // Both parts receive d, so they end up inside "screen". MyGetCRVScreenToDict hands down the same
  // level.
  MySetCRVScreenlinkButtonToDict(&part->linkButtonList, d);
  MySetCRVScreenAuthenticationToDict(&part->authentication, d);
}

void MySetCRVScreenlinkButtonToDict(const _LinkButtonList* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "linkButtonList");
  if (!d) return;
  putNumber(d, "arraySize", part->arraySize);
  Value* buttons = addArray(d, "linkButton");
  if (!buttons) return;
  for (size_t i = 0; i < slotsInUse(part->arraySize, kLinkButtonSlots); ++i) {
    Value* b = appendDictionary(buttons);
    if (!b) return;
    putText(b, "id", part->linkButton[i].id);
    putText(b, "name", part->linkButton[i].name);
    putNumber(b, "entry", part->linkButton[i].entry);
  }
}

void MySetCRVScreenAuthenticationToDict(const _Authentication* part, Value* dictionary) {
  if (!part || !dictionary) return;
  Value* d = addDictionary(dictionary, "authentication");
  if (!d) return;
  putText(d, "title", part->title);
  if (Value* extension = addDictionary(d, "extensionSetting")) {
    putText(extension, "id", part->extensionSetting.id);
    putNumber(extension, "type", part->extensionSetting.type);
    putText(extension, "name", part->extensionSetting.name);
  }
}

void MyGetCRVControlCommonToDict(const Value* dictionary, _Control* control) {
  if (!dictionary || !control) return;
  takeNumber(dictionary, "name", &control->name);
  takeText(dictionary, "customName", control->customName, kCRVEncodingUTF8);
  takeText(dictionary, "message", control->message, kCRVEncodingUTF8);
  // Ids are read as ASCII, so one with any other character is refused and the slot keeps its
  // content. The display texts around it are read as UTF-8.
  takeText(dictionary, "id", control->id, kCRVEncodingASCII);
  takeNumber(dictionary, "usageType", &control->usageType);
  takeNumber(dictionary, "editType", &control->editType);
  // takeControlKind depends on this field, so the common keys have to be read before the kind
  // dictionary.
  takeNumber(dictionary, "type", &control->type);
}

void MyGetCRVControlStringToDict(const Value* dictionary, _StringControl* part) {
  const Value* d = dictionaryAt(dictionary, "stringControl");
  // A null dictionary, a missing key and a value that is no dictionary all give a null d, so this
  // one test covers them together with a null part.
  if (!d || !part) return;
  takeText(d, "value", part->value, kCRVEncodingUTF8);
  takeNumber(d, "displayType", &part->displayType);
  takeNumber(d, "keyBoardType", &part->keyBoardType);
  takeNumber(d, "min", &part->min);
  takeNumber(d, "max", &part->max);
}

void MyGetCRVControlNumericToDict(const Value* dictionary, _NumericControl* part) {
  const Value* d = dictionaryAt(dictionary, "numericControl");
  if (!d || !part) return;
  // Read at 64 bits: lists written with 32-bit numbers read the same.
  takeNumber(d, "value", &part->value);
  takeNumber(d, "displayType", &part->displayType);
  takeNumber(d, "inputType", &part->inputType);
  takeNumber(d, "min", &part->min);
  takeNumber(d, "max", &part->max);
}

void MyGetCRVControlToggleToDict(const Value* dictionary, _ToggleControl* part) {
  const Value* d = dictionaryAt(dictionary, "toggleControl");
  if (!d || !part) return;
  const Value* value = d->find("value");
  // Only a real boolean is taken. A number 1 under this key leaves the field as it was.
  if (value && value->isBoolean()) part->value = value->boolValue() ? 1 : 0;
  takeText(d, "trueButtonName", part->trueButtonName, kCRVEncodingUTF8);
  takeText(d, "falseButtonName", part->falseButtonName, kCRVEncodingUTF8);
}

void MyGetCRVControlDateAndTimeToDict(const Value* dictionary, _DateAndTimeControl* part) {
  const Value* d = dictionaryAt(dictionary, "dateAndTimeControl");
  if (!d || !part) return;
  if (const Value* value = dictionaryAt(d, "value")) {
    takeNumber(value, "year", &part->value.year);
    // These parts come back without padding, so a record that held "07" is refilled with "7". Code
    // comparing the texts before and after must allow for that.
    takeDecimalText(value, "month", part->value.month);
    takeDecimalText(value, "day", part->value.day);
    takeDecimalText(value, "hour", part->value.hour);
    takeDecimalText(value, "minute", part->value.minute);
  }
  if (const Value* zone = dictionaryAt(d, "timeZone")) {
    takeDecimalText(zone, "hour", part->timeZone.hour);
    takeDecimalText(zone, "minute", part->timeZone.minute);
  }
  takeNumber(d, "displayType", &part->displayType);
  takeNumber(d, "defaultType", &part->defaultType);
}

void MyGetCRVControlTextToDict(const Value* dictionary, _TextControl* part) {
  const Value* d = dictionaryAt(dictionary, "textControl");
  if (!d || !part) return;
  takeText(d, "value", part->value, kCRVEncodingUTF8);
}

void MyGetCRVControlStaticSelectionToDict(const Value* dictionary, _StaticSelectionControl* part) {
  const Value* d = dictionaryAt(dictionary, "staticSelectionControl");
  if (!d || !part) return;
  // The value is the id of the chosen selection.
  takeText(d, "value", part->value, kCRVEncodingASCII);
  takeNumber(d, "listType", &part->listType);
  takeSelectionList(d, &part->selectionList);
}

// Matches the writer, which stores nothing for this kind, so the record's fields stay untouched.
void MyGetCRVControlStaticMultiSelectionToDict(const Value*, _StaticMultipleSelectionControl*) {}

void MyGetCRVControlStringSelectionToDict(const Value* dictionary, _StringSelectionControl* part) {
  takeListControl(dictionary, "stringSelectionControl", part);
}

void MyGetCRVControlSearchStringToDict(const Value* dictionary, _SearchStringControl* part) {
  takeListControl(dictionary, "searchStringControl", part);
}

void MyGetCRVControlListToDict(const Value* dictionary, _ControlList* part) {
  const Value* d = dictionaryAt(dictionary, "controlList");
  if (!d || !part) return;
  // The order matters: arrayAt takes this field as its limit, so the count has to be in the record
  // before the array is looked up.
  takeNumber(d, "arraySize", &part->arraySize);
  size_t count;
  const Value* controls = arrayAt(d, "control", part->arraySize, kControlSlots, &count);
  for (size_t i = 0; i < count; ++i) {
    const Value* c = controls->at(i);
    if (!c->isDictionary()) continue;
    MyGetCRVControlCommonToDict(c, &part->control[i]);
    // This must follow the common keys, since the type they bring in selects the part to fill. An
    // entry without a matching kind dictionary keeps just its common fields.
    takeControlKind(c, &part->control[i]);
  }
}

void MyGetCRVScreenToDict(const Value* dictionary, _Screen* part) {
  const Value* d = dictionaryAt(dictionary, "screen");
  if (!d || !part) return;
  takeText(d, "id", part->id, kCRVEncodingASCII);
  takeText(d, "message", part->message, kCRVEncodingUTF8);
  takeNumber(d, "type", &part->type);
  MyGetCRVScreenlinkButtonToDict(d, &part->linkButtonList);
  MyGetCRVScreenAuthenticationToDict(d, &part->authentication);
}

void MyGetCRVScreenlinkButtonToDict(const Value* dictionary, _LinkButtonList* part) {
  const Value* d = dictionaryAt(dictionary, "linkButtonList");
  if (!d || !part) return;
  takeNumber(d, "arraySize", &part->arraySize);
  size_t count;
  // The count is the smallest of three numbers. An arraySize of 5 with two entries in the array
  // gives 2, and with ten entries the three slots limit it to 3.
  const Value* buttons = arrayAt(d, "linkButton", part->arraySize, kLinkButtonSlots, &count);
  for (size_t i = 0; i < count; ++i) {
    const Value* b = buttons->at(i);
    if (!b->isDictionary()) continue;
    takeText(b, "id", part->linkButton[i].id, kCRVEncodingASCII);
    takeText(b, "name", part->linkButton[i].name, kCRVEncodingUTF8);
    takeNumber(b, "entry", &part->linkButton[i].entry);
  }
}

void MyGetCRVScreenAuthenticationToDict(const Value* dictionary, _Authentication* part) {
  const Value* d = dictionaryAt(dictionary, "authentication");
  if (!d || !part) return;
  takeText(d, "title", part->title, kCRVEncodingUTF8);
  // The extension is optional on its own: without it the title has still been read, and the
  // extension's fields keep their values.
  if (const Value* extension = dictionaryAt(d, "extensionSetting")) {
    takeText(extension, "id", part->extensionSetting.id, kCRVEncodingASCII);
    takeNumber(extension, "type", &part->extensionSetting.type);
    takeText(extension, "name", part->extensionSetting.name, kCRVEncodingUTF8);
  }
}

int MyCRVConvertDataToDict(const _MiddleServerSetting* record, ValueRef* dictionary) {
  // On -1 the caller's reference is left as it was. The new dictionary is built in a local one and
  // handed over only at the end.
  if (!record || !dictionary) return -1;
  ValueRef d = Value::makeDictionary();
  putText(d.get(), "language", record->language);
  MySetCRVControlListToDict(&record->controlList, d.get());
  MySetCRVScreenToDict(&record->screen, d.get());
  *dictionary = std::move(d);
  // The result reports only on the arguments. Single texts or parts that could not be written are
  // simply absent from the dictionary.
  return 0;
}

int MyCRVConvertDictToData(const Value* dictionary, _MiddleServerSetting* record) {
  // Nothing in the record is cleared here, so the caller must zero it beforehand. In a reused
  // record, an old arraySize or control type would survive a missing key and steer the readers
  // below.
  if (!dictionary || !dictionary->isDictionary() || !record) return -1;
  takeText(dictionary, "language", record->language, kCRVEncodingASCII);
  MyGetCRVControlListToDict(dictionary, &record->controlList);
  MyGetCRVScreenToDict(dictionary, &record->screen);
  // Even an empty dictionary gives 0 and leaves the record unchanged, so success does not mean
  // that any field was filled.
  return 0;
}
