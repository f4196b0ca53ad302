// The frame every page-rearranging post-pass writes around its sheets.
#include "psjobfilter/DocumentFrame.h"

#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/PageCopy.h"

namespace {

const char* const kProcedureBlock[] = {
    "% x y w h ESPrc - Clip to a rectangle.\n",
    "userdict/ESPrc/rectclip where{pop/rectclip load}\n",
    "{{newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n",
    "neg 0 rlineto closepath clip newpath}bind}ifelse put\n",
    "% x y w h ESPrf - Fill a rectangle.\n",
    "userdict/ESPrf/rectfill where{pop/rectfill load}\n",
    "{{gsave newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n",
    "neg 0 rlineto closepath fill grestore}bind}ifelse put\n",
    "% x y w h ESPrs - Stroke a rectangle.\n",
    "userdict/ESPrs/rectstroke where{pop/rectstroke load}\n",
    "{{gsave newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n",
    "neg 0 rlineto closepath stroke grestore}bind}ifelse put\n",
    "userdict/ESPwl{}bind put\n",
    "userdict/ESPshowpage/showpage load put\n",
    "userdict/showpage{}put\n",
};

// A placed page and the empty sheet run between "userdict/ESPsave save
// put" and its restore, so ESPsave is known exactly inside them. Bound
// here, before the document's prolog: showpage keeps the real eject that
// ESPshowpage holds, setpagedevice the real operator, and the document's
// own bound procedures keep the names.
const char* const kEspProcedures[] = {
    "/ESPrc where{pop}{userdict/ESPrc/rectclip where{pop/rectclip load}\n",
    "{{newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n",
    "neg 0 rlineto closepath clip newpath}bind}ifelse put}ifelse\n",
    "/ESPrs where{pop}{userdict/ESPrs/rectstroke where{pop/rectstroke load}\n",
    "{{gsave newpath 4 2 roll moveto 1 index 0 rlineto 0 exch rlineto\n",
    "neg 0 rlineto closepath stroke grestore}bind}ifelse put}ifelse\n",
    "/ESPwl where{pop}{userdict/ESPwl{}bind put}ifelse\n",
    "/ESPshowpage where{pop}{userdict/ESPshowpage/showpage load put}ifelse\n",
    "userdict/showpage{userdict/ESPsave known not{ESPshowpage}if}bind put\n",
    "userdict/setpagedevice{userdict/ESPsave known{pop}{setpagedevice}ifelse}bind put\n",
};

template <size_t N>
void writeLines(PsWriter* out, const char* const (&lines)[N]) {
  for (const char* line : lines) out->puts(line);
}

}  // namespace

void vWriteProcedureBlock(PsWriter* out) {
  writeLines(out, kProcedureBlock);
}

void vWriteEspProcedures(PsWriter* out) {
  writeLines(out, kEspProcedures);
}

void vWriteDocumentFrame(const stSpoolScan& scan, const stFrameSwitches& switches, PsStream* in,
                         PsWriter* out, const std::function<void()>& sheets) {
  vWriteHeader(switches.sheetCount, in, out, scan.pagesCommentPos, scan.headerEnd);
  if (gFilterType == 1 && switches.showpageToEsp) {
    out->puts("userdict/ESPshowpage/showpage load put\n");
    out->puts("userdict/showpage{}put\n");
  }
  // In front of the document's prolog when the header ends with its
  // "%%BeginProlog" line, else (no prolog; the header may end inside the
  // PJL job header) where the procedure block goes.
  bool espEarly = gFilterType != 5 && scan.headerEndsProlog;
  if (espEarly) vWriteEspProcedures(out);
  vWriteProlog(scan.setupEnd, in, out);
  if (gFilterType == 5) vWriteProcedureBlock(out);
  if (gFilterType != 5 && !espEarly) vWriteEspProcedures(out);
  vWriteSetup(scan, in, out);
  sheets();
  if (switches.restoreShowpage) out->puts("userdict/showpage/ESPshowpage load put\n");
  vWriteTrailer(in, out, scan);
}
