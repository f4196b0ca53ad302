// The PPD text parser: the line steps and their 10.6 scanning twins.
#include "PPDOptionParser.h"

#include <strings.h>

#include <algorithm>
#include <exception>

#include "FrameServices.h"
#include "OSUtility.h"
#include "PPDTextDecoding.h"
#include "TraceLine.h"

namespace panesuite {
namespace {

// Includes the line ends, for cuts that may run across lines; kBlanks leaves them out for text
// within one line.
const char kWhiteSpace[] = " \t\r\n\f\v";
const char kBlanks[] = " \t";

// The result is a view into s, so the text behind s must outlive it. Text made up of nothing but
// chars gives an empty view.
std::string_view trimmed(std::string_view s, const char* chars = kWhiteSpace) {
  size_t b = s.find_first_not_of(chars);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(chars);
  return s.substr(b, e - b + 1);
}

std::string_view withoutLeading(std::string_view s, const char* chars) {
  size_t b = s.find_first_not_of(chars);
  return b == std::string_view::npos ? std::string_view() : s.substr(b);
}

// A missing value equals no text, so the caller's choice of comparison decides what an absent
// attribute means.
bool equalsIgnoringCase(const std::optional<std::string>& value, const char* text) {
  return value && strcasecmp(value->c_str(), text) == 0;
}

// The pieces of a text cut at white space, empty pieces dropped.
std::vector<std::string> piecesOf(std::string_view s) {
  std::vector<std::string> pieces;
  size_t pos = 0;
  while ((pos = s.find_first_not_of(kWhiteSpace, pos)) != std::string_view::npos) {
    size_t end = s.find_first_of(kWhiteSpace, pos);
    // The last piece has no white space after it and runs to the end: "OptTray2 False" gives
    // "OptTray2" and "False".
    if (end == std::string_view::npos) end = s.size();
    pieces.emplace_back(s.substr(pos, end - pos));
    pos = end;
  }
  return pieces;
}

// Up to the first ":" (the whole text when there is none).
std::string_view upToColon(std::string_view s) {
  // Without a colon find returns npos, and substr cuts that length down to the rest of the text.
  return s.substr(0, s.find(':'));
}

// For every occurrence of key anywhere in the text: what follows it up to
// separator, and what follows that up to the next "*" (or the end), where
// the search goes on.
template <typename Action>
void eachStatementUpToStar(const std::string& text, const std::string& key, char separator,
                           Action action) {
  // The action receives views into text, so it must copy whatever it wants to keep.
  std::string_view all(text);
  size_t pos = 0;
  size_t at;
  while ((at = text.find(key, pos)) != std::string::npos) {
    size_t start = at + key.size();
    size_t sep = text.find(separator, start);
    // With no separator left in the text no later occurrence could be complete either, so the
    // search ends.
    if (sep == std::string::npos) return;
    size_t star = text.find('*', sep + 1);
    size_t end = star == std::string::npos ? text.size() : star;
    action(all.substr(start, sep - start), all.substr(sep + 1, end - sep - 1));
    // Goes on at the "*" itself and not after it, so a key that begins with "*" can match the very
    // next statement. The end lies beyond the separator, so every round moves forward.
    pos = end;
  }
}

}  // namespace

// The callback is borrowed and used again by each later parse; a null one is accepted and makes
// every read answer nothing.
PPDOptionParser::PPDOptionParser(HostCallback* callback) : _pdeCallbackObj(callback) {}

// Turns the system's language code into the one used in PPD keywords, such as "zh-Hans" into
// "zh_CN"; a code outside the table, such as "fr", is used unchanged. The result stays in
// _curOSLang, which the translation steps read, so this has to run before them.
std::string PPDOptionParser::getCurrentPPDLanguage() {
  static const std::map<std::string, std::string> kPPDLanguages = {
      {"zh-Hans", "zh_CN"}, {"zh-Hant", "zh_TW"}, {"nb", "no"}, {"pt-PT", "pt"}, {"pt-BR", "pt"}};
  std::optional<std::string> language = OSUtility::getOSLanguage();
  // When the system names no language, the value already in _curOSLang is kept and returned.
  if (language) {
    auto it = kPPDLanguages.find(*language);
    _curOSLang = it == kPPDLanguages.end() ? *language : it->second;
  }
  return _curOSLang;
}

// Asks the host for the bytes on every call and keeps no copy, so features, defaults and
// constraints can each see a different state of the PPD.
std::optional<PPDText> PPDOptionParser::getPPDData() {
  if (!_pdeCallbackObj) return std::nullopt;
  std::optional<std::string> bytes = _pdeCallbackObj->copyPPDData();
  traceLine("Current PPD Language = %@", _curOSLang);
  if (!bytes) return std::nullopt;
  return PPDText(decodePPDBytes(*bytes));
}

// Takes the first statement of the keyword and cuts its value at the next "*", so a value may span
// lines but cannot contain a "*". The colon in the key stops a longer keyword with the same
// beginning from matching.
std::optional<std::string> PPDOptionParser::getPPDAttribute(std::string_view text,
                                                            const std::string& atKey) {
  const std::string key = "*" + atKey + ":";
  size_t at = text.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(at + key.size());
  value = value.substr(0, value.find('*'));
  // White space goes first so that the quotes lie at the ends: from a space, "VELDORA" in quotes
  // and a line end, the second trim leaves VELDORA. In the other order the line end would shield
  // the closing quote.
  return std::string(trimmed(trimmed(value), "\""));
}

// The texts are kept by feature and then by item. A feature's or group's own name is stored as an
// item under itself, so callers pass the same keyword twice to get it.
std::optional<std::string> PPDOptionParser::getLocalizedStringForOption(
    const std::string& item, const std::string& forFeature) const {
  auto name = _ppdLocalizedStr.find(forFeature);
  if (name == _ppdLocalizedStr.end()) return std::nullopt;
  auto text = name->second.find(item);
  if (text == name->second.end()) return std::nullopt;
  return text->second;
}

// Returns copies of the matching lines in text order; callers that replace earlier entries with
// later ones depend on that order.
std::vector<std::string> PPDOptionParser::serachString(const PPDText& text,
                                                       const LinePattern& byRegEx) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.lineCount(); ++i) {
    std::string_view line = text.line(i);
    if (byRegEx.matches(line)) found.emplace_back(line);
  }
  return found;
}

std::vector<std::string> PPDOptionParser::serachStringUsingScanner(const std::string& text,
                                                                   const std::string& byRegEx) {
  std::vector<std::string> found;
  // An empty key would match at every position of the text.
  if (byRegEx.empty()) return found;
  size_t pos = 0;
  size_t at;
  while ((at = text.find(byRegEx, pos)) != std::string::npos) {
    size_t colon = text.find(':', at);
    size_t end = colon == std::string::npos ? text.size() : colon;
    // The piece begins with the key and stops before the colon, so the split functions get the
    // same beginning as from a whole line.
    found.push_back(text.substr(at, end - at));
    // Moving at least one character past the match keeps the loop going forward even if the key
    // itself began with a colon.
    pos = std::max(end, at + 1);
  }
  return found;
}

// Cuts a statement into keyword and text: "*OpenUI *InputSlot/Paper Source: PickOne" with moveTo
// set gives "InputSlot" and "Paper Source". The answer has either two parts or none, and none also
// stands for a statement without a "/", so callers check the size.
std::vector<std::string> PPDOptionParser::splitPPDOptionString(std::string_view line,
                                                               const std::string& startPosition,
                                                               bool moveTo) {
  std::string_view rest = withoutLeading(line, kBlanks);
  if (rest.substr(0, startPosition.size()) != startPosition) return {};
  // The prefix is removed before the cut at the colon because it can hold a colon itself; cutting
  // "*OpenGroup:" first would leave nothing of the group.
  rest = withoutLeading(upToColon(rest.substr(startPosition.size())), kBlanks);
  if (moveTo && !rest.empty() && rest[0] == '*') rest.remove_prefix(1);
  size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return {};
  // The cut is at the first "/", so any further slash stays in the text.
  return {std::string(rest.substr(0, slash)), std::string(rest.substr(slash + 1))};
}

std::vector<std::string> PPDOptionParser::splitPPDLocalizationString(
    std::string_view line, const std::string& startPosition) {
  if (line.substr(0, startPosition.size()) != startPosition) return {};
  std::string_view rest = upToColon(line.substr(startPosition.size()));
  size_t space = rest.find_first_of(kWhiteSpace);
  if (space == std::string_view::npos) return {};
  std::string_view item = withoutLeading(rest.substr(space), kWhiteSpace);
  size_t slash = item.find('/');
  if (slash == std::string_view::npos) return {};
  return {std::string(rest.substr(0, space)), std::string(item.substr(0, slash)),
          std::string(item.substr(slash + 1))};
}

// Prefers the translation for the current language, then the PPD's own text. The translations must
// already be loaded, because the chosen text is fixed in the record when it is made.
std::string PPDOptionParser::featureDisplayText(const std::string& keyword,
                                                const std::string& translation) {
  if (translating()) {
    if (auto text = getLocalizedStringForOption(keyword, keyword)) return *text;
  }
  // An empty translation shows the keyword, as libcups shows it.
  return translation.empty() ? keyword : translation;
}

void PPDOptionParser::createFeatureMapFromPPD(const PPDText& text, PPDFeatureMap& saveFeatureTo) {
  struct Feature {
    std::string keyword;
    std::string display;
  };
  std::vector<Feature> found;
  std::map<std::string, size_t> last;
  for (const std::string& line : serachString(text, {"*OpenUI", {}})) {
    std::vector<std::string> parts = splitPPDOptionString(line, "*OpenUI", true);
    if (parts.size() != 2) continue;
    // Keeps the index of the latest statement per keyword: with one keyword at 0 and 3 the map
    // ends at 3, and the second loop passes over 0.
    last[parts[0]] = found.size();
    found.push_back({parts[0], featureDisplayText(parts[0], parts[1])});
  }
  // A later "*OpenUI" of a keyword replaces the earlier record, so only the
  // last one of each keyword is read for its options.
  for (size_t i = 0; i < found.size(); ++i) {
    if (last[found[i].keyword] != i) continue;
    auto record = std::make_shared<PPDUIOption>(found[i].keyword, found[i].display);
    parseOptionValueFromPPD(text, found[i].keyword, *record);
    saveFeatureTo[found[i].keyword] = record;
  }
}

// Adds one option statement to the feature. For "InputSlot", the piece "*InputSlot Tray1/Tray 1"
// gives keyword "Tray1" and text "Tray 1"; a piece without a "/" adds nothing.
void PPDOptionParser::addOption(std::string_view piece, const std::string& feature,
                                PPDUIOption& featureObj) {
  std::vector<std::string> parts = splitPPDOptionString(piece, "*" + feature, false);
  if (parts.size() != 2) return;
  // An option with nothing after its "/" shows its keyword, and a translation still takes
  // precedence over both.
  std::string display = parts[1].empty() ? parts[0] : parts[1];
  if (translating()) {
    if (auto text = getLocalizedStringForOption(parts[0], feature)) display = *text;
  }
  // The display text comes first and the keyword second, the reverse of their order in the PPD;
  // both are strings, so the compiler would not notice a swap.
  featureObj.setOptionValueString(display, parts[0]);
}

void PPDOptionParser::parseOptionValueFromPPD(const PPDText& text, const std::string& forFeature,
                                              PPDUIOption& featureObj) {
  // Takes the feature's lines from the whole text, wherever they stand in relation to its
  // "*OpenUI" line.
  for (std::string_view line : text.linesOfKeyword(forFeature)) {
    addOption(line, forFeature, featureObj);
  }
}

// The language must be the one in _curOSLang: it selects the lines here, but each line is cut with
// a prefix built from _curOSLang.
void PPDOptionParser::createLocalizedPPDStrMap(const std::string& language,
                                               const PPDText& ppdString) {
  _ppdLocalizedStr.clear();
  for (const std::string& line : serachString(ppdString, {"*" + language + ".", {}})) {
    populateLocalizedPPDStrMap(line);
  }
}

void PPDOptionParser::populateLocalizedPPDStrMap(std::string_view line) {
  std::vector<std::string> parts = splitPPDLocalizationString(line, "*" + _curOSLang + ".");
  // An empty translated text counts as missing, so the English one shows.
  if (parts.size() != 3 || parts[2].empty()) return;
  // A "Translation" line names a feature or group: "*fr.Translation InputSlot/Alimentation" is
  // stored under InputSlot as item InputSlot. Other lines name an option, so "*fr.InputSlot
  // Tray1/Bac 1" becomes item Tray1 of InputSlot. A repeated item keeps the later text.
  const std::string& name = parts[0] == "Translation" ? parts[1] : parts[0];
  _ppdLocalizedStr[name][parts[1]] = parts[2];
}

// A group with an empty text is left out altogether, even if a translation exists, whereas a
// feature would fall back to its keyword. A repeated group keeps the later text.
void PPDOptionParser::storeGroup(const std::string& keyword, const std::string& translation,
                                 PPDGroupMap& groups) {
  if (translation.empty()) return;
  std::optional<std::string> text;
  if (translating()) text = getLocalizedStringForOption(keyword, keyword);
  groups[keyword] = text ? *text : translation;
}

void PPDOptionParser::createOptionGroupMapFromPPD(const PPDText& text, PPDGroupMap& saveGroupsTo) {
  for (const std::string& line : serachString(text, {"*OpenGroup:", {}})) {
    std::vector<std::string> parts = splitPPDOptionString(line, "*OpenGroup:", false);
    if (parts.size() == 2) storeGroup(parts[0], parts[1], saveGroupsTo);
  }
}

bool PPDOptionParser::parseDefaultOptionFromPPD(const PPDText& text, PPDFeatureMap& andSaveTo) {
  static const std::string kDefault = "*Default";
  for (const std::string& line : serachString(text, {kDefault, {}})) {
    std::string_view rest = std::string_view(line).substr(kDefault.size());
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos) continue;
    // "*DefaultInputSlot: Auto" looks up "InputSlot". Defaults of keywords that are not known
    // features are passed over, so the features must have been parsed before this step.
    auto record = andSaveTo.find(std::string(rest.substr(0, colon)));
    if (record == andSaveTo.end()) continue;
    std::string_view value = withoutLeading(upToColon(rest.substr(colon + 1)), kBlanks);
    record->second->setDefaultOption(std::string(value));
  }
  // Means that the text was gone through, not that a default was found; the store relies on this
  // to stop rereading a PPD that has no defaults.
  return true;
}

// Bars the second option if the first is the current state of an installable option. With
// "OptTray2 False" and "InputSlot Tray2", a default of "False" for OptTray2 bars Tray2 in
// InputSlot, while "True" bars nothing.
void PPDOptionParser::setConflictOption(const std::string& first, const std::string& andOption,
                                        PPDFeatureMap& andSaveTo, const std::string& prefix) {
  if (first.compare(0, prefix.size(), prefix) != 0) return;
  std::vector<std::string> installable = piecesOf(first);
  std::vector<std::string> feature = piecesOf(andOption);
  // Both sides need a keyword and an option; a constraint that names a bare keyword is passed
  // over.
  if (installable.size() < 2 || feature.size() < 2) return;
  auto gate = andSaveTo.find(installable[0]);
  // An unset default is an empty optional and equals no string, so without resolved defaults every
  // constraint ends here.
  if (gate == andSaveTo.end() || gate->second->getDefaultOption() != installable[1]) return;
  auto barred = andSaveTo.find(feature[0]);
  if (barred == andSaveTo.end()) return;
  barred->second->setConflictOption(feature[1]);
  traceLine("--------- Conflict Option =%@ for Feature =%@", feature[1], feature[0]);
}

bool PPDOptionParser::parseConflictOptionsWithInstallableOptionsFromPPD(const PPDText& text,
                                                                        PPDFeatureMap& andSaveTo) {
  static const std::string kConstraints = "*UIConstraints:";
  for (const std::string& line : serachString(text, {kConstraints, {"*Opt", "*"}})) {
    std::string_view rest = std::string_view(line).substr(kConstraints.size());
    // Drops everything through the first "*", so "*UIConstraints: *OptTray2 False *InputSlot
    // Tray2" leaves "OptTray2 False *InputSlot Tray2", and the next "*" parts the two sides.
    rest = rest.substr(rest.find('*') + 1);
    size_t star = rest.find('*');
    if (star == std::string_view::npos) continue;
    std::string_view second = rest.substr(star + 1);
    // The first side still ends in a blank, which does no harm because it is cut into pieces at
    // white space. The second side stops at a further "*", if there is one.
    setConflictOption(std::string(rest.substr(0, star)),
                      std::string(second.substr(0, second.find('*'))), andSaveTo, "Opt");
  }
  return true;
}

// The 10.6 twins: searches anywhere in the text, a statement running up to
// its ":" or the next "*".

void PPDOptionParser::createFeatureMapFromPPDUsingScanner(const PPDText& text,
                                                          PPDFeatureMap& saveFeatureTo) {
  static const std::string kOpenUI = "*OpenUI";
  const std::string& s = text.str();
  size_t pos = 0;
  size_t at;
  // Records are stored in text order, so a later "*OpenUI" of the same keyword replaces the
  // earlier record without an index of the last ones.
  while ((at = s.find(kOpenUI, pos)) != std::string::npos) {
    std::string_view piece = upToColon(std::string_view(s).substr(at));
    size_t lineEnd = text.endOfLineAt(at);
    std::vector<std::string> parts = splitPPDOptionString(piece, kOpenUI, true);
    if (parts.size() == 2) {
      auto record = std::make_shared<PPDUIOption>(parts[0], featureDisplayText(parts[0], parts[1]));
      // Options are searched from the end of the "*OpenUI" line onward, so option statements
      // placed before it are not taken, unlike in the line step.
      parseOptionValueFromPPDUsingScanner(text, parts[0], *record, lineEnd);
      saveFeatureTo[parts[0]] = record;
    }
    pos = std::max(lineEnd, at + 1);
  }
}

void PPDOptionParser::parseOptionValueFromPPDUsingScanner(const PPDText& text,
                                                          const std::string& forFeature,
                                                          PPDUIOption& featureObj, size_t from) {
  // The trailing blank keeps a longer keyword with the same beginning from matching, and also
  // passes over "*InputSlot/", where the text follows directly.
  const std::string search = "*" + forFeature + " ";
  const std::string& s = text.str();
  size_t pos = from;
  for (;;) {
    size_t at = s.find(search, pos);
    if (at == std::string::npos) {
      // This is the loop's one exit, so the line is traced once for every feature scanned, whether
      // or not options were found.
      traceLine("Rotating at SAME LOCATION, so returning. Feature =%@", forFeature);
      return;
    }
    std::string_view piece = upToColon(std::string_view(s).substr(at));
    pos = std::max(at + piece.size(), at + 1);
    // A match with no colon of its own runs on into the next statement. After "*CloseUI:
    // *InputSlot " the piece could reach into the following "*OpenUI" and take that feature's text
    // for an option, so such pieces are dropped.
    if (piece.find("*OpenUI") != std::string_view::npos) continue;
    addOption(piece, forFeature, featureObj);
  }
}

void PPDOptionParser::createLocalizedPPDStrMapUsingScanner(const std::string& language,
                                                           const PPDText& ppdString) {
  _ppdLocalizedStr.clear();
  // The pieces stop before the colon, which is also where the cutting function stops, so lines and
  // pieces can share the populate step.
  for (const std::string& piece : serachStringUsingScanner(ppdString.str(), "*" + language + ".")) {
    populateLocalizedPPDStrMap(piece);
  }
}

void PPDOptionParser::createOptionGroupMapFromPPDUsingScanner(const PPDText& text,
                                                              PPDGroupMap& saveGroupsTo) {
  eachStatementUpToStar(
      text.str(), "*OpenGroup:", '/', [&](std::string_view keyword, std::string_view value) {
        // The keyword still has the blank after the colon and the value runs across the line end
        // to the next "*", so both are trimmed before they are stored.
        storeGroup(std::string(trimmed(keyword)), std::string(trimmed(value)), saveGroupsTo);
      });
}

bool PPDOptionParser::parseDefaultOptionFromPPDUsingScanner(const PPDText& text,
                                                            PPDFeatureMap& andSaveTo) {
  // The key has no "*", so the word is found anywhere, even in running text. What follows it up to
  // the colon must be a known keyword exactly, which drops such chance matches.
  eachStatementUpToStar(text.str(), "Default", ':',
                        [&](std::string_view keyword, std::string_view value) {
                          auto record = andSaveTo.find(std::string(keyword));
                          if (record == andSaveTo.end()) return;
                          // The value reaches the next "*" and takes the line end with it:
                          // "*DefaultInputSlot: Auto" is followed by a line break that the trim
                          // removes.
                          record->second->setDefaultOption(std::string(trimmed(value)));
                        });
  return true;
}

bool PPDOptionParser::parseConflictOptionsWithInstallableOptionsFromPPDUsingScanner(
    const PPDText& text, PPDFeatureMap& andSaveTo) {
  static const std::string kConstraints = "UIConstraints:";
  const std::string& s = text.str();
  std::string_view all(s);
  size_t pos = 0;
  size_t at;
  while ((at = s.find(kConstraints, pos)) != std::string::npos) {
    // The first "*" after the key opens the installable side, the second opens the feature side,
    // and a third or the end of the text closes it. If either of the first two is missing, no
    // complete constraint can follow and the search ends.
    size_t first = s.find('*', at + kConstraints.size());
    if (first == std::string::npos) break;
    size_t second = s.find('*', first + 1);
    if (second == std::string::npos) break;
    size_t next = s.find('*', second + 1);
    size_t end = next == std::string::npos ? s.size() : next;
    setConflictOption(std::string(all.substr(first + 1, second - first - 1)),
                      std::string(trimmed(all.substr(second + 1, end - second - 1))), andSaveTo,
                      "Opt");
    // Continues at the closing "*", which may already belong to the next constraint; the key is
    // searched without its "*", so that constraint is still found.
    pos = end;
  }
  return false;
}

void PPDOptionParser::readAttributes(const PPDText& text) {
  _manufacturer = getPPDAttribute(text.str(), "Manufacturer");
  // Colour is assumed unless the PPD says "False", so a missing attribute means colour. The two
  // features below are the opposite: they need an explicit "True" and are off when missing.
  _isColorDevice = !equalsIgnoringCase(getPPDAttribute(text.str(), "ColorDevice"), "False");
  _bSupportPrintAndHold =
      equalsIgnoringCase(getPPDAttribute(text.str(), "QNSupportPrintAndHold"), "True");
  _bSupportTolverning =
      equalsIgnoringCase(getPPDAttribute(text.str(), "QNSupportTolverning"), "True");
}

bool PPDOptionParser::parsePPDAndSaveGroupsTo(PPDGroupMap& groups, PPDFeatureMap& featureTo) {
  try {
    // Comes before the read because the trace line there shows the language, and because the
    // translation steps depend on it.
    getCurrentPPDLanguage();
    std::optional<PPDText> text = getPPDData();
    if (!text) return false;
    const bool scanner = isOSVersion10_6();
    // Cleared even when no translation is wanted, so texts from an earlier parse in another
    // language cannot be looked up.
    _ppdLocalizedStr.clear();
    if (translating()) {
      if (scanner) {
        createLocalizedPPDStrMapUsingScanner(_curOSLang, *text);
      } else {
        createLocalizedPPDStrMap(_curOSLang, *text);
      }
    }
    // Both ways run after the translations are loaded, since feature, option and group texts are
    // chosen while the records are made.
    if (scanner) {
      createFeatureMapFromPPDUsingScanner(*text, featureTo);
      createOptionGroupMapFromPPDUsingScanner(*text, groups);
    } else {
      createFeatureMapFromPPD(*text, featureTo);
      createOptionGroupMapFromPPD(*text, groups);
    }
    readAttributes(*text);
    return true;
  } catch (const std::exception&) {
    // Whatever was stored in the maps before the exception stays there; nothing is rolled back.
    return false;
  }
}

// Reads the text afresh and runs one of two steps with the same signature, so defaults and
// constraints share the choice of system version and the handling of failures. False can mean that
// no text was available, that a step threw, or that the step itself returned false.
bool PPDOptionParser::parseFeaturesWith(Step lineStep, Step scannerStep, PPDFeatureMap& features) {
  try {
    std::optional<PPDText> text = getPPDData();
    if (!text) return false;
    return (this->*(isOSVersion10_6() ? scannerStep : lineStep))(*text, features);
  } catch (const std::exception&) {
    return false;
  }
}

// Fills in records that already exist and creates none, so parsePPDAndSaveGroupsTo must have
// filled the same map before.
bool PPDOptionParser::parseDefaultOptionAndSaveTo(PPDFeatureMap& features) {
  return parseFeaturesWith(&PPDOptionParser::parseDefaultOptionFromPPD,
                           &PPDOptionParser::parseDefaultOptionFromPPDUsingScanner, features);
}

// Must run after the defaults are in the map, because each constraint is checked against the
// default of its installable option.
bool PPDOptionParser::parseConflictsAndSaveTo(PPDFeatureMap& features) {
  return parseFeaturesWith(
      &PPDOptionParser::parseConflictOptionsWithInstallableOptionsFromPPD,
      &PPDOptionParser::parseConflictOptionsWithInstallableOptionsFromPPDUsingScanner, features);
}

}  // namespace panesuite
