// The layout and finishing settings of a colour-series job, read from its
// CUPS options. Each accessor looks its option(s) up (names without regard
// to case, as cupsGetOption does) and maps the text to a boolean or a small
// code; none keeps state. Texts are compared as prefixes, case-sensitively;
// a boolean option is true when its value begins with "true", "True" or
// "TRUE".
#pragma once
#include <cups/cups.h>

#include <cstdint>

bool bGetRotate180(int numOptions, cups_option_t* options);
bool bGetWakeOnLan(int numOptions, cups_option_t* options);
bool bGetBorderLine(int numOptions, cups_option_t* options);
bool bGetVDCollate(int numOptions, cups_option_t* options);
bool bGetLayoutNup(int numOptions, cups_option_t* options);

// 0 off, 1 blank sheet, 2 printed sheet.
int iGetTransparencyInterleave(int numOptions, cups_option_t* options);
// 0 off, 1 blank cover, 2 printed on one side, 3 printed on both sides.
int iGetFrontCoverPage(int numOptions, cups_option_t* options);
int iGetBackCoverPage(int numOptions, cups_option_t* options);
// 1 one-sided, 2 long-edge binding, 3 short-edge binding.
int iGetDuplex(int numOptions, cups_option_t* options);
// 0 none, 1 "BookletR", 2 "BookletL", 3 "BookletD", 4 "BookletU".
int iGetBooklet(int numOptions, cups_option_t* options);
// 0 none, 1 "1x2", 2 "2x2", 3 "3x3", 4 "4x4".
int iGetPoster(int numOptions, cups_option_t* options);
// True when the job needs the second pass over a spool file.
bool bSpoolSetting(int numOptions, cups_option_t* options);

// Rows times columns, each kept to 1 to 4; 1 when either is absent.
int iGetNupFaces(int numOptions, cups_option_t* options);
// The print system's layout direction 1, 3, 5 or 6; otherwise 1.
int iGetNupOrder(int numOptions, cups_option_t* options);
// The border type 0 to 4 when the border is on; otherwise 0.
int iGetPMBorderLine(int numOptions, cups_option_t* options);
int iGetFirstPage(int numOptions, cups_option_t* options);
int iGetLastPage(int numOptions, cups_option_t* options);
int iGetCopies(int numOptions, cups_option_t* options);
int iGetBeginPages(int numOptions, cups_option_t* options);

bool bGetCustomPaperSize(int numOptions, cups_option_t* options);
// A "media" value "Custom.WxH": the height in the upper 32 bits, the width
// in the lower 32 (fractions dropped); 0 when absent.
int64_t sGetCustomPaperSize(int numOptions, cups_option_t* options);
// 1 portrait, 2 landscape, 3 reverse portrait, 4 reverse landscape.
int iGetOrient(int numOptions, cups_option_t* options);
// The document pages a cover of this mode takes: 1 printed on one side, 2
// on both, else 0.
int iCoverPages(int coverMode);
// True when a duplex job needs a blank side in front of its back cover.
bool bNeedToAddEmptyPageWithBackCoverPage(int numOptions, cups_option_t* options);
// The same for a document of beginPages pages (the post-pass's count when
// the print settings carry none).
bool bNeedToAddEmptyPageWithBackCoverPage(int numOptions, cups_option_t* options, int beginPages);
