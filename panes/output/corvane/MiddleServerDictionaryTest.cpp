// The screen definition between its record and the dictionary that the
// administrator list keeps: round trips through property lists, the kind
// dictionaries, the date and time parts, 64-bit numbers, text cuts, the
// limits of the arrays and what bad dictionaries leave alone.
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "MiddleServerDictionary.h"
#include "ReplyMapper.h"
#include "plist/LibplistReader.h"
#include "plist/PlistWriter.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using platform::plist::Format;
using platform::plist::LibplistReader;
using platform::values::Value;
using platform::values::ValueRef;

using Record = std::unique_ptr<_MiddleServerSetting>;

// The parentheses value-initialise the record, so its plain fields start at zero. The tests lean
// on this: a field still zero after a read is one that the reader did not fill, and whole-record
// comparisons start from the same bytes.
Record newRecord() {
  return Record(new _MiddleServerSetting());
}

// EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand in
// a function that gives one back. A failed conversion is therefore reported here and the test goes
// on with whatever dict holds.
ValueRef toDict(const _MiddleServerSetting& record) {
  ValueRef dict;
  EXPECT_EQ(MyCRVConvertDataToDict(&record, &dict), 0);
  return dict;
}

// The dictionary is read into a fresh zeroed record, so nothing of the source record can hide a
// key that was not read. The tests that need a filled target call MyCRVConvertDictToData
// themselves.
Record toRecord(const Value* dict) {
  Record record = newRecord();
  EXPECT_EQ(MyCRVConvertDictToData(dict, record.get()), 0);
  return record;
}

// The dictionary written as a property list and read back, as the
// administrator list stores it.
ValueRef throughPlist(const Value& dict, Format format) {
  // The format goes to the writer only; the reader gets bare bytes and has to recognise XML or
  // binary by itself.
  std::string bytes;
  EXPECT_TRUE(platform::plist::serialize(dict, format, &bytes));
  return LibplistReader().parse(bytes);
}

// Callers pass only the root element; the XML declaration and the plist element are put round it
// here. A text that does not parse fails with the inner XML in the message.
ValueRef fromXml(const std::string& inner) {
  ValueRef v = LibplistReader().parse(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + inner + "</plist>");
  EXPECT_TRUE(v) << inner;
  return v;
}

// Walks down one key at a time and stays null once a key is missing, so a test can assert that a
// nested key is absent without checking its parents. The pointer is borrowed: the root dictionary
// must outlive it.
const Value* path(const Value* v, std::initializer_list<const char*> keys) {
  for (const char* k : keys) v = v ? v->find(k) : nullptr;
  return v;
}

// Gives null when the list itself is missing, so an ASSERT on the result covers the whole way down
// to the control.
const Value* control(const Value* dict, size_t index) {
  const Value* list = path(dict, {"controlList", "control"});
  return list ? list->at(index) : nullptr;
}

// Equal records, or the offset of the first byte that differs.
::testing::AssertionResult sameRecord(const _MiddleServerSetting& a,
                                      const _MiddleServerSetting& b) {
  // The comparison is over raw bytes, so it also covers what follows the zero byte in a text slot.
  // Two slots that print alike still differ if one keeps old characters after its terminator.
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  // Stops at the first difference. The offset it reports can be set against the record's layout to
  // find the field.
  for (size_t i = 0; i < sizeof a; ++i) {
    if (x[i] != y[i]) {
      return ::testing::AssertionFailure()
             << "records differ at byte " << i << ": " << int(x[i]) << " and " << int(y[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

// CORVANE_SIM_REPLIES has to be a string defined for the build: the directory that holds the
// sample replies.
std::string sample(const std::string& name) {
  return testsupport::readFile(std::string(CORVANE_SIM_REPLIES) + "/" + name);
}

// The common fields of a control.
struct Common {
  // An aggregate, so a test can give all seven fields in one braced list. The order of the members
  // is the order of those lists; moving one would silently change what the tests set, since three
  // of them are plain text and four are small numbers.
  uint8_t name;
  const char* customName;
  const char* message;
  const char* id;
  uint8_t usageType, editType, type;
};

// snprintf cuts to each slot and always ends it with a zero byte. The kind records are not
// touched, so this can run before or after they are filled.
void setCommon(_Control& c, const Common& common) {
  c.name = common.name;
  snprintf(c.customName, sizeof c.customName, "%s", common.customName);
  snprintf(c.message, sizeof c.message, "%s", common.message);
  snprintf(c.id, sizeof c.id, "%s", common.id);
  c.usageType = common.usageType;
  c.editType = common.editType;
  c.type = common.type;
}

// The year and the texts of month, day, hour, minute, zone hour, zone minute.
void setDate(_DateAndTimeControl& d, int16_t year, const std::array<const char*, 6>& texts) {
  // The order here must match the order of the texts: four slots from value, then two from
  // timeZone.
  char* const slots[] = {d.value.month,  d.value.day,     d.value.hour,
                         d.value.minute, d.timeZone.hour, d.timeZone.minute};
  d.value.year = year;
  // The width is written out because slots holds plain pointers: sizeof slots[i] would be the size
  // of a pointer and not that of the text slot.
  for (size_t i = 0; i < texts.size(); ++i) snprintf(slots[i], 8, "%s", texts[i]);
}

// Each TEST_P on this fixture runs once per format, so a value that only one of the two forms can
// carry shows up as a failure of that form alone.
class MiddleServerRoundTrip : public ::testing::TestWithParam<Format> {};

// The lambda gives the runs readable suffixes, Xml and Binary, in place of an index.
INSTANTIATE_TEST_SUITE_P(BothForms, MiddleServerRoundTrip,
                         ::testing::Values(Format::Xml, Format::Binary),
                         [](const ::testing::TestParamInfo<Format>& i) {
                           return i.param == Format::Xml ? "Xml" : "Binary";
                         });

TEST_P(MiddleServerRoundTrip, AStringAndAToggleControlComeBackWhole) {
  Record r = newRecord();
  strcpy(r->language, "de");
  r->controlList.arraySize = 2;
  _Control& s = r->controlList.control[0];
  // The message ends in a euro sign, three bytes in UTF-8, so the trip also covers text beyond
  // ASCII.
  setCommon(s, {1, "Projekt", "Kostenstelle \xE2\x82\xAC", "project", 1, 2, kCRVControlString});
  strcpy(s.stringControl.value, "P-100");
  s.stringControl.displayType = 1;
  s.stringControl.keyBoardType = 2;
  s.stringControl.min = 1;
  s.stringControl.max = 200;
  _Control& t = r->controlList.control[1];
  // customName, message and the two other numbers stay empty or zero here, so the same trip covers
  // fields with nothing in them.
  t.name = 2;
  strcpy(t.id, "colour");
  t.type = kCRVControlToggle;
  t.toggleControl.value = 1;
  strcpy(t.toggleControl.trueButtonName, "Ja");
  strcpy(t.toggleControl.falseButtonName, "Nein");
  strcpy(r->screen.id, "main");
  strcpy(r->screen.message, "Bitte ausf\xC3\xBCllen");
  r->screen.type = 1;
  r->screen.linkButtonList.arraySize = 1;
  strcpy(r->screen.linkButtonList.linkButton[0].id, "ok");
  strcpy(r->screen.linkButtonList.linkButton[0].name, "Drucken");
  r->screen.linkButtonList.linkButton[0].entry = 1;
  strcpy(r->screen.authentication.title, "Anmelden");
  strcpy(r->screen.authentication.extensionSetting.id, "ext");
  r->screen.authentication.extensionSetting.type = 2;
  strcpy(r->screen.authentication.extensionSetting.name, "Verzeichnis");

  // The temporary dictionary lives to the end of this full expression, which is long enough for it
  // to be written and parsed again. From here on the test sees only what went through the bytes.
  ValueRef dict = throughPlist(*toDict(*r), GetParam());
  ASSERT_TRUE(dict);
  const Value* list = path(dict.get(), {"controlList", "control"});
  ASSERT_TRUE(list && list->isArray());
  ASSERT_EQ(list->count(), 2u);
  // A control carries the dictionary of its own type and no other: control 0 is a string control,
  // so looking for its toggleControl must find nothing.
  EXPECT_TRUE(path(control(dict.get(), 0), {"stringControl"})->isDictionary());
  EXPECT_FALSE(path(control(dict.get(), 0), {"toggleControl"}));
  const Value* toggle = path(control(dict.get(), 1), {"toggleControl", "value"});
  ASSERT_TRUE(toggle);
  // The record holds the toggle as a number, yet the dictionary must hold a real boolean, and it
  // must still be one after the property list.
  EXPECT_TRUE(toggle->isBoolean());
  EXPECT_TRUE(toggle->boolValue());
  EXPECT_EQ(path(control(dict.get(), 0), {"stringControl", "max"})->integerValue(), 200);
  EXPECT_EQ(path(dict.get(), {"screen", "authentication", "extensionSetting", "name"})->text(),
            "Verzeichnis");

  // The checks above look at chosen keys; this one catches a field that was lost or changed
  // anywhere else in the record.
  Record back = toRecord(dict.get());
  EXPECT_TRUE(sameRecord(*back, *r));
}

TEST_P(MiddleServerRoundTrip, NumericValuesKeepSixtyFourBits) {
  // Each row has a value that 32 bits would spoil, save the last. 2147483648 and -2147483649 lie
  // one step outside the signed range, while 4294967296 and 1 << 40 have only zeros in their low
  // 32 bits and would come back as 0. The second row takes both ends of the 64-bit range, and the
  // last shows that small numbers pass too.
  const struct {
    int64_t value, min, max;
  } cases[] = {
      {int64_t(1) << 40, -5, int64_t(1) << 41},
      {-(int64_t(1) << 40), std::numeric_limits<int64_t>::min(),
       std::numeric_limits<int64_t>::max()},
      {2147483648LL, -2147483649LL, 4294967296LL},
      {0, -5, 10},
  };
  for (const auto& c : cases) {
    Record r = newRecord();
    r->controlList.arraySize = 1;
    _Control& n = r->controlList.control[0];
    n.type = kCRVControlNumeric;
    n.numericControl.value = c.value;
    n.numericControl.min = c.min;
    n.numericControl.max = c.max;
    n.numericControl.inputType = 1;
    ValueRef dict = throughPlist(*toDict(*r), GetParam());
    ASSERT_TRUE(dict);
    // Checked in the dictionary before the way back, so a failure tells whether the number was
    // lost while writing or while reading.
    EXPECT_EQ(path(control(dict.get(), 0), {"numericControl", "value"})->integerValue(), c.value);
    Record back = toRecord(dict.get());
    EXPECT_EQ(back->controlList.control[0].numericControl.value, c.value);
    EXPECT_EQ(back->controlList.control[0].numericControl.min, c.min);
    EXPECT_EQ(back->controlList.control[0].numericControl.max, c.max);
    EXPECT_TRUE(sameRecord(*back, *r)) << c.value;
  }
}

TEST_P(MiddleServerRoundTrip, TheLoopbackScreenDefinitionSurvivesTheAdministratorList) {
  // The record is not built by hand here: it comes from a sample reply through GetStructFromRes,
  // so the trip covers what that mapping really produces.
  std::string reply = sample("AppReqGetMiddleServerSetting.xml");
  Record mapped = newRecord();
  ASSERT_EQ(GetStructFromRes(&reply, "m:AppResGetMiddleServerSetting", -1, mapped.get()), 0);
  ValueRef admin = Value::makeDictionary();
  admin->set("IntermediateFlag", Value::makeInteger(3));
  // The definition sits under a key of a larger dictionary, next to an unrelated number, and is
  // taken out again after the file has been read.
  admin->set("IntermediateData", toDict(*mapped));
  testsupport::TempDir dir;
  std::string file = dir.file("admin.plist");
  // Goes through a real file, unlike throughPlist. Mode 0600 lets only the owner read and write
  // it.
  ASSERT_TRUE(platform::plist::writeFile(file, *admin, GetParam(), 0600));
  ValueRef read = LibplistReader().readFile(file);
  ASSERT_TRUE(read);
  // find lends a pointer into read, which must stay alive during the conversion. If the key were
  // missing, the null pointer would make the conversion give -1 and toRecord would report it.
  Record back = toRecord(read->find("IntermediateData"));

  // The date and time parts come back as the decimal texts of their numbers.
  _DateAndTimeControl& date = mapped->controlList.control[2].dateAndTimeControl;
  // Makes sure that the sample really has a leading zero; without one the adjustments below would
  // prove nothing.
  ASSERT_STREQ(date.value.month, "07");
  // Clears the whole slot before copying. Going from "07" to "7" with strcpy alone writes '7' and
  // a zero byte and happens to be enough, but longer texts would leave old characters behind the
  // terminator, which sameRecord compares.
  auto decimal = [](char(&slot)[8], const char* text) {
    memset(slot, 0, sizeof slot);
    strcpy(slot, text);
  };
  decimal(date.value.month, "7");
  decimal(date.value.hour, "9");
  decimal(date.timeZone.hour, "1");
  decimal(date.timeZone.minute, "0");
  // mapped now holds the normalised texts, so every byte has to agree, including all the fields
  // that were not adjusted.
  EXPECT_TRUE(sameRecord(*back, *mapped));
  EXPECT_EQ(back->controlList.control[3].numericControl.max, int64_t(1) << 40);
  EXPECT_STREQ(back->controlList.control[4].staticSelectionControl.selectionList.selection[1].id,
               "south");
}

TEST(MiddleServerDictionary, DateAndTimePartsAreNumbersInTheDictionary) {
  Record r = newRecord();
  r->controlList.arraySize = 1;
  _Control& c = r->controlList.control[0];
  c.type = kCRVControlDateAndTime;
  _DateAndTimeControl& d = c.dateAndTimeControl;
  // One text for each way of reading a number: a leading zero, a plain number, leading blanks, no
  // digits at all, and both signs.
  setDate(d, 2026, {"07", "14", "  9", "x", "-05", "+30"});
  d.displayType = 3;
  ValueRef dict = toDict(*r);
  const Value* value = path(control(dict.get(), 0), {"dateAndTimeControl", "value"});
  const Value* zone = path(control(dict.get(), 0), {"dateAndTimeControl", "timeZone"});
  ASSERT_TRUE(value && zone);
  // The expected numbers follow from the texts set above: "07" gives 7, "  9" gives 9, "x" gives
  // 0, "-05" gives -5 and "+30" gives 30. The kind is checked as well, since a text "7" in the
  // dictionary would be wrong.
  const struct {
    const Value* dict;
    const char* key;
    int64_t number;
  } numbers[] = {{value, "year", 2026}, {value, "month", 7},  {value, "day", 14},
                 {value, "hour", 9},    {value, "minute", 0}, {zone, "hour", -5},
                 {zone, "minute", 30}};
  for (const auto& n : numbers) {
    const Value* v = n.dict->find(n.key);
    ASSERT_TRUE(v && v->kind() == Value::Kind::Integer) << n.key;
    EXPECT_EQ(v->integerValue(), n.number) << n.key;
  }

  // The way back writes plain decimal texts, so blanks, leading zeros and the plus sign are gone,
  // and the "x" has become "0". A definition is therefore stable only from its second trip on.
  Record back = toRecord(dict.get());
  const _DateAndTimeControl& b = back->controlList.control[0].dateAndTimeControl;
  EXPECT_EQ(b.value.year, 2026);
  EXPECT_STREQ(b.value.month, "7");
  EXPECT_STREQ(b.value.day, "14");
  EXPECT_STREQ(b.value.hour, "9");
  EXPECT_STREQ(b.value.minute, "0");
  EXPECT_STREQ(b.timeZone.hour, "-5");
  EXPECT_STREQ(b.timeZone.minute, "30");
  EXPECT_EQ(b.displayType, 3);
}

TEST(MiddleServerDictionary, DateAndTimeNumbersAreReadAsSixteenBits) {
  ValueRef dict = fromXml(
      "<dict><key>controlList</key><dict><key>arraySize</key><integer>1</integer>"
      "<key>control</key><array><dict><key>type</key><integer>4</integer>"
      "<key>dateAndTimeControl</key><dict><key>value</key><dict>"
      "<key>month</key><integer>65543</integer><key>day</key><integer>-32768</integer>"
      "<key>year</key><integer>67562</integer></dict></dict></dict></array></dict></dict>");
  Record r = toRecord(dict.get());
  const _DateAndTimeControl& d = r->controlList.control[0].dateAndTimeControl;
  // 65543 is 65536 + 7, so its low 16 bits are 7. The year works the same way: 67562 - 65536 =
  // 2026. The day, -32768, is the lowest number that fits, and its six characters and a zero byte
  // still fit the slot of eight.
  EXPECT_STREQ(d.value.month, "7");
  EXPECT_STREQ(d.value.day, "-32768");
  EXPECT_EQ(d.value.year, 2026);
}

TEST(MiddleServerDictionary, ListsWrittenWithThirtyTwoBitNumbersReadTheSame) {
  // The numeric control as lists before 64-bit numbers held it.
  ValueRef dict = fromXml(
      "<dict><key>language</key><string>en</string>"
      "<key>controlList</key><dict><key>arraySize</key><integer>2</integer>"
      "<key>control</key><array>"
      "<dict><key>name</key><integer>4</integer><key>id</key><string>sets</string>"
      "<key>type</key><integer>2</integer><key>numericControl</key><dict>"
      "<key>value</key><integer>-5</integer><key>displayType</key><integer>0</integer>"
      "<key>inputType</key><integer>1</integer>"
      "<key>min</key><integer>-2147483648</integer>"
      "<key>max</key><integer>2147483647</integer></dict></dict>"
      "<dict><key>type</key><integer>2</integer><key>numericControl</key><dict>"
      "<key>value</key><real>12.0</real><key>min</key><integer>0</integer>"
      "<key>max</key><integer>99</integer></dict></dict>"
      "</array></dict></dict>");
  // The dictionary also lacks many keys, such as language's neighbour screen and the second
  // control's name; reading must succeed all the same.
  Record r = toRecord(dict.get());
  const _NumericControl& n = r->controlList.control[0].numericControl;
  EXPECT_EQ(n.value, -5);
  // The two limits are the ends of the 32-bit range. They must arrive as the same numbers in the
  // 64-bit fields, with the sign of the minimum kept.
  EXPECT_EQ(n.min, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(n.max, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(n.inputType, 1);
  EXPECT_STREQ(r->controlList.control[0].id, "sets");
  // This value was stored as a real, 12.0, and is read into the integer field as 12.
  EXPECT_EQ(r->controlList.control[1].numericControl.value, 12);
  EXPECT_EQ(r->controlList.control[1].numericControl.max, 99);
}

TEST(MiddleServerDictionary, AMultipleSelectionKeepsItsCommonKeysOnly) {
  Record r = newRecord();
  r->controlList.arraySize = 1;
  _Control& c = r->controlList.control[0];
  setCommon(c, {9, "Finish", "Pick any", "finish", 1, 1, kCRVControlStaticMultipleSelection});
  // The value list and the selection list are filled on purpose: only with data in them can the
  // test show that they are not carried over.
  c.staticMultipleSelectionControl.valueList.arraySize = 1;
  strcpy(c.staticMultipleSelectionControl.valueList.value[0], "staple");
  c.staticMultipleSelectionControl.selectionList.arraySize = 1;
  strcpy(c.staticMultipleSelectionControl.selectionList.selection[0].id, "staple");
  ValueRef dict = toDict(*r);
  // Seven is the number of common keys: name, customName, message, id, usageType, editType and
  // type. An eighth would mean that a dictionary for the kind had been written.
  EXPECT_EQ(control(dict.get(), 0)->count(), 7u);

  Record back = toRecord(dict.get());
  const _Control& b = back->controlList.control[0];
  EXPECT_EQ(b.type, kCRVControlStaticMultipleSelection);
  EXPECT_EQ(b.name, 9);
  EXPECT_STREQ(b.customName, "Finish");
  EXPECT_STREQ(b.message, "Pick any");
  EXPECT_STREQ(b.id, "finish");
  EXPECT_EQ(b.usageType, 1);
  EXPECT_EQ(b.editType, 1);
  // toRecord starts from zeros, so an empty list here means that the reader found nothing to put
  // in it.
  EXPECT_EQ(b.staticMultipleSelectionControl.valueList.arraySize, 0);
  EXPECT_EQ(b.staticMultipleSelectionControl.valueList.value[0][0], '\0');
  EXPECT_EQ(b.staticMultipleSelectionControl.selectionList.selection[0].id[0], '\0');
}

// Which kind record holds data, in the order of the kinds below.
std::string filledKinds(const _Control& c) {
  // Gives one character per kind at a fixed place: the type's number when the record holds data,
  // with A standing for 10, or a dash. A string control alone gives "1-------", so a kind filled
  // by mistake is visible in the failure message.
  std::string filled;
  filled += c.stringControl.value[0] ? '1' : '-';
  filled += c.numericControl.value ? '2' : '-';
  filled += c.toggleControl.value ? '3' : '-';
  filled += c.dateAndTimeControl.value.year ? '4' : '-';
  filled += c.textControl.value[0] ? '5' : '-';
  filled += c.staticSelectionControl.value[0] ? '6' : '-';
  filled += c.stringSelectionControl.value[0] ? '9' : '-';
  filled += c.searchStringControl.value[0] ? 'A' : '-';
  return filled;
}

TEST(MiddleServerDictionary, TheKindDictionaryFollowsTheType) {
  const char* const kinds[] = {
      "stringControl", "numericControl",         "toggleControl",          "dateAndTimeControl",
      "textControl",   "staticSelectionControl", "stringSelectionControl", "searchStringControl"};
  // Types 0, 7, 8, 11 and 255 have no kind dictionary: such a control keeps its common keys and
  // every kind record stays empty. 11 and 255 lie beyond the highest type that has one.
  const struct {
    uint8_t type;
    const char* key;
    const char* filled;
  } cases[] = {{0, nullptr, "--------"},
               {1, "stringControl", "1-------"},
               {2, "numericControl", "-2------"},
               {3, "toggleControl", "--3-----"},
               {4, "dateAndTimeControl", "---4----"},
               {5, "textControl", "----5---"},
               {6, "staticSelectionControl", "-----6--"},
               {7, nullptr, "--------"},
               {8, nullptr, "--------"},
               {9, "stringSelectionControl", "------9-"},
               {10, "searchStringControl", "-------A"},
               {11, nullptr, "--------"},
               {255, nullptr, "--------"}};
  for (const auto& c : cases) {
    // Every kind record holds data; only the type's kind is written.
    Record r = newRecord();
    r->controlList.arraySize = 1;
    _Control& k = r->controlList.control[0];
    k.type = c.type;
    // One non-zero field per kind is enough, as these are the very fields that filledKinds looks
    // at.
    strcpy(k.stringControl.value, "s");
    k.numericControl.value = 1;
    k.toggleControl.value = 1;
    k.dateAndTimeControl.value.year = 1;
    strcpy(k.textControl.value, "t");
    strcpy(k.staticSelectionControl.value, "v");
    strcpy(k.stringSelectionControl.value, "ss");
    strcpy(k.searchStringControl.value, "search");
    ValueRef dict = toDict(*r);
    const Value* entry = control(dict.get(), 0);
    ASSERT_TRUE(entry);
    // Looks for all eight keys each time, so a second kind written beside the right one fails as
    // well.
    for (const char* kind : kinds) {
      bool expected = c.key && strcmp(c.key, kind) == 0;
      EXPECT_EQ(entry->find(kind) != nullptr, expected) << int(c.type) << " " << kind;
    }
    // Seven common keys, and one more when the type has a kind dictionary.
    EXPECT_EQ(entry->count(), c.key ? 8u : 7u) << int(c.type);

    // A control dictionary that carries every kind fills only the type's.
    ValueRef every = Value::makeDictionary();
    // The converter would write one kind only, so the setters are called directly to build a
    // dictionary with all eight. The choice by type is then left to the reader alone.
    MySetCRVControlCommonToDict(&k, every.get());
    MySetCRVControlStringToDict(&k.stringControl, every.get());
    MySetCRVControlNumericToDict(&k.numericControl, every.get());
    MySetCRVControlToggleToDict(&k.toggleControl, every.get());
    MySetCRVControlDateAndTimeToDict(&k.dateAndTimeControl, every.get());
    MySetCRVControlTextToDict(&k.textControl, every.get());
    MySetCRVControlStaticSelectionToDict(&k.staticSelectionControl, every.get());
    MySetCRVControlStringSelectionToDict(&k.stringSelectionControl, every.get());
    MySetCRVControlSearchStringToDict(&k.searchStringControl, every.get());
    ValueRef list = Value::makeDictionary();
    // Without the count the reader would take no control from the list, and every row would end as
    // "--------".
    list->set("arraySize", Value::makeInteger(1));
    ValueRef controls = Value::makeArray();
    controls->append(every);
    list->set("control", controls);
    ValueRef root = Value::makeDictionary();
    root->set("controlList", list);
    Record back = toRecord(root.get());
    EXPECT_EQ(filledKinds(back->controlList.control[0]), c.filled) << int(c.type);
  }
}

// A text of n bytes: letters, so any cut can be seen.
std::string letters(size_t n) {
  // The letters repeat after 26, so a result that is shifted or joined at the wrong place differs
  // from the expected text, unlike a run of one character.
  std::string text;
  for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

TEST_P(MiddleServerRoundTrip, EveryKindComesBackWhole) {
  Record r = newRecord();
  strcpy(r->language, "zh-Hans");
  r->controlList.arraySize = 6;
  _Control* c = r->controlList.control;
  for (int i = 0; i < 6; ++i) {
    // Different names and ids for the six controls, so two that changed places would be noticed.
    c[i].name = static_cast<uint8_t>(10 + i);
    snprintf(c[i].id, sizeof c[i].id, "c%d", i);
  }
  c[0].type = kCRVControlText;
  // 255 letters and the zero byte fill the slot of 256 exactly. The other long texts in this test
  // do the same for their slots: the longest text that fits must not be cut.
  strcpy(c[0].textControl.value, letters(255).c_str());
  strcpy(c[0].customName, letters(31).c_str());
  strcpy(c[0].message, letters(255).c_str());
  c[1].type = kCRVControlStaticSelection;
  _StaticSelectionControl& sel = c[1].staticSelectionControl;
  strcpy(sel.value, "s19");
  sel.listType = 3;
  // Twenty is the number of selections a list has room for, so the last slot is used too, and
  // value names it.
  sel.selectionList.arraySize = 20;
  for (int i = 0; i < 20; ++i) {
    snprintf(sel.selectionList.selection[i].id, sizeof sel.selectionList.selection[i].id, "s%d", i);
    snprintf(sel.selectionList.selection[i].name, sizeof sel.selectionList.selection[i].name,
             "Fl\xC3\xBCgel %d", i);
  }
  c[2].type = kCRVControlStringSelection;
  _StringSelectionControl& ss = c[2].stringSelectionControl;
  strcpy(ss.value, letters(127).c_str());
  ss.listType = 1;
  strcpy(ss.listButton.id, "pick");
  strcpy(ss.listButton.name, "W\xC3\xA4hlen");
  ss.keyBoardType = 2;
  ss.min = 3;
  ss.max = 255;
  c[3].type = kCRVControlSearchString;
  _SearchStringControl& search = c[3].searchStringControl;
  strcpy(search.value, "Smith");
  search.listType = 2;
  strcpy(search.listButton.id, letters(15).c_str());
  strcpy(search.listButton.name, letters(31).c_str());
  search.keyBoardType = 4;
  search.min = 1;
  search.max = 64;
  c[4].type = kCRVControlDateAndTime;
  _DateAndTimeControl& d = c[4].dateAndTimeControl;
  // All six texts are already plain decimals, without leading zeros or blanks. Otherwise they
  // would come back in another form and the comparison of bytes at the end would fail. The year
  // and the zone hour are negative to carry the sign through.
  setDate(d, -1, {"12", "31", "23", "59", "-12", "45"});
  d.displayType = 255;
  d.defaultType = 2;
  c[5].type = kCRVControlToggle;
  // An off toggle has to be written as false and not left out; the check on the dictionary below
  // relies on it.
  c[5].toggleControl.value = 0;
  strcpy(c[5].toggleControl.trueButtonName, letters(31).c_str());
  strcpy(r->screen.message, letters(511).c_str());
  r->screen.linkButtonList.arraySize = 3;
  for (int i = 0; i < 3; ++i) {
    // The 16 is written out as the width of the id slot. Button 0 keeps entry 0, so a zero among
    // non-zero neighbours is covered as well.
    snprintf(r->screen.linkButtonList.linkButton[i].id, 16, "b%d", i);
    r->screen.linkButtonList.linkButton[i].entry = static_cast<uint8_t>(i);
  }
  strcpy(r->screen.authentication.title, letters(127).c_str());

  ValueRef dict = throughPlist(*toDict(*r), GetParam());
  ASSERT_TRUE(dict);
  const Value* toggle = path(control(dict.get(), 5), {"toggleControl", "value"});
  // Boolean false must survive the property list as a boolean and not turn into the number 0.
  ASSERT_TRUE(toggle && toggle->isBoolean());
  EXPECT_FALSE(toggle->boolValue());
  Record back = toRecord(dict.get());
  EXPECT_TRUE(sameRecord(*back, *r));
}

TEST(MiddleServerDictionary, ASelectionsIconHasNoKeyAndComesBackZero) {
  Record r = newRecord();
  r->controlList.arraySize = 1;
  _Control& c = r->controlList.control[0];
  c.type = kCRVControlStaticSelection;
  c.staticSelectionControl.selectionList.arraySize = 1;
  strcpy(c.staticSelectionControl.selectionList.selection[0].id, "north");
  // A value other than zero, so that its loss on the way can be seen.
  c.staticSelectionControl.selectionList.selection[0].icon.no = 7;
  ValueRef dict = toDict(*r);
  const Value* selection =
      path(control(dict.get(), 0), {"staticSelectionControl", "selectionList", "selection"});
  ASSERT_TRUE(selection && selection->at(0));
  // The two keys are id and name. The name is empty here and still has its key: an empty text is
  // written, not left out.
  EXPECT_EQ(selection->at(0)->count(), 2u);
  Record back = toRecord(dict.get());
  EXPECT_STREQ(back->controlList.control[0].staticSelectionControl.selectionList.selection[0].id,
               "north");
  EXPECT_EQ(back->controlList.control[0].staticSelectionControl.selectionList.selection[0].icon.no,
            0);
}

// A dictionary with one control of the given type whose kind dictionary
// (or, for kind "", the control itself) holds key = value.
ValueRef oneControl(int type, const std::string& kind, const std::string& key, ValueRef value) {
  // Builds the smallest dictionary that reaches one field: root, controlList, control, entry and,
  // unless kind is empty, the kind dictionary. The type must match the kind, or the reader passes
  // the kind dictionary by.
  ValueRef entry = Value::makeDictionary();
  entry->set("type", Value::makeInteger(type));
  if (kind.empty()) {
    entry->set(key, value);
  } else {
    ValueRef k = Value::makeDictionary();
    k->set(key, value);
    entry->set(kind, k);
  }
  ValueRef controls = Value::makeArray();
  controls->append(entry);
  ValueRef list = Value::makeDictionary();
  // The count has to say 1, as the reader takes no more controls than it allows.
  list->set("arraySize", Value::makeInteger(1));
  list->set("control", controls);
  ValueRef root = Value::makeDictionary();
  root->set("controlList", list);
  return root;
}

TEST(MiddleServerDictionary, TextsAreCutAtTheirSlotOnACharacter) {
  // 30 letters and a euro sign: 33 bytes, the sign straddling byte 31.
  const std::string straddling = letters(30) + "\xE2\x82\xAC";
  // 509 letters and a character of four bytes make 513. The message slot of 512 has room for 511
  // and the zero byte, which would split the character after its second byte.
  const std::string pile = letters(509) + "\xF0\x9F\x96\xA8";
  // A slot keeps width - 1 bytes at most, and a character that does not fit whole is dropped. 126
  // letters and a two-byte character make 128 bytes for a slot of 128: one too many, so 126
  // remain. With 29 letters the same character ends at byte 31 of a slot of 32 and is kept. Plain
  // letters are simply cut, 20 to 15 for an id.
  const struct {
    int type;
    const char* kind;
    const char* key;
    std::string text;
    size_t width;
    std::string kept;
  } cases[] = {
      {1, "", "customName", straddling, 32, letters(30)},
      {1, "", "customName", letters(29) + "\xC3\xA9", 32, letters(29) + "\xC3\xA9"},
      {1, "", "id", letters(20), 16, letters(15)},
      {1, "stringControl", "value", letters(126) + "\xC3\xA9", 128, letters(126)},
      {3, "toggleControl", "trueButtonName", straddling, 32, letters(30)},
      {5, "textControl", "value", letters(254) + "\xE2\x82\xAC", 256, letters(254)},
      {6, "staticSelectionControl", "value", letters(40), 16, letters(15)},
  };
  for (const auto& c : cases) {
    ValueRef dict = oneControl(c.type, c.kind, c.key, Value::makeString(c.text));
    Record r = toRecord(dict.get());
    const _Control& k = r->controlList.control[0];
    // Finds the slot that belongs to the row: by key for the common fields, otherwise by type. A
    // row with a new key or type needs a branch here, or it would be compared with
    // staticSelectionControl.value.
    const char* slot = std::string(c.key) == "customName" ? k.customName
                       : std::string(c.key) == "id"       ? k.id
                       : c.type == 1                      ? k.stringControl.value
                       : c.type == 3                      ? k.toggleControl.trueButtonName
                       : c.type == 5                      ? k.textControl.value
                                                          : k.staticSelectionControl.value;
    EXPECT_EQ(std::string(slot), c.kept) << c.key;
    // strlen below the width shows that the zero byte lies inside the slot.
    EXPECT_LT(strlen(slot), c.width);
  }
  // The screen's message and the language, outside the controls.
  ValueRef screen = Value::makeDictionary();
  screen->set("message", Value::makeString(pile));
  ValueRef root = Value::makeDictionary();
  root->set("screen", screen);
  root->set("language", Value::makeString(letters(40)));
  Record r = toRecord(root.get());
  // The character of four bytes is gone as a whole, with no part of it left at the end.
  EXPECT_EQ(std::string(r->screen.message), letters(509));
  EXPECT_EQ(std::string(r->language), letters(31));
}

TEST(MiddleServerDictionary, AsciiSlotsTakeOnlyAsciiAndUtf8SlotsOnlyUtf8) {
  const std::string cafe = "caf\xC3\xA9";
  // A text that does not suit its slot is dropped whole, not cut or repaired: "a" in front of the
  // bad bytes is not kept either. "\xC3" is the start of a two-byte character without its second
  // byte, and "\xED\xA0\x80" encodes a surrogate, which UTF-8 does not allow. The id and the
  // static selection's value take ASCII, the other slots here take UTF-8.
  const struct {
    int type;
    const char* kind;
    const char* key;
    std::string text;
    bool kept;
  } cases[] = {
      {1, "", "id", cafe, false},
      {1, "", "id", "plain", true},
      {1, "", "customName", cafe, true},
      {1, "", "customName", "\xC3", false},
      {1, "", "message", "a\xED\xA0\x80", false},
      {6, "staticSelectionControl", "value", cafe, false},
      {9, "stringSelectionControl", "value", cafe, true},
  };
  for (const auto& c : cases) {
    ValueRef dict = oneControl(c.type, c.kind, c.key, Value::makeString(c.text));
    Record r = toRecord(dict.get());
    const _Control& k = r->controlList.control[0];
    std::string key = c.key;
    const char* slot = key == "id"           ? k.id
                       : key == "customName" ? k.customName
                       : key == "message"    ? k.message
                       : c.type == 6         ? k.staticSelectionControl.value
                                             : k.stringSelectionControl.value;
    // A refused text leaves the slot as it was, which is empty in the fresh record.
    EXPECT_EQ(std::string(slot), c.kept ? c.text : std::string()) << c.key << " " << c.text;
  }
  ValueRef root = Value::makeDictionary();
  // The literal is split because a hexadecimal escape takes every hex digit that follows: without
  // the break the 'a' of "ais" would be read as part of it.
  root->set("language", Value::makeString("fran\xC3\xA7"
                                          "ais"));
  EXPECT_STREQ(toRecord(root.get())->language, "");
}

TEST(MiddleServerDictionary, MissingKeysAndValuesOfAnotherKindLeaveTheFieldsAsTheyAre) {
  std::string reply = sample("AppReqGetMiddleServerSetting.xml");
  Record mapped = newRecord();
  ASSERT_EQ(GetStructFromRes(&reply, "m:AppResGetMiddleServerSetting", -1, mapped.get()), 0);
  // Each text breaks another level: the top keys, the two lists, the common fields, the kind
  // dictionaries and the screen. Empty dictionaries fill the places of earlier controls, so that
  // the damaged one meets a control of the fitting kind in the mapped record. Some lists have no
  // arraySize; the count already in the record then stays and their entries are still read.
  const char* const damaged[] = {
      "<dict/>",
      "<dict><key>language</key><integer>5</integer></dict>",
      "<dict><key>controlList</key><string>x</string><key>screen</key><array/></dict>",
      "<dict><key>controlList</key><dict><key>arraySize</key><string>2</string>"
      "<key>control</key><dict/></dict></dict>",
      "<dict><key>controlList</key><dict><key>control</key><array><string>x</string>"
      "<integer>1</integer><dict><key>name</key><string>3</string>"
      "<key>customName</key><integer>1</integer><key>type</key><true/></dict>"
      "</array></dict></dict>",
      "<dict><key>controlList</key><dict><key>control</key><array><dict/><dict/><dict/>"
      "<dict><key>numericControl</key><dict><key>value</key><string>9</string>"
      "<key>min</key><true/><key>max</key><data>AAE=</data></dict></dict>"
      "</array></dict></dict>",
      "<dict><key>controlList</key><dict><key>control</key><array><dict/>"
      "<dict><key>toggleControl</key><dict><key>value</key><integer>0</integer>"
      "<key>falseButtonName</key><false/></dict></dict>"
      "<dict><key>dateAndTimeControl</key><dict><key>value</key><dict>"
      "<key>month</key><string>08</string><key>year</key><real>1e3</real>"
      "</dict><key>timeZone</key><string>+02</string></dict></dict>"
      "</array></dict></dict>",
      "<dict><key>screen</key><dict><key>linkButtonList</key><dict>"
      "<key>arraySize</key><date>2026-01-01T00:00:00Z</date>"
      "<key>linkButton</key><array><array/></array></dict>"
      "<key>authentication</key><dict><key>extensionSetting</key><string>e</string>"
      "<key>title</key><data>AA==</data></dict></dict></dict>",
  };
  for (const char* xml : damaged) {
    ValueRef dict = fromXml(xml);
    ASSERT_TRUE(dict);
    Record r = newRecord();
    // The target starts as a full copy of the mapped record, so a field that is cleared instead of
    // left alone is found. With a zeroed target that mistake would go unseen.
    memcpy(r.get(), mapped.get(), sizeof *r);
    // A value of the wrong kind is no failure of the conversion: the result stays 0 and only that
    // field is passed over.
    EXPECT_EQ(MyCRVConvertDictToData(dict.get(), r.get()), 0);
    // The year under a real is a number and is read; nothing else changed.
    if (strstr(xml, "1e3")) {
      // 1e3 is read as 1000. Nothing named the type in that dictionary, so this also shows that
      // the reader goes by the type the record already has. The year is then put back to the
      // sample's 2026, which lets the comparison below cover all the rest.
      EXPECT_EQ(r->controlList.control[2].dateAndTimeControl.value.year, 1000);
      r->controlList.control[2].dateAndTimeControl.value.year = 2026;
    }
    EXPECT_TRUE(sameRecord(*r, *mapped)) << xml;
  }
}

// A root dictionary whose control list has arraySize (none when missing)
// and entries controls, each with its index + 1 as its name.
ValueRef controlList(const int64_t* arraySize, size_t entries) {
  // Names start at 1 because 0 is what an unread slot holds; namedControls counts on that
  // difference.
  ValueRef controls = Value::makeArray();
  for (size_t i = 0; i < entries; ++i) {
    ValueRef entry = Value::makeDictionary();
    entry->set("name", Value::makeInteger(static_cast<int64_t>(i + 1)));
    controls->append(entry);
  }
  ValueRef list = Value::makeDictionary();
  // A null pointer leaves the key out, which is not the same case as an arraySize of 0 in the
  // dictionary.
  if (arraySize) list->set("arraySize", Value::makeInteger(*arraySize));
  list->set("control", controls);
  ValueRef root = Value::makeDictionary();
  root->set("controlList", list);
  return root;
}

// Goes over every slot of the array and not only the first arraySize, so controls read beyond the
// count are counted as well.
size_t namedControls(const _MiddleServerSetting& r) {
  size_t n = 0;
  for (const _Control& c : r.controlList.control) n += c.name != 0;
  return n;
}

TEST(MiddleServerDictionary, ArraysAreReadUpToTheirSlotsAndTheirCount) {
  // The number of controls read is the least of the count, the entries and the 100 slots, and none
  // for a negative count. The count itself is stored unlimited: 150 stays 150 although 100 are
  // read. 65537 is 65536 + 1 and becomes 1 in 16 bits, so one of its three entries is read.
  const struct {
    bool hasSize;
    int64_t arraySize;
    size_t entries;
    int16_t storedSize;
    size_t read;
  } cases[] = {
      {true, 150, 150, 150, 100}, {true, 2, 5, 2, 2},  {true, 5, 2, 5, 2},
      {true, -1, 3, -1, 0},       {false, 0, 3, 0, 0}, {true, 100, 100, 100, 100},
      {true, 65537, 3, 1, 1},     {true, 0, 4, 0, 0},
  };
  for (const auto& c : cases) {
    ValueRef dict = controlList(c.hasSize ? &c.arraySize : nullptr, c.entries);
    Record r = toRecord(dict.get());
    EXPECT_EQ(r->controlList.arraySize, c.storedSize) << c.arraySize << "/" << c.entries;
    EXPECT_EQ(namedControls(*r), c.read) << c.arraySize << "/" << c.entries;
    if (c.read) {
      // The last control read carries its own position as its name, so the entries went to their
      // slots in order.
      EXPECT_EQ(r->controlList.control[c.read - 1].name, c.read);
    }
  }

  // Selections stop at 20, link buttons at 3.
  Record big = newRecord();
  big->controlList.arraySize = 1;
  // The type makes the writer add a staticSelectionControl dictionary, whose selection list is
  // replaced below.
  big->controlList.control[0].type = kCRVControlStaticSelection;
  ValueRef dict = toDict(*big);
  // get gives a shared reference into dict, so what is set through list appears in the dictionary
  // that is read later.
  ValueRef list = dict->get("controlList")
                      ->get("control")
                      ->item(0)
                      ->get("staticSelectionControl")
                      ->get("selectionList");
  ASSERT_TRUE(list);
  // Count and entries both go past the 20 slots; with only one of them too large, the other would
  // already stop the reader.
  list->set("arraySize", Value::makeInteger(25));
  ValueRef selections = Value::makeArray();
  for (int i = 0; i < 25; ++i) {
    ValueRef s = Value::makeDictionary();
    s->set("id", Value::makeString("s" + std::to_string(i)));
    selections->append(s);
  }
  list->set("selection", selections);
  ValueRef buttons = dict->get("screen")->get("linkButtonList");
  ASSERT_TRUE(buttons);
  // Likewise for the link buttons: five in both count and entries, against three slots.
  buttons->set("arraySize", Value::makeInteger(5));
  ValueRef links = Value::makeArray();
  for (int i = 0; i < 5; ++i) {
    ValueRef b = Value::makeDictionary();
    b->set("entry", Value::makeInteger(i + 1));
    links->append(b);
  }
  buttons->set("linkButton", links);
  Record r = toRecord(dict.get());
  const _SelectionList& sl = r->controlList.control[0].staticSelectionControl.selectionList;
  // The stored count is larger than the number of selections in the record, so code that walks the
  // slots must apply the limit of 20 itself.
  EXPECT_EQ(sl.arraySize, 25);
  EXPECT_STREQ(sl.selection[19].id, "s19");
  EXPECT_EQ(r->screen.linkButtonList.arraySize, 5);
  // Entries count from 1, so the third and last slot holds 3.
  EXPECT_EQ(r->screen.linkButtonList.linkButton[2].entry, 3);
  // Nothing past the last slots: the next fields are as the dictionary has them.
  EXPECT_EQ(r->screen.authentication.title[0], '\0');
}

TEST(MiddleServerDictionary, TheWriterHoldsArraysToTheirSlots) {
  // The writer limits the entries to the range from 0 to 100: 150 gives 100 and -3 gives an empty
  // array.
  const struct {
    int16_t arraySize;
    size_t written;
  } cases[] = {{150, 100}, {100, 100}, {3, 3}, {0, 0}, {-3, 0}};
  for (const auto& c : cases) {
    Record r = newRecord();
    r->controlList.arraySize = c.arraySize;
    // Counts beyond the slots for the inner lists as well: 255 against 20 selections and 200
    // against 3 link buttons. Without the limit the writer would run past the arrays in the
    // record.
    r->controlList.control[0].staticSelectionControl.selectionList.arraySize = 255;
    r->controlList.control[0].type = kCRVControlStaticSelection;
    r->screen.linkButtonList.arraySize = 200;
    ValueRef dict = toDict(*r);
    // Only the entries are limited; the count is written as the record has it, even 150 or -3.
    EXPECT_EQ(path(dict.get(), {"controlList", "arraySize"})->integerValue(), c.arraySize);
    const Value* controls = path(dict.get(), {"controlList", "control"});
    ASSERT_TRUE(controls && controls->isArray());
    EXPECT_EQ(controls->count(), c.written) << c.arraySize;
    // With no control written there is no selection list to look at.
    if (c.written) {
      EXPECT_EQ(
          path(control(dict.get(), 0), {"staticSelectionControl", "selectionList", "selection"})
              ->count(),
          20u);
    }
    EXPECT_EQ(path(dict.get(), {"screen", "linkButtonList", "linkButton"})->count(), 3u);
    EXPECT_EQ(path(dict.get(), {"screen", "linkButtonList", "arraySize"})->integerValue(), 200);
  }
}

TEST(MiddleServerDictionary, TheWriterTakesASlotToItsEndAndSkipsTextsThatAreNoUtf8) {
  Record r = newRecord();
  // All 32 bytes are letters, so the writer has to end the text at the slot's width and must not
  // search on for a zero byte.
  memset(r->language, 'x', sizeof r->language);  // no zero byte in the slot
  // The last byte starts a two-byte character that never ends, so the text is not UTF-8.
  strcpy(r->screen.id, "s\xC3");
  strcpy(r->screen.message, "ok");
  ValueRef dict = toDict(*r);
  EXPECT_EQ(path(dict.get(), {"language"})->text(), std::string(32, 'x'));
  // The key is left out altogether, not written with the valid part "s"; the message next to it is
  // written as usual.
  EXPECT_FALSE(path(dict.get(), {"screen", "id"}));
  EXPECT_EQ(path(dict.get(), {"screen", "message"})->text(), "ok");
  // Read back, the language is cut to its slot.
  EXPECT_EQ(std::string(toRecord(dict.get())->language), std::string(31, 'x'));
}

TEST(MiddleServerDictionary, NoneGivesMinusOne) {
  Record r = newRecord();
  ValueRef dict;
  // A refused call leaves the output reference as it was, which is null here.
  EXPECT_EQ(MyCRVConvertDataToDict(nullptr, &dict), -1);
  EXPECT_FALSE(dict);
  EXPECT_EQ(MyCRVConvertDataToDict(r.get(), nullptr), -1);
  ValueRef good = toDict(*r);
  EXPECT_EQ(MyCRVConvertDictToData(nullptr, r.get()), -1);
  EXPECT_EQ(MyCRVConvertDictToData(good.get(), nullptr), -1);
  // A value that is not a dictionary at the root is refused like a missing one, unlike wrong kinds
  // further down, which are passed over with result 0.
  EXPECT_EQ(MyCRVConvertDictToData(Value::makeArray().get(), r.get()), -1);
  EXPECT_EQ(MyCRVConvertDictToData(Value::makeString("x").get(), r.get()), -1);
  // An empty dictionary is a definition with nothing in it.
  EXPECT_EQ(MyCRVConvertDictToData(Value::makeDictionary().get(), r.get()), 0);
}

TEST(MiddleServerDictionary, NumbersAreReadAtTheirSlotsWidth) {
  // Integers keep their low bits and take the slot's sign: 300 - 256 = 44, 70000 - 65536 = 4464,
  // and -32769 wraps to 32767. 1 << 40 has nothing in its low 32 bits and gives 0. Reals lose
  // their fraction towards zero, so 7.9 gives 7 and -7.9 gives -7.
  const struct {
    ValueRef value;
    int type;
    size_t width;
    int64_t stored;
  } cases[] = {
      {Value::makeInteger(300), kCRVNumberSInt8, 1, 44},
      {Value::makeInteger(-1), kCRVNumberSInt8, 1, -1},
      {Value::makeInteger(70000), kCRVNumberSInt16, 2, 4464},
      {Value::makeInteger(-32769), kCRVNumberSInt16, 2, 32767},
      {Value::makeInteger(int64_t(1) << 40), kCRVNumberSInt32, 4, 0},
      {Value::makeInteger(int64_t(1) << 40), kCRVNumberSInt64, 8, int64_t(1) << 40},
      {Value::makeReal(7.9), kCRVNumberSInt64, 8, 7},
      {Value::makeReal(-7.9), kCRVNumberSInt16, 2, -7},
  };
  for (const auto& c : cases) {
    ValueRef dict = Value::makeDictionary();
    dict->set("n", c.value);
    unsigned char slot[8];
    // A known pattern in all eight bytes, so the loop at the end can tell whether anything was
    // written past the width.
    memset(slot, 0x5A, sizeof slot);
    ASSERT_TRUE(stMyGetDictionary(dict.get(), "n", slot, c.width, kCRVDictNumber, c.type));
    int64_t got = 0;
    // The bytes are taken back at the slot's own width and widened with their sign, so -1 in one
    // byte is compared as -1 and not as 255.
    if (c.width == 1) got = static_cast<int8_t>(slot[0]);
    if (c.width == 2)
      got = [&] {
        int16_t v;
        memcpy(&v, slot, 2);
        return v;
      }();
    if (c.width == 4)
      got = [&] {
        int32_t v;
        memcpy(&v, slot, 4);
        return v;
      }();
    if (c.width == 8) memcpy(&got, slot, 8);
    EXPECT_EQ(got, c.stored) << c.value->realValue() << " at " << c.width;
    for (size_t i = c.width; i < sizeof slot; ++i) EXPECT_EQ(slot[i], 0x5A);
  }
}

TEST(MiddleServerDictionary, GetAndSetRefuseWhatTheSlotCannotHold) {
  ValueRef dict = Value::makeDictionary();
  dict->set("text", Value::makeString("abc"));
  dict->set("number", Value::makeInteger(5));
  dict->set("flag", Value::makeBoolean(true));
  char slot[8];
  memset(slot, 0x5A, sizeof slot);
  // Each row spoils one thing: a missing key, a value of another kind (a boolean does not count as
  // a number), a width that does not match the number's type, a width of 0, an encoding of 99 and
  // a kind of 2.
  const struct {
    const char* key;
    size_t width;
    int kind;
    int type;
  } refused[] = {
      {"missing", 8, kCRVDictText, kCRVEncodingUTF8},
      {"number", 8, kCRVDictText, kCRVEncodingUTF8},
      {"text", 8, kCRVDictNumber, kCRVNumberSInt64},
      {"flag", 1, kCRVDictNumber, kCRVNumberSInt8},
      {"number", 4, kCRVDictNumber, kCRVNumberSInt64},
      {"number", 0, kCRVDictNumber, kCRVNumberSInt8},
      {"text", 0, kCRVDictText, kCRVEncodingUTF8},
      {"text", 8, kCRVDictText, 99},
      {"text", 8, 2, kCRVEncodingUTF8},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(stMyGetDictionary(dict.get(), c.key, slot, c.width, c.kind, c.type)) << c.key;
    // 0x5A is the letter Z in ASCII, so eight of them mean that the refused call did not touch the
    // slot.
    EXPECT_EQ(std::string(slot, sizeof slot), std::string(8, 'Z')) << c.key;
  }
  EXPECT_FALSE(stMyGetDictionary(nullptr, "text", slot, 8, kCRVDictText, kCRVEncodingUTF8));
  EXPECT_FALSE(stMyGetDictionary(dict.get(), "text", nullptr, 8, kCRVDictText, kCRVEncodingUTF8));
  // The text ends at its first zero byte.
  dict->set("zero", Value::makeString(std::string("ab\0cd", 5)));
  // The length 5 is given to the string so that the zero byte in the middle and the letters after
  // it really are in the dictionary.
  ASSERT_TRUE(stMyGetDictionary(dict.get(), "zero", slot, 8, kCRVDictText, kCRVEncodingASCII));
  EXPECT_EQ(std::string(slot, 3), std::string("ab\0", 3));

  int16_t n = -2;
  // The variable has two bytes and the type asks for four: the call is refused instead of reading
  // past n. With the matching type the next call writes the same number.
  EXPECT_FALSE(stMySetDictionary(dict.get(), "n", &n, sizeof n, kCRVDictNumber, kCRVNumberSInt32));
  EXPECT_TRUE(stMySetDictionary(dict.get(), "n", &n, sizeof n, kCRVDictNumber, kCRVNumberSInt16));
  EXPECT_EQ(dict->find("n")->integerValue(), -2);
  // The sizes here include the zero byte: 2 for one byte of text and 6 for the five bytes of the
  // next one.
  EXPECT_FALSE(stMySetDictionary(dict.get(), "t", "\xFF", 2, kCRVDictText, kCRVEncodingUTF8));
  EXPECT_FALSE(
      stMySetDictionary(dict.get(), "t", "caf\xC3\xA9", 6, kCRVDictText, kCRVEncodingASCII));
  // Neither refused text left a key behind, not even an empty one.
  EXPECT_FALSE(dict->find("t"));
  // A dictionary made with false does not take the new key, and the setter reports that as a
  // failure.
  EXPECT_FALSE(stMySetDictionary(Value::makeDictionary(false).get(), "t", "a", 2, kCRVDictText,
                                 kCRVEncodingUTF8));
}

}  // namespace
