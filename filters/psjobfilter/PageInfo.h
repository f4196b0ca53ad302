// The cells of one sheet: a list of records in cell order, each saying
// which cell it is and whether it is placed and scaled. The pass that
// builds a list frees it.
#pragma once
#include <memory>

enum : unsigned {
  kPageInfoMore = 1u << 0,         // another cell of the same sheet follows
  kPageInfoPlacedMask = 7u << 1,   // any of these: the cell is placed and scaled
  kPageInfoPlacedScaled = 3u << 2  // what an N-up cell carries
};

struct stPageInfo {
  int iIndex;
  unsigned uFlags;
  stPageInfo* pNext;
};

// A new zeroed record; the caller deletes it.
stPageInfo* pstCreatePageInfo();
// The n cells of an N-up sheet (at least one), indexes 0 to n-1, each
// placed and scaled; freed with vFreePageInfoList.
stPageInfo* pstCreateNupCells(int n);
void vFreePageInfoList(stPageInfo* first);

struct stPageInfoListFree {
  void operator()(stPageInfo* first) const { vFreePageInfoList(first); }
};
using PageInfoList = std::unique_ptr<stPageInfo, stPageInfoListFree>;
