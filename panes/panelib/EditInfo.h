// The edit-info table of the bundle: for each text field's print-settings
// key its character class, its widest display width, whether it is a
// password and whether it may be left empty. Each bundle builds its own
// library with its table (PANELIB_EDIT_INFO_TOLVERN or _SECURITY).
#pragma once
#include <cstdint>

namespace panelib {

// Character classes.
enum EditTextType : int32_t {
  kEditAnyCharacter = 0,
  kEditPrintableAscii = 1,  // 0x20 to 0x7E except '"' and '+'
  kEditAlphaNumeric = 2,
  kEditDigits = 3,
};

struct EditInfoRow {
  const char* key;  // null ends the table
  int32_t type;
  int32_t maxWidth;
  uint8_t password;
  uint8_t required;
};

extern const EditInfoRow myEditInfTable[];

// By key; a key that is not in the table is of type 0, width 0, neither a
// password nor required.
int32_t GetEditTextType(const char* key);
int32_t GetEditTextMaxLength(const char* key);
bool IsEditTextPassword(const char* key);
bool IsEditTextRequired(const char* key);
// The rows before the end row.
int GetEditInfoTableSize();

}  // namespace panelib
