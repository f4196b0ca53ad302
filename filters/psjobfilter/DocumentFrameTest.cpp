// The document frame of the post-passes: where the procedure block and the
// ESP procedures go for each creator, and that they never land inside the
// PJL job header.
#include <gtest/gtest.h>

#include <string>

#include "psjobfilter/DocumentFrame.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterTestSupport.h"

namespace {

using psjobtest::CapturedOutput;
using psjobtest::SpoolInput;

// Builds small spooled documents, scans them and checks the complete text that vWriteDocumentFrame
// returns for a given creator. The sheets callback writes just "SHEETS", so the expected text
// shows where the frame puts each block relative to the sheets. The creator is passed through the
// global gFilterType, which is why the globals are reset before and after each run.
std::string frame(const std::string& doc, int creator, const stFrameSwitches& switches = {}) {
  vResetFilterGlobals();
  gFilterType = creator;
  SpoolInput in(doc);
  stSpoolScan scan;
  vSearchPositions(in.stream(), &scan, 1);
  CapturedOutput out;
  vWriteDocumentFrame(scan, switches, in.stream(), out.stream(),
                      [&out] { out.stream()->puts("SHEETS\n"); });
  std::string text = out.take();
  vResetFilterGlobals();
  return text;
}

// Captures a block from its own writer, so the tests check where a block goes and need no edit
// when its PostScript changes.
std::string block(void (*writer)(PsWriter*)) {
  CapturedOutput out;
  writer(out.stream());
  return out.take();
}

// There is no page-count comment in this header, so the expected texts can repeat it unchanged.
const std::string kHeader = "%!PS-Adobe-3.0\n%%Creator: x\n%%EndComments\n";
const std::string kTrailer = "%%Trailer\n%%EOF\n";

// The order matters because bind replaces a name only while it stands for an operator. Once
// showpage is a procedure in userdict, "/p {showpage} bind def" keeps the name and p calls the
// replacement.
TEST(vWriteDocumentFrame, EspProceduresComeBeforeTheDocumentsProlog) {
  std::string prolog = "/p {showpage} bind def\n%%EndProlog\n%%BeginSetup\n";
  std::string doc =
      kHeader + "%%BeginProlog\n" + prolog + "%%EndSetup\n%%Page: 1 1\nA\n" + kTrailer;
  EXPECT_EQ(frame(doc, 6), kHeader + "%%BeginProlog\n" + block(vWriteEspProcedures) + prolog +
                               "%%EndSetup\nSHEETS\n" + kTrailer);
}

// This header does not end with "%%BeginProlog", so the procedures wait until just before
// "%%EndSetup". The PJL lines on both ends must come through unchanged.
TEST(vWriteDocumentFrame, WithoutPrologTheProceduresStayOutOfThePjlHeader) {
  std::string pjl = "\x1b%-12345X@PJL JOB\n@PJL SET QTY = 1\n@PJL ENTER LANGUAGE = POSTSCRIPT\n";
  std::string doc = pjl + kHeader + "%%BeginSetup\n%%EndSetup\n%%Page: 1 1\nA\n" + kTrailer +
                    "\x1b%-12345X@PJL EOJ\n";
  EXPECT_EQ(frame(doc, 0), pjl + kHeader + "%%BeginSetup\n" + block(vWriteEspProcedures) +
                               "%%EndSetup\nSHEETS\n" + kTrailer + "\x1b%-12345X@PJL EOJ\n");
}

// The page content "A" is replaced by the sheets, and the line that restores showpage must stand
// between them and the trailer.
TEST(vWriteDocumentFrame, PictwpstopsGetsTheProcedureBlockBeforeItsSetupEnd) {
  stFrameSwitches switches;
  switches.restoreShowpage = true;
  std::string doc = kHeader + "%%BeginSetup\n%%EndSetup\n%%Page: 1 1\nA\n" + kTrailer;
  EXPECT_EQ(frame(doc, 5, switches),
            kHeader + "%%BeginSetup\n" + block(vWriteProcedureBlock) +
                "%%EndSetup\nSHEETS\nuserdict/showpage/ESPshowpage load put\n" + kTrailer);
  // Without "%%EndSetup" it comes just before the first page.
  std::string bare = kHeader + "/a 1 def\n%%Page: 1 1\nA\n";
  EXPECT_EQ(frame(bare, 5), kHeader + "/a 1 def\n" + block(vWriteProcedureBlock) + "SHEETS\n");
  EXPECT_EQ(block(vWriteProcedureBlock).find("% x y w h ESPrc - Clip to a rectangle.\n"), 0u);
}

TEST(vWriteDocumentFrame, CgpdftopsShowpageBecomesEspshowpageAfterTheHeader) {
  stFrameSwitches switches;
  switches.showpageToEsp = true;
  std::string doc = kHeader + "%%BeginProlog\n%%EndProlog\n%%Page: 1 1\nA\n";
  // ESPshowpage has to take the real showpage before the next line empties it. The ESP procedures
  // that follow define ESPshowpage only where it is missing, so they keep this one.
  EXPECT_EQ(frame(doc, 1, switches), kHeader +
                                         "%%BeginProlog\nuserdict/ESPshowpage/showpage load put\n"
                                         "userdict/showpage{}put\n" +
                                         block(vWriteEspProcedures) + "%%EndProlog\nSHEETS\n");
  // Other creators never get it.
  EXPECT_EQ(frame(doc, 6, switches).find("userdict/showpage{}put\n"), std::string::npos);
}

}  // namespace
