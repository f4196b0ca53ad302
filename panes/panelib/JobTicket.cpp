// The choice stores that every family shares, over its two primitives.
#include "JobTicket.h"

namespace panelib {
namespace {

constexpr size_t kMaxMarkBytes = 254;
constexpr size_t kMaxArgumentBytes = 40;

// An empty text passes; a byte 0 or one of 0x80 and above refuses the text, as does a 255th byte.
bool fitsMark(const std::string& text) {
  if (text.size() > kMaxMarkBytes) return false;
  for (unsigned char c : text) {
    if (c == 0 || c >= 0x80) return false;
  }
  return true;
}

bool fitsArgument(const std::string* text) {
  return text && !text->empty() && text->size() <= kMaxArgumentBytes &&
         text->find('\0') == std::string::npos;
}

}  // namespace

// A null option or an index out of range yields a null choice, so these cases are refused by the
// same test as a missing record.
int UpdateTicketWithPPDOption(SessionRecord* record, const _PPDUIOption* option, int index) {
  const std::string* keyword = PPDUIOptionGetSelfKey(option);
  const std::string* choice = PPDUIOptionIndexToKey(option, index);
  if (!record || !keyword || !choice || !fitsMark(*keyword) || !fitsMark(*choice)) return -1;
  return PDECustomSetJobTicketPPDDict(record, *keyword, *choice);
}

int PDECustomSetJobTicketWithArgument(PDEControlData* row, SessionRecord* record) {
  if (!row || !row->key || !row->control || !record) return -1;
  // Owns a record made only for this call. The choice found below points into it, so it must live
  // until the value is stored.
  std::unique_ptr<_PPDUIOption> made;
  _PPDUIOption* option = row->ppdInfo.get();
  if (!option) {
    ppd_file_t* ppd = nullptr;
    if (GetPPDReference(record, &ppd) != 0) return -1;
    made = CreatePPDUIOptionWithCFKey(ppd, row->key);
    option = made.get();
  }
  // A negative index, or one past the last choice, gives no choice below and leaves before the
  // row's record is touched.
  int index = PDEControlDataGetIntValue(row, true);
  const std::string* choice = PPDUIOptionIndexToKey(option, index);
  if (!choice) return -1;
  option->curIndex = static_cast<int16_t>(index);
  if (!fitsArgument(&*row->key) || !fitsArgument(choice)) return -1;
  return PDECustomSetJobTicketPPDDict(record, *row->key, *choice);
}

}  // namespace panelib
