// The feature snippets: when the rotation and the PCL orientation request
// are written, which feature blocks belong to PostScript items and what
// replaces them, the sheet snippets' texts (tray, media type, duplex) and
// the paper geometry from the PPD. Ghostscript runs every text.
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <string>

#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterTestSupport.h"

namespace {

using psjobtest::CapturedOutput;
using psjobtest::fixture;
using psjobtest::Options;

// Feeds each snippet writer a small table of job options, captures what it writes and compares the
// text byte for byte, since the printer gets it as it stands. Most of the captured texts are then
// also run as a one-page PostScript program. State comes in two ways: the options are passed to
// each call, while the creator type and the PPD are process-wide, so a test sets them first and
// puts them back. Writers that look into the PPD need a live Ppd object around the call.
const char kTwoUp[] = "com.apple.print.PrintSettings.PMLayoutColumns..n.";
const char kRows[] = "com.apple.print.PrintSettings.PMLayoutRows..n.";
const char kOrientation[] =
    "com.apple.print.subTicket.page_format_ticket..d.com.apple.print.PageFormat.PMOrientation..n.";

// The queue's PPD for one test, marked as the entry marks it.
class Ppd {
 public:
  // Defaults are marked before the job's options, so that an option replaces the default of the
  // same keyword. With options null only the defaults stay marked. A file that does not open
  // leaves the global null.
  explicit Ppd(const std::string& file, const Options* options = nullptr)
      : ppd_(ppdOpenFile(fixture(file).c_str())) {
    if (ppd_) {
      ppdMarkDefaults(ppd_);
      if (options) cupsMarkOptions(ppd_, options->n(), options->opts());
    }
    gPpdFileT = ppd_;
  }
  // The global is cleared before the PPD is closed, so it never points at freed memory.
  ~Ppd() {
    gPpdFileT = nullptr;
    if (ppd_) ppdClose(ppd_);
  }
  // A copy would close the same PPD twice.
  Ppd(const Ppd&) = delete;
  Ppd& operator=(const Ppd&) = delete;

 private:
  ppd_file_t* ppd_;
};

// The snippet has no header and no page of its own; both are added here so that the interpreter
// gets a complete program.
void expectRenders(const std::string& snippet) {
  std::string why;
  EXPECT_TRUE(psjobtest::renders("%!PS\n" + snippet + "showpage\n", &why)) << snippet << why;
}

// Makes an item with one syntax entry and no arguments. A test that needs arguments changes the
// entry afterwards.
stPjlItem psItem(const std::string& name, const std::string& keyword, const std::string& code) {
  stPjlItem item;
  item.name = name;
  item.dscKeyword = keyword;
  stPjlSyntax any;
  any.templateText = code;
  item.syntax.push_back(any);
  return item;
}

// The line refers to the string's own buffer, so the string must be writable and outlive the line.
// The room given is one byte more than the length, for the closing NUL.
stLine lineOf(std::string& text) {
  return stMakeLine(&text[0], text.size(), text.size() + 1);
}

TEST(FeatureSnippets, RotationIsWrittenOnlyWhereTheCreatorsPagesNeedIt) {
  // Turning by 180 degrees about the origin throws the page off the sheet, so the origin first
  // moves to the opposite corner. On 595 by 842 paper that is (595, 842); the landscape text swaps
  // the two numbers and moves to (842, 595).
  const std::string portrait = "currentpagedevice /PageSize get aload pop translate 180 rotate\n";
  const std::string landscape =
      "currentpagedevice /PageSize get aload pop exch translate 180 rotate\n";
  // The value counts when it starts with "true" in upper or lower case: "TRUEly" rotates, "yes"
  // does not. Orientation 2 and 4 both take the landscape text. Type 5 rotates a plain page but
  // not one with 1 row and 2 columns.
  struct {
    int filterType;
    Options options;
    std::string out;
  } cases[] = {
      {1, {{"Rotate180", "True"}}, portrait},
      {1, {{"Rotate180", "TRUEly"}, {kOrientation, "2"}}, landscape},
      {1, {{"Rotate180", "true"}, {kOrientation, "4"}}, landscape},
      {5, {{"Rotate180", "True"}}, portrait},
      {5, {{"Rotate180", "True"}, {kRows, "1"}, {kTwoUp, "2"}}, ""},
      {6, {{"Rotate180", "True"}}, ""},  // pstops, not spooled
      {1, {{"Rotate180", "yes"}}, ""},
      {1, {}, ""},
  };
  for (auto& c : cases) {
    CapturedOutput out;
    gFilterType = c.filterType;
    WritePSOperator_After_BeginPageSetup(c.options.n(), c.options.opts());
    std::string text = out.take();
    EXPECT_EQ(text, c.out) << c.filterType;
    if (!text.empty()) expectRenders(text);
  }
  // Later tests in this process must find the type undetected again.
  gFilterType = 0;
}

TEST(FeatureSnippets, PclOrientationFollowsTheRequestAndTurnsForTwoAndSixUp) {
  // Requests 4 and 5 give 1, anything else 0; "45" shows that the whole value is compared. A
  // layout of 1 by 2 or 2 by 3 then inverts the flag: request 4 goes from 1 to 0, and no request
  // goes from 0 to 1. With 2 by 2 it stays.
  struct {
    Options options;
    int flag;
  } cases[] = {
      {{{"orientation-requested", "4"}}, 1},
      {{{"orientation-requested", "5"}}, 1},
      {{{"orientation-requested", "3"}}, 0},
      {{{"orientation-requested", "45"}}, 0},
      {{}, 0},
      {{{"orientation-requested", "4"}, {kRows, "1"}, {kTwoUp, "2"}}, 0},
      {{{"orientation-requested", "4"}, {kRows, "2"}, {kTwoUp, "3"}}, 0},
      {{{"orientation-requested", "4"}, {kRows, "2"}, {kTwoUp, "2"}}, 1},
      {{{kRows, "1"}, {kTwoUp, "2"}}, 1},
  };
  for (auto& c : cases) {
    CapturedOutput out;
    WritePS_PclOrientation(c.options.n(), c.options.opts());
    std::string text = out.take();
    // The expected line comes from a support helper; the literal search below checks the request
    // without relying on that helper.
    EXPECT_EQ(text, psjobtest::pclOrientationLine(c.flag));
    // The request itself, as the printer's procedure set takes it.
    EXPECT_NE(text.find("<</PclOrientation " + std::to_string(c.flag) +
                        ">> /VDOptions /ProcSet findresource /setVDoptions get exec"),
              std::string::npos);
    expectRenders(text);
  }
}

TEST(FeatureSnippets, FeatureBlockBelongsToTheItemWhoseKeywordIsFollowedByABlank) {
  stPsPjlTables tables;
  // "Dup" stands first and is a prefix of "Duplex", so a plain prefix comparison would pick the
  // wrong keyword for the first line. In the same way "*DuplexMode" must not match "Duplex".
  tables.psItems = {psItem("Short", "Dup", "x"), psItem("VDDuplex", "Duplex", "y"),
                    psItem("Second", "Duplex", "z")};
  struct {
    std::string line;
    bool accepted;
    const char* keyword;
  } cases[] = {
      {"%%BeginFeature: *Duplex DuplexNoTumble\n", true, "Duplex"},
      {"%%BeginFeature: *Dup x\n", true, "Dup"},
      {"%%BeginFeature: *DuplexMode On\n", false, ""},
      {"%%BeginFeature: *PageSize A4\n", false, ""},
  };
  for (auto& c : cases) {
    // Cleared for each case, so that a rejected line shows an empty keyword and not the one found
    // before.
    char keyword[kFeatureKeywordSize] = {};
    std::string text = c.line;
    stLine line = lineOf(text);
    EXPECT_EQ(bJudgementPsDscEntries(line, keyword, &tables), c.accepted) << c.line;
    EXPECT_STREQ(keyword, c.keyword);
  }
}

TEST(FeatureSnippets, ItemsOfOneKeywordWriteInTableOrderUntilOneLacksItsOption) {
  stPsPjlTables tables;
  // The doubled backslash puts the two characters \n into the template; the writer turns them into
  // a line end, as the expected texts show. "Other" has a different keyword, so its text must not
  // appear even when its option is set.
  tables.psItems = {psItem("Other", "PageSize", "OTHER\\n"), psItem("A", "Duplex", "A\\n"),
                    psItem("B", "Duplex", "B\\n")};
  // Index 2 is item B. It now takes one argument from the option "BValue", so "B %1" becomes "B
  // v".
  tables.psItems[2].syntax[0].arguments = {"BValue"};
  tables.psItems[2].syntax[0].count = 1;
  tables.psItems[2].syntax[0].templateText = "B %1\\n";
  // An item whose own option is absent ends the walk with the result so far: 0 after A was
  // written, -1 when A itself is absent, even though B could be written. An item that is chosen
  // but lacks its argument gives -1, although A's text is already out.
  struct {
    Options options;
    int result;
    const char* out;
  } cases[] = {
      {{{"A", "1"}, {"B", "1"}, {"BValue", "v"}, {"Other", "1"}}, 0, "A\nB v\n"},
      {{{"A", "1"}, {"B", "1"}}, -1, "A\n"},  // the second's text is dropped
      {{{"B", "1"}, {"BValue", "v"}}, -1, ""},
      {{{"A", "1"}}, 0, "A\n"},
  };
  for (auto& c : cases) {
    CapturedOutput out;
    EXPECT_EQ(iWritePS_DscEntry(c.options.n(), c.options.opts(), out.stream(), "Duplex", &tables),
              c.result);
    EXPECT_EQ(out.take(), c.out);
  }
  CapturedOutput out;
  Options none{};
  // "Dup" is only the start of the items' keyword, so no item matches and the caller keeps the
  // block.
  EXPECT_EQ(iWritePS_DscEntry(none.n(), none.opts(), out.stream(), "Dup", &tables), -1);
}

TEST(FeatureSnippets, MediaPositionByTrayAndSheetKind) {
  // Expected whenever no known tray is chosen: it ends manual feed and names no position, so a
  // tray set for an earlier sheet does not carry over.
  const std::string neutral =
      "<</ManualFeed false /TraySwitch true /MediaPosition null>>setpagedevice\n";
  // The outer test skips the whole request on a device without that input position. Inside, "2
  // copy" keeps the dictionary and key for "get"; if the key is missing, "pop pop" removes them.
  // Either way the dictionary being built holds complete key and value pairs.
  auto tray = [](const char* position) {
    std::string p = position;
    return "currentpagedevice /InputAttributes get " + p +
           " known {\n<</ManualFeed false\n\tcurrentpagedevice /orgTraySwitch 2 copy known {\n"
           "\t\tget /TraySwitch exch\n\t}{\n\t\tpop pop\n\t}ifelse\n\t/MediaPosition " +
           p + ">>setpagedevice\n}if\n";
  };
  // Tray names match in upper or lower case. A cover's tray counts only while its page option is
  // true, and a cover does not fall back to the body's "VDInputSlot". Kind 3 is none of the named
  // kinds and is handled like a body sheet.
  struct {
    int kind;
    Options options;
    std::string out;
  } cases[] = {
      {kSheetBody, {{"VDInputSlot", "Tray1"}}, tray("3")},
      {kSheetBody, {{"VDInputSlot", "Tray2"}}, tray("0")},
      {kSheetBody, {{"VDInputSlot", "Tray3"}}, tray("1")},
      {kSheetBody, {{"VDInputSlot", "Tray4"}}, tray("2")},
      {kSheetBody, {{"VDInputSlot", "tray5"}}, tray("38")},
      {kSheetBody, {{"VDInputSlot", "Tray6"}}, neutral},
      {kSheetBody,
       {{"VDInputSlot", "MANUAL"}},
       "<</ManualFeed true /MediaPosition 3>>setpagedevice\n"},
      {kSheetBody, {}, neutral},
      {kSheetFrontCover, {{"FrontCoverPage", "True"}, {"FrontCoverTray", "Tray2"}}, tray("0")},
      {kSheetFrontCover, {{"FrontCoverPage", "False"}, {"FrontCoverTray", "Tray2"}}, neutral},
      {kSheetFrontCover, {{"FrontCoverTray", "Tray2"}, {"VDInputSlot", "Tray1"}}, neutral},
      {kSheetBackCover, {{"BackCoverPage", "TRUE"}, {"BackCoverTray", "Tray4"}}, tray("2")},
      {kSheetBackCover, {{"BackCoverPage", "true"}}, neutral},
      {kSheetInterleave,
       {{"OHPInterleave", "True"}, {"OHPOpTray", "Manual"}},
       "<</ManualFeed true /MediaPosition 3>>setpagedevice\n"},
      {3, {{"VDInputSlot", "Tray3"}}, tray("1")},
  };
  for (auto& c : cases) {
    CapturedOutput out;
    WritePS_MediaPosition_BottomHalf(c.options.n(), c.options.opts(), c.kind);
    std::string text = out.take();
    EXPECT_EQ(text, c.out) << c.kind;
    expectRenders(text);
  }
}

TEST(FeatureSnippets, MediaTypeFromTheTrayGroupOfThePpd) {
  Ppd ppd("M7.ppd");
  // Choices match by exact case, so "thick" writes nothing, as does a choice the PPD lacks. Covers
  // ignore the job's "MediaType". Kind 3 gets plain paper here, although the tray snippet treats
  // it as a body sheet.
  struct {
    int kind;
    Options options;
    std::string out;
  } cases[] = {
      {kSheetBody, {{"MediaType", "Thick"}}, "<</MediaType (Thick)>>setpagedevice\n"},
      // The code is data: its percent sign reaches the printer unchanged.
      {kSheetBody, {{"MediaType", "Recycled"}}, "<</MediaType (Recycled 100%)>>setpagedevice\n"},
      {kSheetBody, {{"MediaType", "thick"}}, ""},
      {kSheetBody, {{"MediaType", "Glossy"}}, ""},
      {kSheetBody, {}, ""},
      {kSheetFrontCover, {{"MediaType", "Thick"}}, "<</MediaType (plain)>>setpagedevice\n"},
      {kSheetBackCover, {}, "<</MediaType (plain)>>setpagedevice\n"},
      {3, {}, "<</MediaType (plain)>>setpagedevice\n"},
      {kSheetInterleave, {}, "<</MediaType (plain)>>setpagedevice\n"},
  };
  for (auto& c : cases) {
    CapturedOutput out;
    WritePS_MediaType_InsertPage_BottomHalf(c.options.n(), c.options.opts(), c.kind);
    std::string text = out.take();
    EXPECT_EQ(text, c.out) << c.kind;
    if (!text.empty()) expectRenders(text);
  }
}

TEST(FeatureSnippets, MediaTypeNeedsAGroupNamedStarTray) {
  Ppd ppd("M7-variant.ppd");  // its group is "Tray"
  CapturedOutput out;
  // Without the group there is no fallback text: the printer's media type stays as it was.
  WritePS_MediaType_BottomHalf("Plain");
  EXPECT_EQ(out.take(), "");
}

TEST(FeatureSnippets, DuplexAndTumbleOfCoversAndBody) {
  auto pair = [](const char* duplex, const char* tumble) {
    return std::string("<</Duplex ") + duplex + ">>setpagedevice\n<</Tumble " + tumble +
           ">>setpagedevice\n";
  };
  // Tumble is true only for "Double" with "Short" binding; with both options missing the job
  // counts as single-sided.
  struct {
    Options options;
    std::string out;
  } restore[] = {
      {{{"VDDuplex", "Double"}, {"Binding", "Short"}}, pair("true", "true")},
      {{{"VDDuplex", "Double"}, {"Binding", "Long"}}, pair("true", "false")},
      {{{"VDDuplex", "Single"}, {"Binding", "Long"}}, pair("false", "false")},
      {{}, pair("false", "false")},
  };
  for (auto& c : restore) {
    CapturedOutput out;
    WritePS_RestoreDuplex_BottomHalf(c.options.n(), c.options.opts());
    std::string text = out.take();
    EXPECT_EQ(text, c.out);
    expectRenders(text);
  }
  // Mode 2 prints the cover on one side, mode 3 on both, with tumble for orientation 2 or 4. Other
  // modes must leave the duplex setting alone.
  struct {
    int mode;
    Options options;
    std::string out;
  } cover[] = {
      {2, {}, pair("false", "false")},
      {3, {{kOrientation, "2"}}, pair("true", "true")},
      {3, {{kOrientation, "4"}}, pair("true", "true")},
      {3, {}, pair("true", "false")},
      {1, {}, ""},
      {0, {}, ""},
  };
  for (auto& c : cover) {
    CapturedOutput out;
    WritePS_ModifyToCoverPageDuplex_BottomHalf(c.options.n(), c.options.opts(), c.mode);
    // The pairs expected here have the same texts as those already rendered in the first loop, so
    // comparing them is enough.
    EXPECT_EQ(out.take(), c.out) << c.mode;
  }
}

TEST(FeatureSnippets, PaperSizeAndMarginsFromTheMarkedSizeOrTheCustomMedia) {
  // Fractions of a point are dropped: 595.5 by 842.2 gives 595 and 842.
  struct {
    const char* ppd;
    Options options;
    int width, height, left, bottom;
  } cases[] = {
      {"M7.ppd", {}, 595, 842, 12, 12},
      {"M7.ppd", {{"PageSize", "Letter"}}, 612, 792, 12, 12},
      // A custom size takes the PPD's custom-size margins.
      {"M7.ppd", {{"media", "Custom.595.5x842.2"}}, 595, 842, 18, 14},
      // No marked size: the size stays as the caller set it.
      {"M7-variant.ppd", {}, 0, 0, 12, 12},
  };
  for (auto& c : cases) {
    // libcups 2.4.2 leaks the PPD cache it builds when it marks an IPP
    // "media" option; a custom size needs no marking.
    bool custom = cupsGetOption("media", c.options.n(), c.options.opts()) != nullptr;
    // The custom size still reaches both functions below through the options they are passed.
    Ppd ppd(c.ppd, custom ? nullptr : &c.options);
    // The start values tell "left alone" from "written": without a marked size the zeros must
    // survive, while both margins must change from -1 to 12.
    int size[2] = {0, 0};
    int margin[2] = {-1, -1};
    vGetPaperSize(c.options.n(), c.options.opts(), size);
    vGetPaperMargin(c.options.n(), c.options.opts(), margin);
    EXPECT_EQ(size[0], c.width) << c.ppd;
    EXPECT_EQ(size[1], c.height) << c.ppd;
    EXPECT_EQ(margin[0], c.left) << c.ppd;
    EXPECT_EQ(margin[1], c.bottom) << c.ppd;
  }
}

}  // namespace
