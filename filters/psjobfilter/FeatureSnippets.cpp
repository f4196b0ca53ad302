// The PostScript texts that set the printer's features.
#include "psjobfilter/FeatureSnippets.h"

#include <cups/ppd.h>
#include <strings.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/JobOptions.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/PjlHeader.h"
#include "psjobfilter/WrappedWrite.h"

namespace {

// Turns job options and PPD data into setpagedevice fragments, and reads paper size and margins
// from the same sources. Tray, media and duplex texts go straight to gpStdout and are dropped when
// it is null, whereas the rotation and orientation texts go through vWrappedFprintf with the job's
// spool setting. The DSC functions work as a pair: bJudgementPsDscEntries finds which table
// keyword a line holds, and iWritePS_DscEntry writes the items of that keyword. Many functions
// depend on gPpdFileT and fall back or write nothing without it.
const char kNeutralTray[] =
    "<</ManualFeed false /TraySwitch true /MediaPosition null>>setpagedevice\n";
const char kManualTray[] = "<</ManualFeed true /MediaPosition 3>>setpagedevice\n";
// The position is selected only when the device knows it; the tray switch
// keeps what the device saved as "orgTraySwitch".
const char kTrayTemplate[] =
    "currentpagedevice /InputAttributes get %s known {\n<</ManualFeed false\n"
    "\tcurrentpagedevice /orgTraySwitch 2 copy known {\n\t\tget /TraySwitch exch\n"
    "\t}{\n\t\tpop pop\n\t}ifelse\n\t/MediaPosition %s>>setpagedevice\n}if\n";
// Media-type codes longer than this are not written.
constexpr size_t kMediaTypeCodeMax = 4094;

void writeOut(const char* text) {
  if (gpStdout) gpStdout->puts(text);
}

// Compares just the first four characters, in three spellings; null counts as false.
bool isTrue(const char* value) {
  return value && (std::strncmp(value, "true", 4) == 0 || std::strncmp(value, "True", 4) == 0 ||
                   std::strncmp(value, "TRUE", 4) == 0);
}

// Fills both places in the template: position "38" gives "get 38 known" and "/MediaPosition 38".
// The search resumes after the inserted text, so it cannot match inside it.
std::string trayText(const char* position) {
  std::string text = kTrayTemplate;
  for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at)) {
    text.replace(at, 2, position);
    at += std::strlen(position);
  }
  return text;
}

// The tray option of a sheet kind, or null when its switch is off.
const char* trayOption(int numOptions, cups_option_t* options, int sheetKind) {
  // Stays null for kinds without a switch, such as the body, whose tray option is then read
  // unconditionally.
  const char* switchName = nullptr;
  const char* trayName = "VDInputSlot";
  if (sheetKind == kSheetFrontCover) {
    switchName = "FrontCoverPage";
    trayName = "FrontCoverTray";
  } else if (sheetKind == kSheetBackCover) {
    switchName = "BackCoverPage";
    trayName = "BackCoverTray";
  } else if (sheetKind == kSheetInterleave) {
    switchName = "OHPInterleave";
    trayName = "OHPOpTray";
  }
  if (switchName && !isTrue(cupsGetOption(switchName, numOptions, options))) return nullptr;
  return cupsGetOption(trayName, numOptions, options);
}

void writeDuplex(bool duplex, bool tumble) {
  char line[4096];
  std::snprintf(line, sizeof line, "<</Duplex %s>>setpagedevice\n", duplex ? "true" : "false");
  writeOut(line);
  std::snprintf(line, sizeof line, "<</Tumble %s>>setpagedevice\n", tumble ? "true" : "false");
  writeOut(line);
}

// PPD numbers are floats of any size: truncated and kept in the int range.
int truncated(float value) {
  if (std::isnan(value)) return 0;
  // INT_MAX rounds up to 2147483648 as a float, so the test must be >=. Converting a float outside
  // the int range is undefined, hence the limits come before the cast.
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Null without a PPD or when no size is marked; callers must handle both.
const ppd_size_t* markedSize() {
  if (!gPpdFileT) return nullptr;
  for (int i = 0; i < gPpdFileT->num_sizes; ++i) {
    if (gPpdFileT->sizes[i].marked) return &gPpdFileT->sizes[i];
  }
  return nullptr;
}

}  // namespace

// Writes a half turn about the page: the origin moves to the opposite corner, then the axes rotate
// by 180 degrees. A spooled job gets it for every creator; an unspooled one only for type 1, or
// for type 5 with one page per sheet.
void WritePSOperator_After_BeginPageSetup(int numOptions, cups_option_t* options) {
  if (!bGetRotate180(numOptions, options)) return;
  bool spooling = bSpoolSetting(numOptions, options);
  // Unspooled pages of the other creators are rotated by their N-up
  // placement instead.
  if (!spooling && gFilterType != 1 &&
      !(gFilterType == 5 && iGetNupFaces(numOptions, options) == 1)) {
    return;
  }
  int orient = iGetOrient(numOptions, options);
  char text[2048];
  // PageSize leaves width and height on the stack. For a 595 by 842 page the portrait text
  // translates by 595 842, while exch makes the landscape text translate by 842 595.
  if (orient == 2 || orient == 4) {
    std::snprintf(text, sizeof text,
                  "currentpagedevice /PageSize get aload pop exch translate %d rotate\n", 180);
  } else {
    std::snprintf(text, sizeof text,
                  "currentpagedevice /PageSize get aload pop translate %d rotate\n", 180);
  }
  vWrappedFprintf(gpStdout, text, spooling);
}

void WritePS_PclOrientation(int numOptions, cups_option_t* options) {
  const char* requested = cupsGetOption("orientation-requested", numOptions, options);
  int flag = requested && (std::strcmp(requested, "4") == 0 || std::strcmp(requested, "5") == 0);
  int faces = iGetNupFaces(numOptions, options);
  // With 2 or 6 pages per sheet the flag is inverted: "4" gives 1 for one page per sheet but 0 for
  // 2-up, and a job without the option gives 1 for 2-up.
  if (faces == 2 || faces == 6) flag = !flag;
  // The procedure set lives in the printer; elsewhere (another printer, a
  // viewer) the request is skipped instead of ending the job in an error.
  char text[256];
  // When the resource exists, resourcestatus leaves two values below its true; the two pops remove
  // them.
  std::snprintf(text, sizeof text,
                "/VDOptions /ProcSet resourcestatus {pop pop <</PclOrientation %d>> /VDOptions "
                "/ProcSet findresource /setVDoptions get exec} if\n",
                flag);
  vWrappedFprintf(gpStdout, text, bSpoolSetting(numOptions, options));
}

void WritePSOperator_Before_Trailer(int /*numOptions*/, cups_option_t* /*options*/,
                                    PsWriter* /*stream*/) {}

// On a match featureKeyword gets the keyword without asterisk and blank, cut to
// kFeatureKeywordSize - 1 characters and terminated, so the buffer must hold kFeatureKeywordSize
// bytes. The first matching item in table order wins; without a match the buffer is untouched.
bool bJudgementPsDscEntries(const stLine& line, char* featureKeyword, stPsPjlTables* tables) {
  if (!tables || !featureKeyword) return false;
  for (const stPjlItem& item : tables->psItems) {
    // The PPD main keyword, its asterisk, and the blank that must follow it.
    std::string form = "*" + item.dscKeyword + " ";
    if (!bContainsBytes(line.text, line.length, form.data(), form.size())) continue;
    size_t length = std::min(item.dscKeyword.size(), kFeatureKeywordSize - 1);
    std::memcpy(featureKeyword, item.dscKeyword.data(), length);
    featureKeyword[length] = '\0';
    return true;
  }
  return false;
}

// Returns the result of the last item written, or -1 when none was. If the second of two items
// lacks its option, the first has already been written and its result is returned.
int iWritePS_DscEntry(int numOptions, cups_option_t* options, PsWriter* stream,
                      const char* featureKeyword, stPsPjlTables* tables) {
  int result = -1;
  if (!tables || !featureKeyword) return result;
  for (const stPjlItem& item : tables->psItems) {
    if (item.dscKeyword != featureKeyword) continue;
    // Items of one keyword write in table order; the first whose option
    // the job lacks ends the walk.
    const char* value = cupsGetOption(item.name.c_str(), numOptions, options);
    if (!value) return result;
    result = iCreatePjlDetail(tables, static_cast<int>(item.syntax.size()), value,
                              item.syntax.data(), numOptions, options, stream);
  }
  return result;
}

// The tray name is matched without regard to case. A missing option, a sheet kind whose switch is
// off and an unknown name all end in the neutral text, so some tray setting is always chosen.
void WritePS_MediaPosition_BottomHalf(int numOptions, cups_option_t* options, int sheetKind) {
  const char* tray = trayOption(numOptions, options, sheetKind);
  static const struct {
    const char* value;
    const char* position;
  } kTrays[] = {{"Tray1", "3"}, {"Tray2", "0"}, {"Tray3", "1"}, {"Tray4", "2"}, {"Tray5", "38"}};
  if (tray) {
    for (const auto& t : kTrays) {
      if (strcasecmp(tray, t.value) == 0) {
        writeOut(trayText(t.position).c_str());
        return;
      }
    }
    if (strcasecmp(tray, "Manual") == 0) {
      writeOut(kManualTray);
      return;
    }
  }
  writeOut(kNeutralTray);
}

// Kinds 1 to 4 get plain media whatever the job asks for; other kinds use the job's MediaType, and
// nothing is written when that option is absent.
void WritePS_MediaType_InsertPage_BottomHalf(int numOptions, cups_option_t* options,
                                             int sheetKind) {
  if (sheetKind >= 1 && sheetKind <= 4) {
    writeOut("<</MediaType (plain)>>setpagedevice\n");
    return;
  }
  if (const char* mediaType = cupsGetOption("MediaType", numOptions, options)) {
    WritePS_MediaType_BottomHalf(mediaType);
  }
}

void WritePS_MediaType_BottomHalf(const char* mediaType) {
  if (!gPpdFileT || !mediaType) return;
  for (int g = 0; g < gPpdFileT->num_groups; ++g) {
    const ppd_group_t& group = gPpdFileT->groups[g];
    if (std::strcmp(group.name, "*Tray") != 0) continue;
    for (int o = 0; o < group.num_options; ++o) {
      const ppd_option_t& option = group.options[o];
      if (std::strcmp(option.keyword, "MediaType") != 0) continue;
      for (int c = 0; c < option.num_choices; ++c) {
        const ppd_choice_t& choice = option.choices[c];
        if (std::strcmp(choice.choice, mediaType) != 0) continue;
        // The code is the PPD's data, written as it stands.
        if (choice.code && std::strlen(choice.code) <= kMediaTypeCodeMax) {
          writeOut(choice.code);
          writeOut("\n");
        }
        // Leaves only the choice loop; a further MediaType option in the group would still be
        // searched.
        break;
      }
    }
  }
}

// Mode 2 gives Duplex true with Tumble false, mode 3 sets both, and any other value clears both.
void WritePS_RestoreDuplex_BottomHalf(int numOptions, cups_option_t* options) {
  int duplex = iGetDuplex(numOptions, options);
  writeDuplex(duplex == 2 || duplex == 3, duplex == 3);
}

// Cover mode 2 prints one-sided. Mode 3 prints two-sided, with tumble for orientations 2 and 4.
// Other modes write nothing and so keep the current setting.
void WritePS_ModifyToCoverPageDuplex_BottomHalf(int numOptions, cups_option_t* options,
                                                int coverMode) {
  if (coverMode == 2) {
    writeDuplex(false, false);
  } else if (coverMode == 3) {
    int orient = iGetOrient(numOptions, options);
    writeDuplex(true, orient == 2 || orient == 4);
  }
}

// Size is width, then height. A custom size takes precedence over the marked PPD size. With
// neither, size is not written, so the caller must set it beforehand.
void vGetPaperSize(int numOptions, cups_option_t* options, int size[2]) {
  if (bGetCustomPaperSize(numOptions, options)) {
    // Width is in the low 32 bits and height in the high 32: 595 by 842 is packed as 842 * 2^32 +
    // 595.
    int64_t packed = sGetCustomPaperSize(numOptions, options);
    size[0] = static_cast<int>(static_cast<int32_t>(packed & 0xFFFFFFFF));
    size[1] = static_cast<int>(static_cast<int32_t>((packed >> 32) & 0xFFFFFFFF));
    return;
  }
  if (const ppd_size_t* marked = markedSize()) {
    size[0] = truncated(marked->width);
    size[1] = truncated(marked->length);
  }
}

// Margin is left, then bottom. Unlike vGetPaperSize this always sets both values: a custom size
// without a PPD finds no marked size either and ends with 12.
void vGetPaperMargin(int numOptions, cups_option_t* options, int margin[2]) {
  if (bGetCustomPaperSize(numOptions, options) && gPpdFileT) {
    margin[0] = truncated(gPpdFileT->custom_margins[0]);
    margin[1] = truncated(gPpdFileT->custom_margins[1]);
    return;
  }
  const ppd_size_t* marked = markedSize();
  margin[0] = marked ? truncated(marked->left) : 12;
  margin[1] = marked ? truncated(marked->bottom) : 12;
}
