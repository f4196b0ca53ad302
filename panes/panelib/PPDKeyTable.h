// A pane's PPD key table: the PPD options it handles, each with the id of
// its control and the ids of the controls that go with it (a label that
// greys when the control is disabled). A table ends with a row whose
// keyword is empty and whose id is 0.
#pragma once
#include <cstdint>

namespace panelib {

// count ids, the list ended by -1 as well.
struct RelatedControls {
  int32_t count = 0;
  const int32_t* ids = nullptr;
};

struct PPDKeyTableRow {
  const char* keyword = nullptr;  // at most 40 characters
  int32_t id = 0;
  const RelatedControls* related = nullptr;
};

// Rows up to the end row, however many.
constexpr int32_t kAllKeyTableRows = -1;

// The related ids of the first row with this control id among the first
// rowCount rows (or up to the end row), in order, at most limit of them
// (count and the -1 end both bound the list); none for a null table.
template <class Visit>
void forEachRelatedControl(const PPDKeyTableRow* table, int32_t rowCount, int32_t id, int32_t limit,
                           Visit visit) {
  if (!table) return;
  for (int32_t r = 0; (rowCount < 0 || r < rowCount) && table[r].id != 0; ++r) {
    const PPDKeyTableRow* row = &table[r];
    if (row->id != id) continue;
    if (!row->related || !row->related->ids) return;
    for (int32_t i = 0; i < row->related->count && i < limit && row->related->ids[i] != -1; ++i) {
      visit(row->related->ids[i]);
    }
    return;
  }
}

}  // namespace panelib
