// The mapping tables of the web-service replies and the response table.
// Every place comes from offsetof and every width from the record itself,
// so a table cannot drift from its record.
#include <stddef.h>

#include <type_traits>
#include <utility>

#include "CorvaneRecords.h"
#include "MiddleServerSetting.h"
#include "XMLToStruct.h"

namespace {

// Describes in constant rows how the elements of a web-service reply land in a C++ record. A
// response row gives the record size and the top table; nested rows then lead down through child
// tables, and each offset counts from the start of the record its own table describes. The macros
// take offsets and sizes from the record types, and slots supplies the length of a repeated field.
// Tables whose records are not built hold either no rows or sizes written as numbers. The last
// array pairs the tables with their names and row counts.
template <typename T>
constexpr int64_t slots() {
  // std::extent gives the first dimension: for a field char f[3][8] it is 3, while REPEATED takes
  // the 8 from sizeof f[0]. A field that is no array would give 0.
  return static_cast<int64_t>(std::extent<T>::value);
}

}  // namespace

// A single value of field f of record S.
#define ONE(S, f, type) offsetof(S, f), sizeof(std::declval<S&>().f), -1, type
// Field f of S as a nested record with table t.
#define NESTED(S, f, t) \
  offsetof(S, f), sizeof(std::declval<S&>().f), -1, kXMLValueNested, t, &t##Count
// The repeated slots of array field f of S.
#define REPEATED(S, f, type) \
  offsetof(S, f), sizeof(std::declval<S&>().f[0]), slots<decltype(S::f)>(), type
// The size is that of one element, so element i starts at offset + i * size. With 3 elements of 40
// bytes at offset 8, the last one starts at 88.
#define REPEATED_NESTED(S, f, t) REPEATED(S, f, kXMLValueNested), t, &t##Count
// Fills child and childCount for a row without a child table. ONE and REPEATED leave these two
// open; NESTED and REPEATED_NESTED already fill them, so LEAF after those would be two
// initializers too many.
#define LEAF nullptr, nullptr

// Has to follow the array's definition, where sizeof sees its full length. A const at namespace
// scope is normally private to its file; the extern declaration in XMLToStruct.h is what lets
// others link to the count, so a new table needs its name in the lists there.
#define TABLE_COUNT(name) const uint64_t name##Count = sizeof(name) / sizeof(name[0]);

// Authentication capability.

const XMLToStructEntry XMLToStruct_AuthenticationServerInfo_in_AuthCapability[] = {
    {"Index", ONE(_AuthenticationServerInfo_in_AuthCapability, Index, kXMLValueInt16), LEAF},
    {"ServerName", ONE(_AuthenticationServerInfo_in_AuthCapability, ServerName, kXMLValueText),
     LEAF},
};
// These offsets count from one server entry, not from the list around it, so the same two rows
// serve each repeated entry.
TABLE_COUNT(XMLToStruct_AuthenticationServerInfo_in_AuthCapability)

const XMLToStructEntry XMLToStruct_AuthenticationServerInfoList_in_AuthCapability[] = {
    {"ArraySize", ONE(_AuthenticationServerInfoList_in_AuthCapability, ArraySize, kXMLValueInt16),
     LEAF},
    {"AuthenticationServerInfo_in_AuthCapability",
     REPEATED_NESTED(_AuthenticationServerInfoList_in_AuthCapability, AuthenticationServerInfo,
                     XMLToStruct_AuthenticationServerInfo_in_AuthCapability)},
};
// ArraySize is an ordinary value copied from the reply. It does not set the repeat limit, which is
// the declared length of the AuthenticationServerInfo array.
TABLE_COUNT(XMLToStruct_AuthenticationServerInfoList_in_AuthCapability)

const XMLToStructEntry XMLToStruct_AuthCapability[] = {
    {"EntryEnable", ONE(_AuthCapability, EntryEnable, kXMLValueBoolean), LEAF},
    {"MaxEntry", ONE(_AuthCapability, MaxEntry, kXMLValueInt64), LEAF},
    {"MaxAuth", ONE(_AuthCapability, MaxAuth, kXMLValueInt64), LEAF},
    {"MaxTrack", ONE(_AuthCapability, MaxTrack, kXMLValueInt64), LEAF},
    {"AuthType", ONE(_AuthCapability, AuthType, kXMLValueText), LEAF},
    {"AuthenticationServerInfoList_in_AuthCapability",
     NESTED(_AuthCapability, AuthenticationServerInfoList,
            XMLToStruct_AuthenticationServerInfoList_in_AuthCapability)},
    {"TrackType", ONE(_AuthCapability, TrackType, kXMLValueText), LEAF},
    {"Public", ONE(_AuthCapability, Public, kXMLValueBoolean), LEAF},
    {"BoxAdmin", ONE(_AuthCapability, BoxAdmin, kXMLValueBoolean), LEAF},
    {"MiddleServerRenewalFlag", ONE(_AuthCapability, MiddleServerRenewalFlag, kXMLValueInt64),
     LEAF},
};
// The tag of the nested list ends in _in_AuthCapability while the field's name does not: the tag
// has to match the reply, the field only the record. The boolean rows give 1 for exactly "true",
// so "TRUE" does not count.
TABLE_COUNT(XMLToStruct_AuthCapability)

// Printer encryption setting: the whole record is one nested element.

const XMLToStructEntry XMLToStruct_PrinterEncryptionSetting_Main[] = {
    {"Type", ONE(_PrinterEncryptionSetting, Type, kXMLValueText), LEAF},
    {"EncryptionWord", ONE(_PrinterEncryptionSetting, EncryptionWord, kXMLValueText), LEAF},
};
TABLE_COUNT(XMLToStruct_PrinterEncryptionSetting_Main)

const XMLToStructEntry XMLToStruct_PrinterEncryptionSetting[] = {
    {"PrinterEncryptionSetting", 0, sizeof(_PrinterEncryptionSetting), -1, kXMLValueNested,
     XMLToStruct_PrinterEncryptionSetting_Main, &XMLToStruct_PrinterEncryptionSetting_MainCount},
};
// Offset 0 and the full record size make this row a mere step through one more element level. The
// child rows count from the same start, so EncryptionWord lands at 0 plus its own offsetof.
TABLE_COUNT(XMLToStruct_PrinterEncryptionSetting)

// Middle-server screen definition, innermost records first.

const XMLToStructEntry XMLToStruct_StringControl[] = {
    {"Value", ONE(_StringControl, value, kXMLValueText), LEAF},
    {"DisplayType", ONE(_StringControl, displayType, kXMLValueUInt8), LEAF},
    {"KeyBoardType", ONE(_StringControl, keyBoardType, kXMLValueUInt8), LEAF},
    {"Min", ONE(_StringControl, min, kXMLValueUInt8), LEAF},
    {"Max", ONE(_StringControl, max, kXMLValueUInt8), LEAF},
};
// Min and Max are cut to 8 bits here: 300 is 0x12C and would be stored as 0x2C, which is 44.
TABLE_COUNT(XMLToStruct_StringControl)

const XMLToStructEntry XMLToStruct_NumericControl[] = {
    {"Value", ONE(_NumericControl, value, kXMLValueInt64), LEAF},
    {"DisplayType", ONE(_NumericControl, displayType, kXMLValueUInt8), LEAF},
    {"InputType", ONE(_NumericControl, inputType, kXMLValueUInt8), LEAF},
    {"Min", ONE(_NumericControl, min, kXMLValueInt64), LEAF},
    {"Max", ONE(_NumericControl, max, kXMLValueInt64), LEAF},
};
// Value, Min and Max are signed decimals of 64 bits, so negative limits keep their sign.
// DisplayType and InputType take a base prefix instead: "0x10" is stored as 16.
TABLE_COUNT(XMLToStruct_NumericControl)

const XMLToStructEntry XMLToStruct_ToggleControl[] = {
    {"Value", ONE(_ToggleControl, value, kXMLValueBoolean), LEAF},
    {"TrueButtonName", ONE(_ToggleControl, trueButtonName, kXMLValueText), LEAF},
    {"FalseButtonName", ONE(_ToggleControl, falseButtonName, kXMLValueText), LEAF},
};
TABLE_COUNT(XMLToStruct_ToggleControl)

const XMLToStructEntry XMLToStruct_DateAndTimeValue[] = {
    {"Year", ONE(_Value, year, kXMLValueInt16), LEAF},
    {"Month", ONE(_Value, month, kXMLValueText), LEAF},
    {"Day", ONE(_Value, day, kXMLValueText), LEAF},
    {"Hour", ONE(_Value, hour, kXMLValueText), LEAF},
    {"Minute", ONE(_Value, minute, kXMLValueText), LEAF},
};
// Only the year becomes a number. The other parts stay text, so a month sent as "05" keeps its
// leading zero if the slot has room for both digits and the zero byte.
TABLE_COUNT(XMLToStruct_DateAndTimeValue)

const XMLToStructEntry XMLToStruct_TimeZone[] = {
    {"Hour", ONE(_TimeZone, hour, kXMLValueText), LEAF},
    {"Minute", ONE(_TimeZone, minute, kXMLValueText), LEAF},
};
// As text, an hour such as "+09" keeps its sign, which a number would lose.
TABLE_COUNT(XMLToStruct_TimeZone)

const XMLToStructEntry XMLToStruct_DateAndTimeControl[] = {
    {"Value", NESTED(_DateAndTimeControl, value, XMLToStruct_DateAndTimeValue)},
    {"TimeZone", NESTED(_DateAndTimeControl, timeZone, XMLToStruct_TimeZone)},
    {"DisplayType", ONE(_DateAndTimeControl, displayType, kXMLValueUInt8), LEAF},
    {"DefaultType", ONE(_DateAndTimeControl, defaultType, kXMLValueUInt8), LEAF},
};
// Value is a nested element here but plain text in XMLToStruct_StringControl. A tag therefore has
// a meaning only within its own table, and a lookup has to stay in the table of the current
// element.
TABLE_COUNT(XMLToStruct_DateAndTimeControl)

const XMLToStructEntry XMLToStruct_TextControl[] = {
    {"Value", ONE(_TextControl, value, kXMLValueText), LEAF},
};
TABLE_COUNT(XMLToStruct_TextControl)

const XMLToStructEntry XMLToStruct_SelectionIcon[] = {
    {"No", ONE(_SelectionIcon, no, kXMLValueReserved), LEAF},
};
// The reserved type stores nothing, so the field no keeps whatever the record held before mapping.
// The row still records its place and width.
TABLE_COUNT(XMLToStruct_SelectionIcon)

const XMLToStructEntry XMLToStruct_Selection[] = {
    {"Id", ONE(_Selection, id, kXMLValueText), LEAF},
    {"Name", ONE(_Selection, name, kXMLValueText), LEAF},
    {"Icon", NESTED(_Selection, icon, XMLToStruct_SelectionIcon)},
};
TABLE_COUNT(XMLToStruct_Selection)

const XMLToStructEntry XMLToStruct_SelectionList[] = {
    {"ArraySize", ONE(_SelectionList, arraySize, kXMLValueUInt8), LEAF},
    {"Selection", REPEATED_NESTED(_SelectionList, selection, XMLToStruct_Selection)},
};
// Both static selection controls use this table as a child, so a change of its rows reaches the
// two of them.
TABLE_COUNT(XMLToStruct_SelectionList)

const XMLToStructEntry XMLToStruct_StaticSelectionControl[] = {
    {"Value", ONE(_StaticSelectionControl, value, kXMLValueText), LEAF},
    {"ListType", ONE(_StaticSelectionControl, listType, kXMLValueUInt8), LEAF},
    {"SelectionList", NESTED(_StaticSelectionControl, selectionList, XMLToStruct_SelectionList)},
};
// ONE derives the size from the field, but the value type is picked by hand. If a field changes
// from a number to a text, its row needs the matching type as well, since nothing in the macro
// compares them.
TABLE_COUNT(XMLToStruct_StaticSelectionControl)

const XMLToStructEntry XMLToStruct_ValueList[] = {
    {"ArraySize", ONE(_ValueList, arraySize, kXMLValueUInt8), LEAF},
    {"Value", REPEATED(_ValueList, value, kXMLValueText), LEAF},
};
// Each repeat of Value gets a slot of its own, as wide as value[0]. The ending zero byte takes one
// byte of it, so a slot of 8 bytes would hold at most 7 bytes of text.
TABLE_COUNT(XMLToStruct_ValueList)

const XMLToStructEntry XMLToStruct_StaticMultipleSelectionControl[] = {
    {"ValueList", NESTED(_StaticMultipleSelectionControl, valueList, XMLToStruct_ValueList)},
    {"ListType", ONE(_StaticMultipleSelectionControl, listType, kXMLValueUInt8), LEAF},
    {"SelectionList",
     NESTED(_StaticMultipleSelectionControl, selectionList, XMLToStruct_SelectionList)},
};
// Unlike the single selection, the chosen values come as a list of their own, so they are kept
// apart from the selections on offer.
TABLE_COUNT(XMLToStruct_StaticMultipleSelectionControl)

const XMLToStructEntry XMLToStruct_StringSelectionList[] = {
    {"Id", ONE(_ListButton, id, kXMLValueText), LEAF},
    {"Name", ONE(_ListButton, name, kXMLValueText), LEAF},
};
TABLE_COUNT(XMLToStruct_StringSelectionList)

// The device spells the keyboard element "KeyBoarType" in both selection
// kinds.
const XMLToStructEntry XMLToStruct_StringSelectionControl[] = {
    {"Value", ONE(_StringSelectionControl, value, kXMLValueText), LEAF},
    {"ListType", ONE(_StringSelectionControl, listType, kXMLValueUInt8), LEAF},
    {"ListButton", NESTED(_StringSelectionControl, listButton, XMLToStruct_StringSelectionList)},
    {"KeyBoarType", ONE(_StringSelectionControl, keyBoardType, kXMLValueUInt8), LEAF},
    {"Min", ONE(_StringSelectionControl, min, kXMLValueUInt8), LEAF},
    {"Max", ONE(_StringSelectionControl, max, kXMLValueUInt8), LEAF},
};
// Only the tag has the odd spelling; the field is keyBoardType. Correcting the tag would leave the
// element the device sends without a row. ListButton is one nested record, not a repeated one,
// despite the name of its child table.
TABLE_COUNT(XMLToStruct_StringSelectionControl)

const XMLToStructEntry XMLToStruct_SearchStringList[] = {
    {"Id", ONE(_ListButton, id, kXMLValueText), LEAF},
    {"Name", ONE(_ListButton, name, kXMLValueText), LEAF},
};
// The rows equal those of XMLToStruct_StringSelectionList because both describe _ListButton. A new
// field of that record needs a row in each table.
TABLE_COUNT(XMLToStruct_SearchStringList)

const XMLToStructEntry XMLToStruct_SearchStringControl[] = {
    {"Value", ONE(_SearchStringControl, value, kXMLValueText), LEAF},
    {"ListType", ONE(_SearchStringControl, listType, kXMLValueUInt8), LEAF},
    {"ListButton", NESTED(_SearchStringControl, listButton, XMLToStruct_SearchStringList)},
    {"KeyBoarType", ONE(_SearchStringControl, keyBoardType, kXMLValueUInt8), LEAF},
    {"Min", ONE(_SearchStringControl, min, kXMLValueUInt8), LEAF},
    {"Max", ONE(_SearchStringControl, max, kXMLValueUInt8), LEAF},
};
TABLE_COUNT(XMLToStruct_SearchStringControl)

const XMLToStructEntry XMLToStruct_Control[] = {
    {"Name", ONE(_Control, name, kXMLValueUInt8), LEAF},
    {"CustomName", ONE(_Control, customName, kXMLValueText), LEAF},
    {"Message", ONE(_Control, message, kXMLValueText), LEAF},
    {"Id", ONE(_Control, id, kXMLValueText), LEAF},
    {"UsageType", ONE(_Control, usageType, kXMLValueUInt8), LEAF},
    {"EditType", ONE(_Control, editType, kXMLValueUInt8), LEAF},
    {"Type", ONE(_Control, type, kXMLValueUInt8), LEAF},
    {"StringControl", NESTED(_Control, stringControl, XMLToStruct_StringControl)},
    {"NumericControl", NESTED(_Control, numericControl, XMLToStruct_NumericControl)},
    {"ToggleControl", NESTED(_Control, toggleControl, XMLToStruct_ToggleControl)},
    {"DateAndTimeControl", NESTED(_Control, dateAndTimeControl, XMLToStruct_DateAndTimeControl)},
    {"TextControl", NESTED(_Control, textControl, XMLToStruct_TextControl)},
    {"StaticSelectionControl",
     NESTED(_Control, staticSelectionControl, XMLToStruct_StaticSelectionControl)},
    {"StaticMultipleSelectionControl",
     NESTED(_Control, staticMultipleSelectionControl, XMLToStruct_StaticMultipleSelectionControl)},
    {"StringSelectionControl",
     NESTED(_Control, stringSelectionControl, XMLToStruct_StringSelectionControl)},
    {"SearchStringControl", NESTED(_Control, searchStringControl, XMLToStruct_SearchStringControl)},
};
// Name is a number here, while in the selection and link button tables it is text; the text of a
// control goes to CustomName. Type and the nine nested rows are independent: the table does not
// tie a type number to one of the nested records.
TABLE_COUNT(XMLToStruct_Control)

const XMLToStructEntry XMLToStruct_ControlList[] = {
    {"ArraySize", ONE(_ControlList, arraySize, kXMLValueInt16), LEAF},
    {"Control", REPEATED_NESTED(_ControlList, control, XMLToStruct_Control)},
};
// This ArraySize is a signed 16-bit decimal, so 300 is kept whole, whereas the selection, value
// and link button lists cut theirs to 8 bits.
TABLE_COUNT(XMLToStruct_ControlList)

const XMLToStructEntry XMLToStruct_LinkButton[] = {
    {"Id", ONE(_LinkButton, id, kXMLValueText), LEAF},
    {"Name", ONE(_LinkButton, name, kXMLValueText), LEAF},
    {"Entry", ONE(_LinkButton, entry, kXMLValueUInt8), LEAF},
};
TABLE_COUNT(XMLToStruct_LinkButton)

const XMLToStructEntry XMLToStruct_LinkButtonList[] = {
    {"ArraySize", ONE(_LinkButtonList, arraySize, kXMLValueUInt8), LEAF},
    {"LinkButton", REPEATED_NESTED(_LinkButtonList, linkButton, XMLToStruct_LinkButton)},
};
// Each button is mapped with the child table into the next element of linkButton, so the button's
// id, name and entry stay together in one record.
TABLE_COUNT(XMLToStruct_LinkButtonList)

const XMLToStructEntry XMLToStruct_ExtensionSetting[] = {
    {"Id", ONE(_ExtensionSetting, id, kXMLValueText), LEAF},
    {"Type", ONE(_ExtensionSetting, type, kXMLValueUInt8), LEAF},
    {"Name", ONE(_ExtensionSetting, name, kXMLValueText), LEAF},
};
TABLE_COUNT(XMLToStruct_ExtensionSetting)

const XMLToStructEntry XMLToStruct_Authentication[] = {
    {"Title", ONE(_Authentication, title, kXMLValueText), LEAF},
    {"ExtensionSetting", NESTED(_Authentication, extensionSetting, XMLToStruct_ExtensionSetting)},
};
// ExtensionSetting has a repeat count of -1, which means one record and no array.
TABLE_COUNT(XMLToStruct_Authentication)

// The device spells the authentication element "Autheintication".
const XMLToStructEntry XMLToStruct_Screen[] = {
    {"Id", ONE(_Screen, id, kXMLValueText), LEAF},
    {"Message", ONE(_Screen, message, kXMLValueText), LEAF},
    {"Type", ONE(_Screen, type, kXMLValueUInt8), LEAF},
    {"LinkButtonList", NESTED(_Screen, linkButtonList, XMLToStruct_LinkButtonList)},
    {"Autheintication", NESTED(_Screen, authentication, XMLToStruct_Authentication)},
};
// The misspelled tag leads to the field authentication. It has to stay as it is, or the title and
// extension setting below it would no longer be found.
TABLE_COUNT(XMLToStruct_Screen)

const XMLToStructEntry XMLToStruct_MiddleServerSetting[] = {
    {"Language", ONE(_MiddleServerSetting, language, kXMLValueText), LEAF},
    {"ControlList", NESTED(_MiddleServerSetting, controlList, XMLToStruct_ControlList)},
    {"Screen", NESTED(_MiddleServerSetting, screen, XMLToStruct_Screen)},
};
// The offsets of a path add up. The Value of a string control in control i lies at the offset of
// controlList, plus that of control, plus i times sizeof(_Control), plus that of stringControl,
// plus that of value.
TABLE_COUNT(XMLToStruct_MiddleServerSetting)

// The tables of the operations nothing calls. Their records are not built,
// so these hold no rows; the permanent-setting and file-information tables
// below hold the rows whose place is known.
#define EMPTY_TABLE(name)                                                                   \
  const XMLToStructEntry XMLToStruct_##name[] = {{nullptr, 0, 0, -1, kXMLValueNone, LEAF}}; \
  const uint64_t XMLToStruct_##name##Count = 0;

CORVANE_EMPTY_TABLES(EMPTY_TABLE)

// The request item chooses which of these the device sends; each is as wide
// as its item's record (Authentication 20,546, Print 2,880, HeaderFooter
// 20,168 bytes), and the mapper keeps every store inside the record it was
// given.
const XMLToStructEntry XMLToStruct_DevicePermanentSetting[] = {
    {"AuthSetting", 0, 20546, -1, kXMLValueNested, XMLToStruct_AuthSetting,
     &XMLToStruct_AuthSettingCount},
    {"Print", 0, 2880, -1, kXMLValueNested, XMLToStruct_Print, &XMLToStruct_PrintCount},
    {"HeaderFooter", 0, 20168, -1, kXMLValueNested, XMLToStruct_HeaderFooter,
     &XMLToStruct_HeaderFooterCount},
};
// The rows share offset 0 because a record holds just one of these settings, never all three side
// by side. Their child tables have a count of 0, so no value below these elements has a place yet.
TABLE_COUNT(XMLToStruct_DevicePermanentSetting)

// The same for the file information (TintBlack 520, Stamp 520, IccProfile
// 5,608 bytes).
const XMLToStructEntry XMLToStruct_FileInfo[] = {
    {"TintBlockList", 0, 520, -1, kXMLValueNested, XMLToStruct_TintBlockList,
     &XMLToStruct_TintBlockListCount},
    {"StampList", 0, 520, -1, kXMLValueNested, XMLToStruct_StampList, &XMLToStruct_StampListCount},
    {"IccProfileList", 0, 5608, -1, kXMLValueNested, XMLToStruct_IccProfileList,
     &XMLToStruct_IccProfileListCount},
};
// Offset 0 again means one list per record. With no record type to measure, the sizes are plain
// numbers that also stand in resTable, so a changed size has to be edited in both places.
TABLE_COUNT(XMLToStruct_FileInfo)

#define RES_ROW(tag, item, size, table) \
  { tag, item, size, table, &table##Count }

const ResTableEntry resTable[] = {
    RES_ROW("m:AppResGetAuthCapability", -1, sizeof(_AuthCapability), XMLToStruct_AuthCapability),
    RES_ROW("m:AppResGetMiddleServerSetting", -1, sizeof(_MiddleServerSetting),
            XMLToStruct_MiddleServerSetting),
    RES_ROW("m:AppResGetPrinterEncryptionSetting", -1, sizeof(_PrinterEncryptionSetting),
            XMLToStruct_PrinterEncryptionSetting),
    RES_ROW("m:AppResGetDeviceInfo", 2, 2616, XMLToStruct_DeviceInfo),
    RES_ROW("m:AppResGetDeviceInfoDetail", 1, 876, XMLToStruct_DeviceInfoDetail),
    RES_ROW("m:AppResGetDevicePermanentSetting", 3, 20546, XMLToStruct_DevicePermanentSetting),
    RES_ROW("m:AppResGetDevicePermanentSetting", 4, 2880, XMLToStruct_DevicePermanentSetting),
    RES_ROW("m:AppResGetDevicePermanentSetting", 5, 20168, XMLToStruct_DevicePermanentSetting),
    RES_ROW("m:AppResGetFileInfo", 6, 520, XMLToStruct_FileInfo),
    RES_ROW("m:AppResGetFileInfo", 7, 520, XMLToStruct_FileInfo),
    RES_ROW("m:AppResGetFileInfo", 8, 5608, XMLToStruct_FileInfo),
};
// A tag alone does not identify a row: the permanent settings appear three times with one table,
// and only the request item tells 20546, 2880 and 20168 bytes apart. Items 6 to 8 do the same for
// the file information. The first three rows carry -1 and take their size from the record type.
const uint64_t resTableCount = sizeof(resTable) / sizeof(resTable[0]);

// For Control this yields "XMLToStruct_Control", the table and the address of its count. The comma
// belongs to the macro because the lists put none between their entries. Both header lists are
// expanded below, so a name added there appears here by itself, but its table must be defined or
// the link fails. Names in CORVANE_EMPTY_TABLES also get their definition from EMPTY_TABLE; the
// two tables written out by hand are therefore added only in CORVANE_UNUSED_TABLES, which avoids
// defining them twice.
#define NAME_ROW(name) {"XMLToStruct_" #name, XMLToStruct_##name, &XMLToStruct_##name##Count},

// clang-format off
const XMLToStructTableName XMLToStructTables[] = {
  CORVANE_USED_TABLES(NAME_ROW)
  CORVANE_UNUSED_TABLES(NAME_ROW)
};
// clang-format on
const uint64_t XMLToStructTablesCount = sizeof(XMLToStructTables) / sizeof(XMLToStructTables[0]);
