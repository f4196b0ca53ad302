// The PJL job header of the finishing filter.
#include "PjlCreation.h"

#include <unistd.h>

#include <climits>

#include "DebugLog.h"
#include "Text.h"

namespace psfinisher {
namespace {

// Builds the printer job header as a list of text lines from the print options. initFromArgsStore
// runs the add helpers in a fixed order, each appending zero or more complete lines, and puts the
// switch to PostScript last. Two parallel vectors hold the lines, one as sent and one with the
// hold key masked, so a change to one must be made to the other at the same index. insertNumCopies
// works on the finished list, because it searches for the PostScript line. Text from the options,
// the user name and the job name is cleaned before it goes between quotes.
const char kUEL[] = "\x1b%-12345X";
// insertNumCopies finds its place by comparing whole lines with this text, so the line appended
// last has to be exactly this constant.
const char kEnterPostScript[] = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
const size_t kReservedLines = 40;

// A value in double quotes; cleaned, so the job cannot add PJL commands.
std::string quoted(const std::string& value) {
  return "\"" + cleanPjlValue(value) + "\"";
}

// The fallback is used only when the option is absent; a value that is present but empty is
// returned as it is.
std::string valueOr(const argumentStore& store, const char* name, const std::string& fallback) {
  auto value = store.getValue(name);
  return value ? *value : fallback;
}

std::string localHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // The call gets one byte less than the zeroed array holds, so the name ends in a NUL even when
  // it is cut. On failure HOSTID becomes empty quotes.
  if (gethostname(name, sizeof name - 1) != 0) return std::string();
  return name;
}

struct SmallFontChoice {
  const char* value;
  const char* line;
};

// Two option spellings lead to each setting. The spelling must match exactly: "fonts" finds no
// entry and adds no line.
const SmallFontChoice kSmallFont[] = {
    {"Fonts", "@PJL SET QSMALLFONTENHANCER = ON\n"},
    {"QenPixelBoostFonts", "@PJL SET QSMALLFONTENHANCER = ON\n"},
    {"Horizontally", "@PJL SET QSMALLFONTENHANCER = FULLPAGE\n"},
    {"FontsAndImages", "@PJL SET QSMALLFONTENHANCER = FULLPAGE\n"},
    {"Vertically", "@PJL SET QSMALLFONTENHANCER = FULLPAGE2\n"},
    {"FontsAndImages2", "@PJL SET QSMALLFONTENHANCER = FULLPAGE2\n"},
};

struct HoldChoice {
  const char* printTo;
  const char* hold;
  const char* holdType;
};

const HoldChoice kHold[] = {
    {"JRConf", "@PJL SET HOLD = ON\n", "@PJL SET HOLDTYPE = PRIVATE\n"},
    {"JRRepeat", "@PJL SET HOLD = ON\n", "@PJL SET HOLDTYPE = PUBLIC\n"},
    {"JRReserve", "@PJL SET HOLD = STORE\n", "@PJL SET HOLDTYPE = PUBLIC\n"},
    {"JRVerify", "@PJL SET HOLD = PROOF\n", "@PJL SET HOLDTYPE = PUBLIC\n"},
};

}  // namespace

pjlCreation::pjlCreation() {
  pjlLines.reserve(kReservedLines);
  maskedLines.reserve(kReservedLines);
}

// Pushes to both vectors at once, so an index names the same line in each of them.
void pjlCreation::append(const std::string& line, const std::string& masked) {
  pjlLines.push_back(line);
  maskedLines.push_back(masked);
}

std::string pjlCreation::itemAtIndex(size_t index) const {
  return index < pjlLines.size() ? pjlLines[index] : std::string();
}

std::string pjlCreation::maskedItemAtIndex(size_t index) const {
  return index < maskedLines.size() ? maskedLines[index] : std::string();
}

// Needs a fresh object: it appends without clearing, so a second call would leave two headers in
// the list.
void pjlCreation::initFromArgsStore(const argumentStore& store, const std::string& userID,
                                    const std::string& jobName) {
  LogBraces();
  append(std::string(kUEL) + "@PJL JOB\n");
  append("@PJL COMMENT Quenby Macintosh driver\n");
  append("@PJL SET STRINGCODESET = UTF8\n");
  append("@PJL QJOBINFO USERID = " + quoted(userID) + " HOSTID = " + quoted(localHostName()) +
         "\n");
  addNameLines(store, userID, jobName);
  addBlankPageLine(store);
  addSmallFontLine(store);
  // Compares text, not numbers: "01" and "2" add no line here, and an absent option is unequal
  // too.
  if (store.getValue("com.apple.print.PrintSettings.PMCopies..n.") == std::string("1")) {
    append("@PJL SET COPIES = 1\n");
  }
  auto printTo = store.getValue("PrintTo");
  // JRPrinter adds nothing. Any other value gets the duplicate-jobs line, even one such as
  // JRSomewhere that has no entry in kHold.
  if (printTo && *printTo != "JRPrinter") {
    addHoldLines(store, *printTo);
    setDuplicateHeldJobs();
  }
  auto accounting = store.getValue("QNEnableJobAcc");
  if (accounting && equalsIgnoreCase(*accounting, "true") && store.isPresent("JAUSERID")) {
    addJobAcctgLines(store);
  }
  if (store.isPresent("QNGeneric")) addQenGenericDrvCommands(store, jobName);
  append(kEnterPostScript);
}

void pjlCreation::addNameLines(const argumentStore& store, const std::string& userID,
                               const std::string& jobName) {
  const std::string name =
      !jobName.empty() ? jobName : valueOr(store, "com.apple.print.JobInfo.PMJobName", "");
  append("@PJL SET JOBNAME = " + quoted(name) + "\n");
  auto loggedIn = store.getValue("JRLoggedInUsr");
  // A logged-in user is named by userID even when JRUSERNAME is given: JRLoggedInUsr=TRUE with
  // JRUSERNAME=bob for user alice writes alice.
  const std::string user = (loggedIn && equalsIgnoreCase(*loggedIn, "True"))
                               ? userID
                               : valueOr(store, "JRUSERNAME", userID);
  append("@PJL SET USERNAME = " + quoted(user) + "\n");
}

// Values other than true and false, such as PrinterS, add no line.
void pjlCreation::addBlankPageLine(const argumentStore& store) {
  auto blank = store.getValue("QenBlankPage");
  if (!blank) return;
  if (equalsIgnoreCase(*blank, "true")) append("@PJL SET QBLANKPAGES = PRINT\n");
  if (equalsIgnoreCase(*blank, "false")) append("@PJL SET QBLANKPAGES = DONOTPRINT\n");
}

void pjlCreation::addSmallFontLine(const argumentStore& store) {
  auto value = store.getValue("QenDoubleStomp");
  // QenPixelBoost is read only when QenDoubleStomp is absent. QenDoubleStomp=PrinterS therefore
  // adds no line, whatever QenPixelBoost says.
  if (!value) value = store.getValue("QenPixelBoost");
  if (!value) return;
  if (equalsIgnoreCase(*value, "false")) {
    append("@PJL SET QSMALLFONTENHANCER = OFF\n");
    return;
  }
  for (const auto& choice : kSmallFont) {
    if (*value == choice.value) {
      append(choice.line);
      return;
    }
  }
}

void pjlCreation::addHoldLines(const argumentStore& store, const std::string& printTo) {
  for (const auto& choice : kHold) {
    if (printTo != choice.printTo) continue;
    append(choice.hold);
    append(choice.holdType);
    if (printTo == "JRConf") {
      // The key is cleaned before it is masked, so both lines come from the same text and the
      // stars match the characters really sent. Without the option the key is empty quotes.
      const std::string key = cleanPjlValue(valueOr(store, "JRHOLDKEY", ""));
      append("@PJL SET HOLDKEY = \"" + key + "\"\n",
             "@PJL SET HOLDKEY = \"" + maskedText(key) + "\"\n");
    }
    return;
  }
}

void pjlCreation::insertNumCopies(int copies) {
  const std::string line = "@PJL SET COPIES = " + std::to_string(copies) + "\n";
  for (size_t i = 0; i < pjlLines.size(); ++i) {
    if (pjlLines[i] == kEnterPostScript) {
      const auto at = static_cast<std::ptrdiff_t>(i);
      pjlLines.insert(pjlLines.begin() + at, line);
      maskedLines.insert(maskedLines.begin() + at, line);
      // Leaving here is needed: the insert moved the PostScript line to i + 1, where the loop
      // would find it again and insert without end.
      return;
    }
  }
}

void pjlCreation::setDuplicateHeldJobs() {
  append("@PJL SET QDUPLICATEHELDJOBS = SAVE\n");
}

void pjlCreation::addJobAcctgLines(const argumentStore& store) {
  LogBraces();
  append("@PJL SET QJOBCREDUSERNAME = " + quoted(valueOr(store, "JAUSERID", "")) + "\n");
  append("@PJL SET QJOBCREDACCOUNTID = " + quoted(valueOr(store, "JAACCTNUM", "")) + "\n");
  append("@PJL SET QJOBCREDDEPTID = " + quoted(valueOr(store, "JADEPTNUM", "")) + "\n");
}

void pjlCreation::addQenGenericDrvCommands(const argumentStore& store, const std::string&) {
  // Only the exact text "Color" selects colour; "color", "Mono" and others give the grey lines.
  if (store.getValue("QNGeneric") == std::string("Color")) {
    append("@PJL SET QCOLORMODEL = CMYK\n");
    append("@PJL SET RENDERMODE  = COLOR\n");
  } else {
    append("@PJL SET QCOLORMODEL = BLACK\n");
    append("@PJL SET RENDERMODE  = GRAYSCALE\n");
  }
}

}  // namespace psfinisher
