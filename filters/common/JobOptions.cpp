// The layout and finishing settings of a colour-series job.
#include "common/JobOptions.h"

#include <strings.h>

#include <cstring>

#include "common/Str2num.h"
#include "common/SystemVersion.h"

namespace {

const char kRows[] = "com.apple.print.PrintSettings.PMLayoutRows..n.";
const char kColumns[] = "com.apple.print.PrintSettings.PMLayoutColumns..n.";
constexpr int kMaxLayoutCount = 4;

// A null value is simply no match, so the result of cupsGetOption can be passed in unchecked. Only
// the literal's length is compared, so longer values match too.
bool beginsWith(const char* value, const char* literal) {
  return value && std::strncmp(value, literal, std::strlen(literal)) == 0;
}

bool isTrue(const char* value) {
  return beginsWith(value, "true") || beginsWith(value, "True") || beginsWith(value, "TRUE");
}

bool optionTrue(const char* name, int numOptions, cups_option_t* options) {
  return isTrue(cupsGetOption(name, numOptions, options));
}

// Codes of a switch option and its choice option, shared by the covers and
// the interleave sheets.
int sheetMode(const char* switchName, const char* choiceName, bool allowDouble, int numOptions,
              cups_option_t* options) {
  // The switch rules: a choice left in the options has no effect while its switch is absent or not
  // true.
  if (!optionTrue(switchName, numOptions, options)) return 0;
  const char* choice = cupsGetOption(choiceName, numOptions, options);
  if (!choice || beginsWith(choice, "Off")) return 0;
  if (beginsWith(choice, "BlankPrinter")) return 1;
  if (beginsWith(choice, "PrintedSingle")) return 2;
  // Transparency interleave passes false for allowDouble, so "PrintedDouble" gives 0 there but 3
  // for a cover.
  if (allowDouble && beginsWith(choice, "PrintedDouble")) return 3;
  return 0;
}

int numberOr(const char* name, int fallback, int numOptions, cups_option_t* options) {
  const char* value = cupsGetOption(name, numOptions, options);
  // The fallback serves an absent option only; text that is present goes through str2num whatever
  // it holds.
  return value ? str2num(value) : fallback;
}

// Rows or columns of an N-up sheet, kept to the layouts there are.
int layoutCount(int value) {
  return value < 1 ? 1 : value > kMaxLayoutCount ? kMaxLayoutCount : value;
}

}  // namespace

bool bGetRotate180(int numOptions, cups_option_t* options) {
  return optionTrue("Rotate180", numOptions, options);
}

bool bGetWakeOnLan(int numOptions, cups_option_t* options) {
  return optionTrue("WoLEnable", numOptions, options);
}

bool bGetBorderLine(int numOptions, cups_option_t* options) {
  return optionTrue("VDBorderLine", numOptions, options);
}

bool bGetVDCollate(int numOptions, cups_option_t* options) {
  return optionTrue("VDCollate", numOptions, options);
}

bool bGetLayoutNup(int numOptions, cups_option_t* options) {
  return optionTrue("com.apple.print.PrintSettings.PMLayoutNUp..b.", numOptions, options);
}

int iGetTransparencyInterleave(int numOptions, cups_option_t* options) {
  return sheetMode("OHPInterleave", "OHPInterOption", false, numOptions, options);
}

int iGetFrontCoverPage(int numOptions, cups_option_t* options) {
  return sheetMode("FrontCoverPage", "FrontCoverOption", true, numOptions, options);
}

int iGetBackCoverPage(int numOptions, cups_option_t* options) {
  return sheetMode("BackCoverPage", "BackCoverOption", true, numOptions, options);
}

int iGetDuplex(int numOptions, cups_option_t* options) {
  const char* duplex = cupsGetOption("VDDuplex", numOptions, options);
  const char* binding = cupsGetOption("Binding", numOptions, options);
  // Both options are needed: VDDuplex without Binding counts as one-sided. Any VDDuplex value that
  // does not begin with "Single", booklet values included, is two-sided once Binding is there.
  if (!duplex || !binding || beginsWith(duplex, "Single")) return 1;
  return beginsWith(binding, "Long") ? 2 : 3;
}

// Reads the same VDDuplex option as iGetDuplex, so one value can give both a booklet code and a
// duplex code.
int iGetBooklet(int numOptions, cups_option_t* options) {
  const char* value = cupsGetOption("VDDuplex", numOptions, options);
  if (beginsWith(value, "BookletL")) return 2;
  if (beginsWith(value, "BookletR")) return 1;
  if (beginsWith(value, "BookletU")) return 4;
  if (beginsWith(value, "BookletD")) return 3;
  return 0;
}

int iGetPoster(int numOptions, cups_option_t* options) {
  const char* value = cupsGetOption("Combination", numOptions, options);
  if (beginsWith(value, "2x2")) return 2;
  if (beginsWith(value, "3x3")) return 3;
  if (beginsWith(value, "4x4")) return 4;
  if (beginsWith(value, "1x2")) return 1;
  return 0;
}

// One of these features is enough. N-up, border and duplex settings do not count here.
bool bSpoolSetting(int numOptions, cups_option_t* options) {
  return iGetBooklet(numOptions, options) != 0 || iGetPoster(numOptions, options) != 0 ||
         iGetFrontCoverPage(numOptions, options) != 0 ||
         iGetBackCoverPage(numOptions, options) != 0 ||
         iGetTransparencyInterleave(numOptions, options) != 0;
}

int iGetNupFaces(int numOptions, cups_option_t* options) {
  const char* rows = cupsGetOption(kRows, numOptions, options);
  const char* columns = cupsGetOption(kColumns, numOptions, options);
  if (!rows || !columns) return 1;
  // The sheet layouts go up to 4 by 4; the post-passes build a cell a face
  // and loop over them, so the options never drive more.
  return layoutCount(str2num(rows)) * layoutCount(str2num(columns));
}

int iGetNupOrder(int numOptions, cups_option_t* options) {
  int order =
      numberOr("com.apple.print.PrintSettings.PMLayoutDirection..n.", 1, numOptions, options);
  // Values outside the four accepted directions, such as 2 or 4, fall back to 1 just like an
  // absent option.
  return (order == 1 || order == 3 || order == 5 || order == 6) ? order : 1;
}

int iGetPMBorderLine(int numOptions, cups_option_t* options) {
  // The switch is tested first, so a border type without it has no effect. A type outside 0 to 4
  // also gives 0.
  if (!optionTrue("com.apple.print.PrintSettings.PMBorder..b.", numOptions, options)) return 0;
  int type = numberOr("com.apple.print.PrintSettings.PMBorderType..n.", 0, numOptions, options);
  return (type >= 0 && type <= 4) ? type : 0;
}

int iGetFirstPage(int numOptions, cups_option_t* options) {
  return numberOr("com.apple.print.PrintSettings.PMFirstPage..n.", 1, numOptions, options);
}

int iGetLastPage(int numOptions, cups_option_t* options) {
  // Without the option the last page is the largest int, so a range test against it excludes no
  // page.
  return numberOr("com.apple.print.PrintSettings.PMLastPage..n.", 2147483647, numOptions, options);
}

int iGetCopies(int numOptions, cups_option_t* options) {
  // An absent option gives 0, not 1, so a caller can tell it from a single copy.
  return numberOr("com.apple.print.PrintSettings.PMCopies..n.", 0, numOptions, options);
}

int iGetBeginPages(int numOptions, cups_option_t* options) {
  return numberOr("com.apple.print.PrintSettings.PMTotalBeginPages..n.", 0, numOptions, options);
}

bool bGetCustomPaperSize(int numOptions, cups_option_t* options) {
  const char* media = cupsGetOption("media", numOptions, options);
  return media && std::strstr(media, "Custom.") != nullptr;
}

// Packs both sizes into one number: "Custom.612x792" gives 792 in the upper half and 612 in the
// lower. Without an "x" the height is 0. The casts to uint32_t keep a sign bit in the width from
// spreading into the height.
int64_t sGetCustomPaperSize(int numOptions, cups_option_t* options) {
  const char* media = cupsGetOption("media", numOptions, options);
  const char* custom = media ? std::strstr(media, "Custom.") : nullptr;
  if (!custom) return 0;
  // str2num stops at the first ".", "x" or other non-digit by itself.
  uint32_t width = static_cast<uint32_t>(str2num(custom + std::strlen("Custom.")));
  const char* x = std::strchr(media, 'x');
  uint32_t height = x ? static_cast<uint32_t>(str2num(x + 1)) : 0;
  return static_cast<int64_t>((static_cast<uint64_t>(height) << 32) | width);
}

int iGetOrient(int numOptions, cups_option_t* options) {
  // The system version picks the option that holds the orientation, and it also decides whether
  // N-up overrides the result at the end.
  bool below = bSystemVersionBelow("10.5.0");
  const char* value = cupsGetOption(
      below ? "VDDocumentOrientation"
            : "com.apple.print.subTicket.page_format_ticket..d.com.apple.print.PageFormat."
              "PMOrientation..n.",
      numOptions, options);
  int orient = 1;
  if (value) {
    // Only the first character is compared. Any value other than 4 or 2 leaves the orientation at
    // 1, and the IPP option is then not consulted.
    if (strncasecmp(value, "4", 1) == 0)
      orient = 4;
    else if (strncasecmp(value, "2", 1) == 0)
      orient = 2;
  } else {
    // IPP orientation-requested: 4 landscape, 5 reverse landscape,
    // 6 reverse portrait.
    const char* ipp = cupsGetOption("orientation-requested", numOptions, options);
    if (beginsWith(ipp, "6"))
      orient = 3;
    else if (beginsWith(ipp, "5"))
      orient = 4;
    else if (beginsWith(ipp, "4"))
      orient = 2;
  }
  // From 10.5.0 on, a sheet with two or more faces is always reported as 1, whatever the options
  // above said.
  if (!below && iGetNupFaces(numOptions, options) >= 2) orient = 1;
  return orient;
}

int iCoverPages(int coverMode) {
  return coverMode == 2 ? 1 : coverMode == 3 ? 2 : 0;
}

// Takes the page count from the print settings. An absent count reads as 0, which leaves no inner
// pages and so gives false.
bool bNeedToAddEmptyPageWithBackCoverPage(int numOptions, cups_option_t* options) {
  return bNeedToAddEmptyPageWithBackCoverPage(numOptions, options,
                                              iGetBeginPages(numOptions, options));
}

// Counts the sides left between the covers; an odd number means the last sheet has an unused back.
// Five pages with two single-sided printed covers leave 3, so one face per side gives 3 sides and
// true. Two faces per side give (3 + 1) / 2 = 2 sides and false.
bool bNeedToAddEmptyPageWithBackCoverPage(int numOptions, cups_option_t* options, int beginPages) {
  int duplex = iGetDuplex(numOptions, options);
  if (duplex != 2 && duplex != 3) return false;
  // Kept in long long because adding faces - 1 to a very large page count would overflow an int.
  long long rest = static_cast<long long>(beginPages) -
                   iCoverPages(iGetFrontCoverPage(numOptions, options)) -
                   iCoverPages(iGetBackCoverPage(numOptions, options));
  long long faces = iGetNupFaces(numOptions, options);
  long long sides = (rest + faces - 1) / faces;
  // A remainder of zero or less means the covers use up all the pages, so no blank side is asked
  // for.
  return rest > 0 && sides % 2 == 1;
}
