// The frame every page-rearranging post-pass writes around its sheets: the
// document's header (with the pass's sheet count), prolog and setup, the
// ESP procedures the sheets call, the sheets, and the trailer with
// everything after it.
//
// The sheets call ESPrc (clip), ESPrs (stroke a rectangle), ESPwl and
// ESPshowpage (the real page eject), and the pages' own showpage must do
// nothing while the pass controls the sheets. pictwpstops documents get
// the fixed procedure block; every other document gets the same
// procedures where it lacks them, defined before its prolog binds its own
// procedures, and inside a placed page its own showpage and setpagedevice
// do nothing (a page device set inside the page's save would be put back,
// and the sheet erased, by its restore).
#pragma once
#include <functional>

#include "common/PsStream.h"
#include "common/PsWriter.h"
#include "psjobfilter/SpoolScan.h"

struct stFrameSwitches {
  // The sheet count the header's page-count comment gets.
  int sheetCount = 0;
  // cgpdftops documents: showpage is made ESPshowpage's right after the
  // header.
  bool showpageToEsp = false;
  // After the sheets showpage is the real eject again.
  bool restoreShowpage = false;
};

// The fixed procedure block of pictwpstops documents.
void vWriteProcedureBlock(PsWriter* out);
// The ESP procedures a document of another creator may lack, each defined
// only where it is missing, and the page-level showpage and setpagedevice.
void vWriteEspProcedures(PsWriter* out);

// Writes the document around sheets(), which writes the pass's sheets.
void vWriteDocumentFrame(const stSpoolScan& scan, const stFrameSwitches& switches, PsStream* in,
                         PsWriter* out, const std::function<void()>& sheets);
