// renderer's option store and its typed getters.
#include "PrintOption.h"

#include <cstdio>
#include <cstdlib>

#include "Logger.h"
#include "NumberText.h"
#include "RendererKeywords.h"
#include "UserAccount.h"

namespace {

// Turns command-line arguments of the form key=value into a map of texts and answers typed
// questions about them. The constructor fills the map once, and the getters read and convert the
// text at the time of the call, so a missing key looks the same as an empty value. Some getters
// depend on others: the manual duplex switch gates binding, tray, bin and feed, and the booklet
// switch overrides the pages per sheet. Page numbers worked out later go the other way, through a
// handler for the temporary file named in the arguments.
std::string beforeFirstDot(const std::string& text) {
  return text.substr(0, text.find('.'));
}

// The full name of the effective user, or the login name when the account
// has none; empty when the user database has no entry.
std::string currentUserName() {
  Logger log("PrintOption", "currentUserName");
  UserAccount account;
  if (!effectiveUserAccount(account)) return std::string();
  log.Log("name =%s, gecos =%s", account.login.c_str(), account.gecos.c_str());
  // On Linux the full name is the first comma-separated field of gecos.
  std::string fullName = account.gecos.substr(0, account.gecos.find(','));
  // A gecos such as ",Room 5" has an empty first field, and then the login name stands in.
  return fullName.empty() ? account.login : fullName;
}

}  // namespace

// Starts at index 1 because argument 0 is the program's name. Null entries are skipped, and a null
// argv leaves the store empty.
PrintOption::PrintOption(int argc, const char** argv) {
  Logger log("PrintOption", "PrintOption");
  for (int i = 1; i < argc && argv; ++i) {
    if (!argv[i]) continue;
    log.Log("Option : %s", argv[i]);
    parseArgument(argv[i]);
  }
  // Read after the loop, so "tmpfile" may stand anywhere among the arguments. Without it the
  // handler is given no path.
  std::string tmpFile = getTempFile();
  if (!tmpFile.empty()) tmpFileHandler_.setFilePath(tmpFile);
}

// Splits at the first "=" and ends the value at a second one: "a=b=c" stores "b" under "a" and
// drops the rest. An argument without "=" becomes a key with an empty value.
void PrintOption::parseArgument(const std::string& argument) {
  Logger log("PrintOption", "parseArgument");
  size_t first = argument.find('=');
  std::string key = argument.substr(0, first);
  std::string value;
  if (first != std::string::npos) {
    size_t second = argument.find('=', first + 1);
    value = argument.substr(first + 1,
                            second == std::string::npos ? std::string::npos : second - first - 1);
  }
  log.Log("%s=%s", key.c_str(), value.c_str());
  // A key given twice keeps its last value.
  options_[key] = value;
}

// Looks up with find rather than the index operator, which would add the missing key and could not
// be used in a const method.
std::string PrintOption::getValue(const std::string& key) const {
  auto it = options_.find(key);
  return it == options_.end() ? std::string() : it->second;
}

// Only these two spellings switch an option on; "1", "yes" or "TRUE" leave it off.
bool PrintOption::isSwitchOn(const std::string& key) const {
  std::string value = getValue(key);
  return value == "true" || value == "True";
}

int PrintOption::getInt(const std::string& key) const {
  return parseLeadingInt(getValue(key));
}

// The longest int, -2147483648, takes 11 characters and the closing zero, so 16 bytes are enough.
// The result is the handler's own, and a failure is logged as well as returned.
bool PrintOption::writeEntry(const std::string& key, int value) {
  Logger log("PrintOption", "writeEntry");
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  bool stored = tmpFileHandler_.put(key, text);
  log.Log(stored ? "Written data into TmpFileHandler"
                 : "FAILED to Write data into TmpFileHandler.");
  return stored;
}

bool PrintOption::writePageCount(int count) {
  return writeEntry("PAGE_COUNT", count);
}
bool PrintOption::writeInstPageNumber(int page) {
  return writeEntry("MDUPLX_INSTR_PAGE", page);
}
bool PrintOption::writeBlankPageNumber(int page) {
  return writeEntry("MDUPLX_BLANK_PAGE", page);
}

std::string PrintOption::getSrcFile() const {
  return getValue("input");
}
std::string PrintOption::getDestFile() const {
  return getValue("output");
}
std::string PrintOption::getTempFile() const {
  return getValue("tmpfile");
}

bool PrintOption::getBookletOption() const {
  return isSwitchOn("booklet");
}
bool PrintOption::getPosterOption() const {
  return isSwitchOn("poster");
}
bool PrintOption::getWatermarkOption() const {
  return isSwitchOn("watermark");
}
bool PrintOption::getManualDuplexOption() const {
  return isSwitchOn("manualduplex");
}

bool PrintOption::getHolePunchOption() const {
  Logger log("PrintOption", "getHolePunchOption");
  log.Log("isHolePunch is either true or false");
  return isSwitchOn("holepunch");
}

// Any text switches the cover on, even "false", unlike the switches that go through isSwitchOn.
bool PrintOption::isFaxCoverOn() const {
  Logger log("PrintOption", "isFaxCoverOn");
  std::string value = getValue("faxcover");
  log.Log("Fax Cover value =%s", value.c_str());
  return !value.empty();
}

// With a fax cover the direction follows the language of the environment and the "rtl" option is
// not looked at. Otherwise any non-empty "rtl" means right to left.
bool PrintOption::isRTLon() const {
  Logger log("PrintOption", "isRTLon");
  if (isFaxCoverOn()) {
    const char* lang = std::getenv("APPLE_LANG");
    // LANG counts only when APPLE_LANG is not set at all; an APPLE_LANG that is set but empty
    // still wins.
    if (!lang) lang = std::getenv("LANG");
    std::string value = lang ? lang : "";
    log.Log("Environment Var LANG =%s", value.c_str());
    // Cuts off the encoding, so "ar.UTF-8" is compared as "ar".
    std::string code = beforeFirstDot(value);
    return code == "ar" || code == "he";
  }
  std::string value = getValue("rtl");
  log.Log("Right to left value =%s", value.c_str());
  return !value.empty();
}

// The number as given, without bounds; PosterCTMCalculator::tilesPerSide brings it into 0 to 10.
int PrintOption::getPosterSize() const {
  return getInt("poster-size");
}
// In inches and unchecked: text such as "1e999" is not caught here but in
// PosterCTMCalculator::overlapPoints.
double PrintOption::getOverlap() const {
  return parseLeadingDouble(getValue("overlap"));
}
int PrintOption::getCropmark() const {
  return getInt("cropmarks");
}
int PrintOption::getBundleSize() const {
  return getInt("signature");
}
bool PrintOption::isBookletCoverOn() const {
  return !getValue("cover").empty();
}

// The cover text holds one character a position. A position past its end gives '0', so a short or
// missing text needs no check by the caller.
char PrintOption::getBookletCover(BookletCoverPage position) const {
  std::string cover = getValue("cover");
  size_t index = static_cast<size_t>(position);
  return index < cover.size() ? cover[index] : '0';
}

// A booklet puts two pages on a side whatever "number-up" says. Otherwise the result lies between
// 1 and kMaxNumberUp: 0 or a negative number gives 1, and larger numbers are cut.
int PrintOption::getNUpValue() const {
  if (getBookletOption()) return 2;
  std::string value = getValue("number-up");
  if (value.empty()) return 1;
  int numberUp = parseLeadingInt(value);
  if (numberUp < 1) return 1;
  return numberUp > kMaxNumberUp ? kMaxNumberUp : numberUp;
}

int PrintOption::getLandscapeOrientation() const {
  return getInt("landscape-orientation");
}

// 0 without manual duplex, 2 for the tumble setting, and 1 for any other duplex value.
int PrintOption::getBindingOption() const {
  if (!getManualDuplexOption()) return 0;
  return getValue(kDuplex) == kDuplexTumble ? 2 : 1;
}

// Tray and bin facing count only in manual duplex; without it both answers are false, whatever the
// options say.
bool PrintOption::isTrayUp() const {
  return getManualDuplexOption() && getValue(kTrayFacing) == kTrayFaceUp;
}

bool PrintOption::isBinUp() const {
  return getManualDuplexOption() && getValue(kBinFacing) == kBinFaceUp;
}

// 1 is the default, also without manual duplex; 0 needs both manual duplex and the front setting.
int PrintOption::getFeedDirection() const {
  if (!getManualDuplexOption()) return 1;
  return getValue(kFeedDirection) == kFeedFront ? 0 : 1;
}

// Both texts are overwritten, with empty ones where the option is missing. The result is true even
// then, so a caller must look at the texts to learn whether anything was given.
bool PrintOption::getFaxToInfo(std::string& title, std::string& text) const {
  title = getValue("to-title");
  text = getValue("to");
  return true;
}

bool PrintOption::getFaxFromInfo(std::string& title, std::string& text) const {
  title = getValue("from-title");
  text = getValue("from");
  // The sender is the one fax field with a fallback, the name of the user the process runs as. It
  // can still be empty when the account lookup fails.
  if (text.empty()) text = currentUserName();
  return true;
}

bool PrintOption::getFaxSubjectInfo(std::string& title, std::string& text) const {
  title = getValue("subject-title");
  text = getValue("subject");
  return true;
}

bool PrintOption::getFaxDateInfo(std::string& title) const {
  title = getValue("date-title");
  return true;
}

bool PrintOption::getFaxCountInfo(std::string& title) const {
  title = getValue("count-title");
  return true;
}

bool PrintOption::getFaxMesageInfo(std::string& text) const {
  text = getValue("body");
  return true;
}

int PrintOption::getPageToPrint() const {
  return getInt("pagesetup");
}
int PrintOption::getFoldOption() const {
  return getInt("fold");
}
