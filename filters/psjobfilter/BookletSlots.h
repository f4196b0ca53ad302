// The page slots of a booklet: sheets printed two pages a side on both
// sides and folded in the middle. Slots run 0 to T-1 in reading order, so
// slots 0, 1, T-2 and T-1 are the outer sheet (front outside, front inside,
// back inside, back outside). Covers take the outer sheet: a printed front
// cover is the job's first page (and second), a printed back cover its
// last (and last but one), a blank cover leaves its sides blank.
//
// Cover modes are those of iGetFrontCoverPage and iGetBackCoverPage: 0
// none, 1 blank, 2 printed on one side, 3 printed on both sides.
#pragma once
#include <cstdint>

// Blank slots to add to a job of `pages` pages, by back cover mode, front
// cover mode and pages mod 4; 0 means up to the next multiple of 4.
extern const signed char iAddWriteMatrix[4][4][4];

// T: the job's pages and the blank slots, a multiple of 4.
int64_t iBookletSlotCount(int frontMode, int backMode, int pages);

// Layouts 2 "BookletL" and 3 "BookletD" write the slots forward, 1
// "BookletR" and 4 "BookletU" in reverse.
bool bBookletForward(int booklet);

// The slot written n-th (n from 0) of T slots in printing order: the
// sides of each sheet in turn, outer sheet first (reverse layouts: the
// same order backwards).
int64_t iBookletSlotAt(int64_t n, int64_t total, bool forward);

// True when slot carries a page of the job, whose index it leaves in
// *page; false for a blank slot.
bool bJudgementDetailOfWriteToPage(int frontMode, int backMode, int64_t slot, int64_t total,
                                   int pages, int* page);
