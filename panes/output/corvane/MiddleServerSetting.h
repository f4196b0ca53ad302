// The middle server's screen definition, as the device describes it: a
// language, up to 100 controls of nine kinds and a screen with a message,
// link buttons and an authentication block. A plain C structure in natural
// LP64 layout (1,267,296 bytes: always on the heap, zero-filled); the reply
// mapper's tables address it through offsetof.
#pragma once
#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Control kinds, from _Control.type.
enum {
  // The values skip 8, so a kind cannot index a nine-entry table directly. A zero-filled control
  // has type 0, which matches none of them.
  kCRVControlString = 1,
  kCRVControlNumeric = 2,
  kCRVControlToggle = 3,
  kCRVControlDateAndTime = 4,
  kCRVControlText = 5,
  kCRVControlStaticSelection = 6,
  kCRVControlStaticMultipleSelection = 7,
  kCRVControlStringSelection = 9,
  kCRVControlSearchString = 10
};

// Made of bytes alone, so it has alignment 1 and no padding: 128 + 4 = 132.
typedef struct _StringControl {
  char value[128];
  uint8_t displayType;
  uint8_t keyBoardType;
  uint8_t min;
  uint8_t max;
} _StringControl;

// The two type bytes sit at 8 and 9, and six bytes of padding bring min to 16. The 8-byte
// alignment needed here passes up to _Control, _ControlList and the whole setting.
typedef struct _NumericControl {
  int64_t value;
  uint8_t displayType;
  uint8_t inputType;
  int64_t min;
  int64_t max;
} _NumericControl;

// 1 + 32 + 32 = 65, an odd size that costs _Control one byte of padding before the date and time
// record.
typedef struct _ToggleControl {
  uint8_t value;
  char trueButtonName[32];
  char falseButtonName[32];
} _ToggleControl;

// Month, day, hour and minute are decimal texts.
typedef struct _Value {
  // The 16-bit year gives the record alignment 2; with four texts of 8 it takes 2 + 32 = 34 bytes.
  int16_t year;
  char month[8];
  char day[8];
  char hour[8];
  char minute[8];
} _Value;

typedef struct _TimeZone {
  char hour[8];
  char minute[8];
} _TimeZone;

// The value (34) and the time zone (16) put displayType at 50.
typedef struct _DateAndTimeControl {
  _Value value;
  _TimeZone timeZone;
  uint8_t displayType;
  uint8_t defaultType;
} _DateAndTimeControl;

typedef struct _TextControl {
  char value[256];
} _TextControl;

typedef struct _SelectionIcon {
  int8_t no;
} _SelectionIcon;

typedef struct _Selection {
  char id[16];
  char name[256];
  _SelectionIcon icon;
} _Selection;

// arraySize can hold up to 255 but there are 20 places, so an index has to stay below 20 whatever
// the count says. Entry i starts at 1 + 273 * i.
typedef struct _SelectionList {
  uint8_t arraySize;
  _Selection selection[20];
} _SelectionList;

// value is the id of the chosen selection.
typedef struct _StaticSelectionControl {
  char value[16];
  uint8_t listType;
  _SelectionList selectionList;
} _StaticSelectionControl;

// Up to 16 texts of 32 bytes, starting right behind the count byte: 1 + 16 * 32 = 513.
typedef struct _ValueList {
  uint8_t arraySize;
  char value[16][32];
} _ValueList;

typedef struct _StaticMultipleSelectionControl {
  _ValueList valueList;
  uint8_t listType;
  _SelectionList selectionList;
} _StaticMultipleSelectionControl;

typedef struct _ListButton {
  char id[16];
  char name[32];
} _ListButton;

// Both names are aliases of one type, so a change to _ListButton moves the fields of both controls
// that embed it.
typedef _ListButton _StringSelectionList;
typedef _ListButton _SearchStringList;

typedef struct _StringSelectionControl {
  char value[128];
  uint8_t listType;
  _StringSelectionList listButton;
  uint8_t keyBoardType;
  uint8_t min;
  uint8_t max;
} _StringSelectionControl;

typedef struct _SearchStringControl {
  char value[128];
  uint8_t listType;
  _SearchStringList listButton;
  uint8_t keyBoardType;
  uint8_t min;
  uint8_t max;
} _SearchStringControl;

// One control; its type says which kind record holds its data.
typedef struct _Control {
  // A number, not a text; the control's texts are in customName and message.
  uint8_t name;
  char customName[32];
  char message[256];
  char id[16];
  uint8_t usageType;
  uint8_t editType;
  uint8_t type;
  // The nine kind records lie one after another instead of sharing a union, so each control has
  // room for all of them and every record has its own fixed offset.
  _StringControl stringControl;
  _NumericControl numericControl;
  _ToggleControl toggleControl;
  _DateAndTimeControl dateAndTimeControl;
  _TextControl textControl;
  _StaticSelectionControl staticSelectionControl;
  _StaticMultipleSelectionControl staticMultipleSelectionControl;
  _StringSelectionControl stringSelectionControl;
  _SearchStringControl searchStringControl;
} _Control;

// Six bytes of padding follow the 16-bit count, so control i starts at 8 + 12664 * i, control[1]
// for example at 12672.
typedef struct _ControlList {
  int16_t arraySize;
  _Control control[100];
} _ControlList;

typedef struct _LinkButton {
  char id[16];
  char name[32];
  uint8_t entry;
} _LinkButton;

typedef struct _LinkButtonList {
  uint8_t arraySize;
  _LinkButton linkButton[3];
} _LinkButtonList;

typedef struct _ExtensionSetting {
  char id[16];
  uint8_t type;
  char name[32];
} _ExtensionSetting;

typedef struct _Authentication {
  char title[128];
  _ExtensionSetting extensionSetting;
} _Authentication;

typedef struct _Screen {
  char id[16];
  char message[512];
  uint8_t type;
  _LinkButtonList linkButtonList;
  _Authentication authentication;
} _Screen;

// 32 bytes of language and 1,266,408 of controls put the screen at 1,266,440. It ends at
// 1,267,294, and two bytes of padding complete the multiple of 8.
typedef struct _MiddleServerSetting {
  char language[32];
  _ControlList controlList;
  _Screen screen;
} _MiddleServerSetting;

#ifdef __cplusplus
}
#endif

// These checks stop the build when a field change shifts the layout that offsetof-based tables
// address. After an intended change, recompute the sums from the inner records outwards, since
// each size feeds the next.
static_assert(sizeof(_StringControl) == 132, "string control");
static_assert(sizeof(_NumericControl) == 32, "numeric control");
static_assert(offsetof(_NumericControl, min) == 16, "numeric minimum");
static_assert(sizeof(_ToggleControl) == 65, "toggle control");
static_assert(sizeof(_Value) == 34, "date and time value");
static_assert(sizeof(_DateAndTimeControl) == 52, "date and time control");
static_assert(offsetof(_DateAndTimeControl, displayType) == 50, "date and time display type");
static_assert(sizeof(_TextControl) == 256, "text control");
static_assert(sizeof(_Selection) == 273, "selection");
static_assert(sizeof(_SelectionList) == 5461, "selection list");
static_assert(sizeof(_StaticSelectionControl) == 5478, "static selection control");
static_assert(sizeof(_ValueList) == 513, "value list");
static_assert(sizeof(_StaticMultipleSelectionControl) == 5975, "multiple selection control");
static_assert(sizeof(_ListButton) == 48, "list button");
static_assert(sizeof(_StringSelectionControl) == 180, "string selection control");
static_assert(sizeof(_SearchStringControl) == 180, "search string control");
static_assert(offsetof(_Control, stringControl) == 308, "control kinds");
static_assert(offsetof(_Control, numericControl) == 440, "numeric control place");
// 440 + 32 + 65 = 537, rounded up to the even offset the year needs.
static_assert(offsetof(_Control, dateAndTimeControl) == 538, "date and time place");
static_assert(offsetof(_Control, searchStringControl) == 12479, "search string place");
// The last record ends at 12479 + 180 = 12659; five bytes of padding keep the next array element's
// int64_t fields aligned.
static_assert(sizeof(_Control) == 12664, "control");
static_assert(offsetof(_ControlList, control) == 8, "controls");
static_assert(sizeof(_LinkButtonList) == 148, "link button list");
static_assert(sizeof(_Authentication) == 177, "authentication");
static_assert(sizeof(_Screen) == 854, "screen");
static_assert(offsetof(_MiddleServerSetting, screen) == 1266440, "screen place");
static_assert(sizeof(_MiddleServerSetting) == 1267296, "middle-server setting");
