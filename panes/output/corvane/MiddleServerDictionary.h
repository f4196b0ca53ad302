// The middle server's screen definition in dictionary form, as the
// administrator list keeps it: nested dictionaries named like the record's
// parts, arrays of dictionaries for repeated slots, numbers, the toggle
// value as a boolean, texts as strings. The date and time parts are numbers
// here and decimal texts in the record; a control carries its common keys
// and the one kind dictionary its type names (a multiple selection has
// none).
#pragma once
#include <stddef.h>

#include "MiddleServerSetting.h"
#include "values/Value.h"

// stMySetDictionary / stMyGetDictionary: what the slot holds.
enum { kCRVDictText = 0, kCRVDictNumber = 1 };

// The encoding of a text slot: an ASCII slot takes only ASCII texts.
enum { kCRVEncodingASCII = 1, kCRVEncodingUTF8 = 2 };

// The signed width of a number slot (or number source).
enum { kCRVNumberSInt8 = 1, kCRVNumberSInt16 = 2, kCRVNumberSInt32 = 3, kCRVNumberSInt64 = 4 };

// 0 and a new dictionary (the caller's), or -1 when the record is none.
int MyCRVConvertDataToDict(const _MiddleServerSetting* record,
                           platform::values::ValueRef* dictionary);

// Fills a zero-filled record from the dictionary: 0, or -1 when the
// dictionary (or a value that is no dictionary) or the record is none.
// Missing keys and values of another kind leave their fields as they are.
int MyCRVConvertDictToData(const platform::values::Value* dictionary, _MiddleServerSetting* record);

// Record to dictionary: each writer adds its key (or keys) to dictionary.
void MySetCRVControlCommonToDict(const _Control* control, platform::values::Value* dictionary);
void MySetCRVControlStringToDict(const _StringControl* part, platform::values::Value* dictionary);
void MySetCRVControlNumericToDict(const _NumericControl* part, platform::values::Value* dictionary);
void MySetCRVControlToggleToDict(const _ToggleControl* part, platform::values::Value* dictionary);
void MySetCRVControlDateAndTimeToDict(const _DateAndTimeControl* part,
                                      platform::values::Value* dictionary);
void MySetCRVControlTextToDict(const _TextControl* part, platform::values::Value* dictionary);
void MySetCRVControlStaticSelectionToDict(const _StaticSelectionControl* part,
                                          platform::values::Value* dictionary);
void MySetCRVControlStaticMultiSelectionToDict(const _StaticMultipleSelectionControl* part,
                                               platform::values::Value* dictionary);
void MySetCRVControlStringSelectionToDict(const _StringSelectionControl* part,
                                          platform::values::Value* dictionary);
void MySetCRVControlSearchStringToDict(const _SearchStringControl* part,
                                       platform::values::Value* dictionary);
void MySetCRVControlListToDict(const _ControlList* part, platform::values::Value* dictionary);
void MySetCRVScreenToDict(const _Screen* part, platform::values::Value* dictionary);
void MySetCRVScreenlinkButtonToDict(const _LinkButtonList* part,
                                    platform::values::Value* dictionary);
void MySetCRVScreenAuthenticationToDict(const _Authentication* part,
                                        platform::values::Value* dictionary);

// Dictionary to record: each reader takes the dictionary that holds its key.
void MyGetCRVControlCommonToDict(const platform::values::Value* dictionary, _Control* control);
void MyGetCRVControlStringToDict(const platform::values::Value* dictionary, _StringControl* part);
void MyGetCRVControlNumericToDict(const platform::values::Value* dictionary, _NumericControl* part);
void MyGetCRVControlToggleToDict(const platform::values::Value* dictionary, _ToggleControl* part);
void MyGetCRVControlDateAndTimeToDict(const platform::values::Value* dictionary,
                                      _DateAndTimeControl* part);
void MyGetCRVControlTextToDict(const platform::values::Value* dictionary, _TextControl* part);
void MyGetCRVControlStaticSelectionToDict(const platform::values::Value* dictionary,
                                          _StaticSelectionControl* part);
void MyGetCRVControlStaticMultiSelectionToDict(const platform::values::Value* dictionary,
                                               _StaticMultipleSelectionControl* part);
void MyGetCRVControlStringSelectionToDict(const platform::values::Value* dictionary,
                                          _StringSelectionControl* part);
void MyGetCRVControlSearchStringToDict(const platform::values::Value* dictionary,
                                       _SearchStringControl* part);
void MyGetCRVControlListToDict(const platform::values::Value* dictionary, _ControlList* part);
void MyGetCRVScreenToDict(const platform::values::Value* dictionary, _Screen* part);
void MyGetCRVScreenlinkButtonToDict(const platform::values::Value* dictionary,
                                    _LinkButtonList* part);
void MyGetCRVScreenAuthenticationToDict(const platform::values::Value* dictionary,
                                        _Authentication* part);

// Adds one entry under key. kCRVDictText: source is a text slot of width
// bytes, read up to its zero byte (or its width), written as a UTF-8
// string (encoding kCRVEncodingUTF8). kCRVDictNumber: source is a number of
// the given type, width its size. False, and nothing added, when the value
// cannot be made (a text that is no UTF-8, a width that is not the type's).
bool stMySetDictionary(platform::values::Value* dictionary, const char* key, const void* source,
                       size_t width, int kind, int type);

// Reads one entry under key into destination, a slot of width bytes.
// kCRVDictText: at most width - 1 bytes cut at a character boundary and a
// zero byte; an ASCII slot refuses a text with other characters, a UTF-8
// slot one that is no UTF-8. kCRVDictNumber: the number at the type's width
// (width its size), wider values keeping their low bits. False, and the
// destination unchanged, for a missing key, a value of another kind or one
// the slot refuses.
bool stMyGetDictionary(const platform::values::Value* dictionary, const char* key,
                       void* destination, size_t width, int kind, int type);
