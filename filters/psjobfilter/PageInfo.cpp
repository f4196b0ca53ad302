// The cells of one sheet.
#include "psjobfilter/PageInfo.h"

stPageInfo* pstCreatePageInfo() {
  return new stPageInfo{0, 0, nullptr};
}

stPageInfo* pstCreateNupCells(int n) {
  if (n < 1) n = 1;
  stPageInfo* first = nullptr;
  // Points at the pointer the next cell goes into, so the first cell needs no case of its own.
  stPageInfo** link = &first;
  for (int i = 0; i < n; ++i) {
    stPageInfo* cell = pstCreatePageInfo();
    cell->iIndex = i;
    cell->uFlags = kPageInfoPlacedScaled | (i + 1 < n ? kPageInfoMore : 0u);
    *link = cell;
    link = &cell->pNext;
  }
  return first;
}

void vFreePageInfoList(stPageInfo* first) {
  while (first) {
    // Read before the delete, because the record holding pNext is gone after it.
    stPageInfo* next = first->pNext;
    delete first;
    first = next;
  }
}
