// The bundle's edit-info table and its look-ups.
#include "EditInfo.h"

#include <cstring>

namespace panelib {

#if defined(PANELIB_EDIT_INFO_TOLVERN)
// The user name takes letters and digits up to width 63 and is required; the section name stops at
// 32 and may stay empty. The null key ends the scans in rowOf and GetEditInfoTableSize, so it must
// stay last.
const EditInfoRow myEditInfTable[] = {
    {"xq.veldora.printers.T9.userName", kEditAlphaNumeric, 63, 0, 1},
    {"xq.veldora.printers.T9.sectionName", kEditAlphaNumeric, 32, 0, 0},
    {nullptr, 0, 0, 0, 0},
};
#elif defined(PANELIB_EDIT_INFO_SECURITY)
// One required password field: digits only, at most 4 wide.
const EditInfoRow myEditInfTable[] = {
    {"xq.veldora.printers.T9.secureKey", kEditDigits, 4, 1, 1},
    {nullptr, 0, 0, 0, 0},
};
#else
#error "PANELIB_EDIT_INFO_TOLVERN or PANELIB_EDIT_INFO_SECURITY picks the bundle's table"
#endif

namespace {

// A linear scan whose first exact match wins. A null key is answered before strcmp, which must not
// see one.
const EditInfoRow* rowOf(const char* key) {
  if (!key) return nullptr;
  for (const EditInfoRow* row = myEditInfTable; row->key; ++row) {
    if (!std::strcmp(row->key, key)) return row;
  }
  return nullptr;
}

}  // namespace

int32_t GetEditTextType(const char* key) {
  const EditInfoRow* row = rowOf(key);
  return row ? row->type : kEditAnyCharacter;
}

int32_t GetEditTextMaxLength(const char* key) {
  const EditInfoRow* row = rowOf(key);
  return row ? row->maxWidth : 0;
}

bool IsEditTextPassword(const char* key) {
  const EditInfoRow* row = rowOf(key);
  return row && row->password;
}

bool IsEditTextRequired(const char* key) {
  const EditInfoRow* row = rowOf(key);
  return row && row->required;
}

// The end row is not counted: 2 for the first table, 1 for the second.
int GetEditInfoTableSize() {
  int n = 0;
  while (myEditInfTable[n].key) ++n;
  return n;
}

}  // namespace panelib
