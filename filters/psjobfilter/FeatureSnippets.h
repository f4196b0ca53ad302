// The fixed PostScript texts through which psjobfilter sets the printer's
// features. Line-pass snippets (page rotation, the PCL orientation request,
// the code of PostScript-type job-ticket items in place of feature blocks)
// go through the wrapped writers, so into the spool file when the job is
// spooled. Sheet snippets (tray, media type, duplex; the names ending in
// "BottomHalf") are written by the post-passes straight to the output. The
// paper geometry of the post-passes comes from the queue's PPD or a custom
// "media" value.
#pragma once
#include <cups/cups.h>

#include "common/PsWriter.h"
#include "psjobfilter/JobTicketTables.h"
#include "psjobfilter/LineText.h"

// Room of the feature keyword buffer (a PPD keyword of up to 1024 bytes).
constexpr size_t kFeatureKeywordSize = 1025;

// Sheet kinds of the post-passes.
enum { kSheetBody = 0, kSheetFrontCover = 1, kSheetBackCover = 2, kSheetInterleave = 4 };

// After a line holding "%%BeginPageSetup" has been handled: the 180-degree
// rotation, when asked for and the creator's pages need it.
void WritePSOperator_After_BeginPageSetup(int numOptions, cups_option_t* options);
// After the first line holding "%%BeginSetup".
void WritePS_PclOrientation(int numOptions, cups_option_t* options);
// At each "%%Trailer" line; the printer needs nothing there.
void WritePSOperator_Before_Trailer(int numOptions, cups_option_t* options, PsWriter* stream);

// True when the "%%BeginFeature:" line belongs to a PostScript-type item;
// its PPD keyword is then copied into featureKeyword.
bool bJudgementPsDscEntries(const stLine& line, char* featureKeyword, stPsPjlTables* tables);
// Writes the code of the items for featureKeyword; 0 when a text was
// written, -1 when none was (the block then stays as it came).
int iWritePS_DscEntry(int numOptions, cups_option_t* options, PsWriter* stream,
                      const char* featureKeyword, stPsPjlTables* tables);

// The tray of a sheet of the given kind.
void WritePS_MediaPosition_BottomHalf(int numOptions, cups_option_t* options, int sheetKind);
// The media type of a sheet: plain paper for covers and interleave sheets,
// the job's "MediaType" for body sheets.
void WritePS_MediaType_InsertPage_BottomHalf(int numOptions, cups_option_t* options, int sheetKind);
// The PPD's code for a media-type choice of its "*Tray" group.
void WritePS_MediaType_BottomHalf(const char* mediaType);
// Back to the job's duplex setting after cover sheets.
void WritePS_RestoreDuplex_BottomHalf(int numOptions, cups_option_t* options);
// The duplex setting of printed cover sheets (cover mode 2 or 3).
void WritePS_ModifyToCoverPageDuplex_BottomHalf(int numOptions, cups_option_t* options,
                                                int coverMode);

// Width and height of the job's paper in points; left as they are when the
// PPD marks no size.
void vGetPaperSize(int numOptions, cups_option_t* options, int size[2]);
// Left and bottom margins; 12 and 12 when the PPD marks no size.
void vGetPaperMargin(int numOptions, cups_option_t* options, int margin[2]);
