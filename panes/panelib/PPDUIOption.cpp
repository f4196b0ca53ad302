// PPD option records over the host's libcups record.
#include "PPDUIOption.h"

#include <strings.h>

#include <cstring>
#include <limits>

#include "CFUtilities.h"
#include "PPDTextEncoding.h"
#include "Trace.h"

namespace panelib {
namespace {

using platform::values::Value;

// Longest key the CF-key forms take.
constexpr size_t kMaxCFKeyBytes = 40;

std::optional<std::string> utf8Text(const char* text) {
  if (!text) return std::nullopt;
  return ppdUtf8Text(text);
}

// The index of the first choice whose keyword is key exactly; -1 for none.
int choiceIndex(const ppd_option_t* option, int count, const char* key) {
  if (!key) return -1;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(option->choices[i].choice, key) == 0) return i;
  }
  return -1;
}

// The choices a 16-bit count holds.
int choiceCount(const ppd_option_t* option) {
  // numChoices and the indexes are int16_t, so 40000 choices are cut to 32767; a larger count
  // would not survive the casts in SetupPPDUIOption.
  return option->num_choices > std::numeric_limits<int16_t>::max()
             ? std::numeric_limits<int16_t>::max()
             : option->num_choices;
}

// For these three options SetupPPDUIOption reports success only when a choice is marked; for the
// others the default stands in for a missing mark.
bool needsMark(const char* keyword) {
  return !std::strcmp(keyword, "InputSlot") || !std::strcmp(keyword, "PageSize") ||
         !std::strcmp(keyword, "PageRegion");
}

// Copies text into a fixed field, cut at a character boundary.
void copyCut(char* field, size_t size, const std::string& text) {
  size_t n = text.size() < size ? text.size() : size - 1;
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// Strictly less, to leave room for the ending 0. Keys are refused rather than cut like labels,
// because a shortened key would no longer match the PPD's keyword.
bool fitsKeyField(const char* key) {
  return key && std::strlen(key) < kTinyKeySize;
}

// Exactly 40 bytes still pass. A character 0 inside is refused because callers hand the key on
// with c_str(), which would end there and name a different option.
bool isCFKey(const std::optional<std::string>& key) {
  return key && !key->empty() && key->size() <= kMaxCFKeyBytes &&
         key->find('\0') == std::string::npos;
}

// The pointer leads into the record itself, so what the getters return lasts only until the record
// is cleared, refilled or destroyed.
const std::string* text(const std::optional<std::string>& t) {
  return t ? &*t : nullptr;
}

}  // namespace

// The names are compared exactly, case included. No record, no encoding entry and an unknown name
// all give MacRoman.
PPDTextEncoding GetCFStringEncodingFromPPD(const ppd_file_t* ppd) {
  const char* e = ppd ? ppd->lang_encoding : nullptr;
  if (!e) return PPDTextEncoding::MacRoman;
  if (!std::strcmp(e, "ISOLatin1")) return PPDTextEncoding::ISOLatin1;
  if (!std::strcmp(e, "WindowsANSI")) return PPDTextEncoding::WindowsLatin1;
  if (!std::strcmp(e, "JIS83-RKSJ")) return PPDTextEncoding::MacJapanese;
  if (!std::strcmp(e, "UTF-8") || !std::strcmp(e, "UTF8")) return PPDTextEncoding::UTF8;
  return PPDTextEncoding::MacRoman;
}

// Used for the labels, which follow the PPD's language encoding; keywords and choice keys go
// through utf8Text instead.
std::optional<std::string> PPDTextToString(const ppd_file_t* ppd, const char* text) {
  if (!text) return std::nullopt;
  return ppdTextInEncoding(text, GetCFStringEncodingFromPPD(ppd));
}

// Dropping the choices also frees their paper sizes and ends the pointers handed out by the
// look-ups.
void ClearPPDUIOption(_PPDUIOption* record) {
  if (!record) return;
  record->keyword.reset();
  record->alias.reset();
  record->conflicted = 0;
  record->defIndex = record->curIndex = record->numChoices = 0;
  record->choices.clear();
}

// The record is cleared before the option is looked up, so an unknown keyword leaves it empty, not
// with old contents. False does not always mean empty: an unmarked PageSize is filled in
// completely and still answers false. Callers that can use such a record look at its choices, not
// at the answer.
bool SetupPPDUIOption(_PPDUIOption* record, ppd_file_t* ppd, const char* keyword) {
  if (!record || !ppd || !keyword) return false;
  ClearPPDUIOption(record);
  ppd_option_t* option = ppdFindOption(ppd, keyword);
  if (!option || option->num_choices <= 0 || !option->choices) return false;
  int count = choiceCount(option);
  record->keyword = utf8Text(option->keyword);
  record->alias = PPDTextToString(ppd, option->text);
  record->numChoices = static_cast<int16_t>(count);
  record->choices.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    _PPDUIChoice& c = record->choices[static_cast<size_t>(i)];
    c.key = utf8Text(option->choices[i].choice);
    c.alias = PPDTextToString(ppd, option->choices[i].text);
    // The owner is the record's address, so a record that is copied or moved elsewhere would have
    // choices pointing at the old place.
    c.owner = record;
  }
  // A default that names none of the choices becomes index 0, so defIndex is valid for the count
  // above.
  int def = choiceIndex(option, count, option->defchoice);
  record->defIndex = static_cast<int16_t>(def < 0 ? 0 : def);
  // The current index comes from the host's mark; without one, or with a mark beyond the capped
  // count, it falls back to the default index. With "Normal" as default and the fourth choice
  // marked, defIndex is 0 and curIndex 3.
  ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
  int cur = marked ? choiceIndex(option, count, marked->choice) : -1;
  record->curIndex = cur < 0 ? record->defIndex : static_cast<int16_t>(cur);
  // The result is not used: a PageSize record without paper sizes is still a usable option record.
  if (!strcasecmp(option->keyword, "PageSize")) SetupPPDPageSize(record, ppd);
  return marked || !needsMark(option->keyword);
}

// The full record is built first and checked as a whole before anything is copied, so one key that
// is too long leaves the small record empty instead of half filled.
bool SetupPPDUIOptionTiny(PPDUIOptionTiny* record, ppd_file_t* ppd, const char* keyword) {
  if (!record || !ppd || !keyword) return false;
  ClearPPDUIOptionTiny(record);
  _PPDUIOption full;
  bool marked = SetupPPDUIOption(&full, ppd, keyword);
  // The count is tested, not the answer above, so an unmarked PageSize is still copied and only
  // the return value tells of the missing mark.
  if (full.numChoices == 0 || !full.keyword || full.keyword->empty() || !full.alias ||
      full.alias->empty() || !fitsKeyField(full.keyword->c_str())) {
    return false;
  }
  for (const _PPDUIChoice& c : full.choices) {
    if (!c.key || !fitsKeyField(c.key->c_str())) return false;
  }
  copyCut(record->keyword, sizeof record->keyword, *full.keyword);
  copyCut(record->alias, sizeof record->alias, *full.alias);
  record->defIndex = full.defIndex;
  record->curIndex = full.curIndex;
  record->numChoices = full.numChoices;
  record->choices.resize(full.choices.size());
  for (size_t i = 0; i < full.choices.size(); ++i) {
    copyCut(record->choices[i].key, kTinyKeySize, *full.choices[i].key);
    // A label that could not be converted becomes an empty text; unlike a missing key it does not
    // refuse the record.
    copyCut(record->choices[i].alias, kTinyTextSize, full.choices[i].alias.value_or(""));
    record->choices[i].owner = record;
  }
  return marked;
}

void ClearPPDUIOptionTiny(PPDUIOptionTiny* record) {
  if (!record) return;
  record->keyword[0] = record->alias[0] = '\0';
  record->defIndex = record->curIndex = record->numChoices = 0;
  record->choices.clear();
}

// Sizes and choices are paired by position alone, which makes sense only when both lists are
// equally long; otherwise no size is attached. The choices must be set up already.
bool SetupPPDPageSize(_PPDUIOption* record, ppd_file_t* ppd) {
  if (!record || !ppd || !record->keyword || strcasecmp(record->keyword->c_str(), "PageSize") ||
      !ppd->sizes || ppd->num_sizes != record->numChoices) {
    return false;
  }
  for (size_t i = 0; i < record->choices.size(); ++i) {
    const ppd_size_t& s = ppd->sizes[i];
    record->choices[i].paperSize.reset(
        new PaperSizeRecord{s.width, s.length, s.top, s.left, s.bottom, s.right});
  }
  return true;
}

// Null whenever the setup answers false, so an unmarked InputSlot, PageSize or PageRegion gives no
// record here although its choices were read. The failure is logged with the keyword.
std::unique_ptr<_PPDUIOption> CreatePPDUIOption(ppd_file_t* ppd, const char* keyword) {
  auto record = std::make_unique<_PPDUIOption>();
  if (!SetupPPDUIOption(record.get(), ppd, keyword)) {
    panelibLog(std::string("keyword:") + (keyword ? keyword : "(null)") + " is NULL");
    return nullptr;
  }
  return record;
}

std::unique_ptr<_PPDUIOption> CreatePPDUIOptionWithCFKey(ppd_file_t* ppd,
                                                         const std::optional<std::string>& key) {
  if (!isCFKey(key)) return nullptr;
  return CreatePPDUIOption(ppd, key->c_str());
}

void DeletePPDUIOption(std::unique_ptr<_PPDUIOption>* record) {
  if (record) record->reset();
}

const std::string* PPDUIOptionGetSelfKey(const _PPDUIOption* record) {
  return record ? text(record->keyword) : nullptr;
}

const std::string* PPDUIOptionGetSelfAlias(const _PPDUIOption* record) {
  return record ? text(record->alias) : nullptr;
}

int PPDUIOptionGetItemCount(const _PPDUIOption* record) {
  return record ? record->numChoices : 0;
}

int PPDUIOptionGetDefaultIndex(const _PPDUIOption* record) {
  return record ? record->defIndex : 0;
}

const std::string* PPDUIOptionGetDefaultKey(const _PPDUIOption* record) {
  return record ? PPDUIOptionIndexToKey(record, record->defIndex) : nullptr;
}

const std::string* PPDUIOptionGetDefaultAlias(const _PPDUIOption* record) {
  return record ? PPDUIOptionIndexToAlias(record, record->defIndex) : nullptr;
}

// The one bounds check that the default look-ups and JobTicket.cpp rely on. It tests numChoices,
// so that count must never exceed the size of choices. A choice without a key also gives null.
const std::string* PPDUIOptionIndexToKey(const _PPDUIOption* record, int index) {
  if (!record || index < 0 || index >= record->numChoices) return nullptr;
  return text(record->choices[static_cast<size_t>(index)].key);
}

const std::string* PPDUIOptionIndexToAlias(const _PPDUIOption* record, int index) {
  if (!record || index < 0 || index >= record->numChoices) return nullptr;
  return text(record->choices[static_cast<size_t>(index)].alias);
}

// Searches from the end, so of two equal keys the higher index wins, whereas choiceIndex takes the
// first.
int PPDUIOptionKeyToIndex(const _PPDUIOption* record, const std::optional<std::string>& key) {
  if (!record || !key) return -1;
  for (int i = record->numChoices - 1; i >= 0; --i) {
    if (CFStringEqualTo(record->choices[static_cast<size_t>(i)].key, key, 0)) return i;
  }
  return -1;
}

// An unknown key becomes -1, which the index look-up answers with null.
const std::string* PPDUIOptionKeyToAlias(const _PPDUIOption* record,
                                         const std::optional<std::string>& key) {
  return PPDUIOptionIndexToAlias(record, PPDUIOptionKeyToIndex(record, key));
}

// Labels need not be unique; of two choices with the same label the last one's key is returned.
const std::string* PPDUIOptionAliasToKey(const _PPDUIOption* record,
                                         const std::optional<std::string>& alias) {
  if (!record || !alias) return nullptr;
  for (int i = record->numChoices - 1; i >= 0; --i) {
    const _PPDUIChoice& c = record->choices[static_cast<size_t>(i)];
    if (CFStringEqualTo(c.alias, alias, 0)) return text(c.key);
  }
  return nullptr;
}

// Only the extents count, not the position or the margins, and the int is ignored. Width and
// height are not swapped: a 612 by 792 rectangle finds a paper of that size but not one of 792 by
// 612. The first match wins, and *key is untouched when there is none.
bool PPDPaperSizeFindAdjustedPMRect(const _PPDUIOption* record, const PaperRect& rect, int,
                                    std::string* key) {
  if (!record || !key || record->keyword != std::optional<std::string>("PageSize")) return false;
  // The smaller edge is taken from the larger, so a rectangle with top 792 and bottom 0 has height
  // 792, as has one with the edges exchanged.
  float width =
      static_cast<float>(rect.right > rect.left ? rect.right - rect.left : rect.left - rect.right);
  float height =
      static_cast<float>(rect.bottom > rect.top ? rect.bottom - rect.top : rect.top - rect.bottom);
  for (const _PPDUIChoice& c : record->choices) {
    if (!c.paperSize || !c.key) continue;
    if (static_cast<float>(c.paperSize->width) == width &&
        static_cast<float>(c.paperSize->length) == height) {
      *key = *c.key;
      return true;
    }
  }
  return false;
}

// Reads the PPD's own default and ignores the current mark. An unknown option or a default with
// bytes outside ASCII gives none.
std::optional<std::string> PDECustomGetPPDDefaultItemByCStringKey(ppd_file_t* ppd,
                                                                  const char* keyword) {
  ppd_option_t* option = ppd && keyword ? ppdFindOption(ppd, keyword) : nullptr;
  return option ? ppdAsciiText(option->defchoice) : std::nullopt;
}

std::optional<std::string> PDECustomGetPPDDefaultItem(ppd_file_t* ppd,
                                                      const std::optional<std::string>& key) {
  if (!isCFKey(key)) return std::nullopt;
  return PDECustomGetPPDDefaultItemByCStringKey(ppd, key->c_str());
}

std::optional<std::string> PDECustomGetPPDAliasItem(const std::optional<std::string>& key,
                                                    const std::optional<std::string>& choice,
                                                    ppd_file_t* ppd) {
  if (!isCFKey(key) || !choice) return std::nullopt;
  _PPDUIOption record;
  // The answer is ignored on purpose of the look-up: an unmarked PageSize still has its labels,
  // and a failed setup leaves no choices to search.
  SetupPPDUIOption(&record, ppd, key->c_str());
  for (const _PPDUIChoice& c : record.choices) {
    if (CFStringEqualTo(c.key, choice, 0)) return c.alias;
  }
  return std::nullopt;
}

platform::values::ValueRef CreatePPDInstallableOptionDict(ppd_file_t* ppd) {
  if (!ppd || !ppd->groups) return nullptr;
  for (int g = 0; g < ppd->num_groups; ++g) {
    const ppd_group_t& group = ppd->groups[g];
    if (std::strcmp(group.name, "InstallableOptions") != 0) continue;
    // A group without options gives null, not an empty dictionary.
    if (group.num_options <= 0 || !group.options) return nullptr;
    auto dict = Value::makeDictionary();
    for (int o = 0; o < group.num_options; ++o) {
      const ppd_option_t& option = group.options[o];
      ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option.keyword);
      std::optional<std::string> keyword = ppdAsciiText(option.keyword);
      // The marked choice counts as what is installed; the default is used only without a mark. An
      // option whose keyword or choice is not ASCII is left out alone.
      std::optional<std::string> choice = ppdAsciiText(marked ? marked->choice : option.defchoice);
      if (keyword && choice) dict->set(*keyword, Value::makeString(*choice));
    }
    return dict;
  }
  return nullptr;
}

// The array keeps the PPD's order, one dictionary per constraint. A field that is not ASCII is
// missing from its dictionary, but the constraint itself stays, so readers must expect absent
// keys.
platform::values::ValueRef CreatePPDConstraintsArray(ppd_file_t* ppd) {
  if (!ppd || ppd->num_consts <= 0 || !ppd->consts) return nullptr;
  auto array = Value::makeArray();
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& c = ppd->consts[i];
    auto dict = Value::makeDictionary();
    const std::pair<const char*, const char*> parts[] = {{"option1", c.option1},
                                                         {"choice1", c.choice1},
                                                         {"option2", c.option2},
                                                         {"choice2", c.choice2}};
    for (const auto& part : parts) {
      std::optional<std::string> t = ppdAsciiText(part.second);
      if (t) dict->set(part.first, Value::makeString(*t));
    }
    array->append(dict);
  }
  return array;
}

void markChoiceUnlessMarked(ppd_file_t* ppd, const std::string& keyword,
                            const std::string& choice) {
  // libcups takes C strings, so a text with a character 0 inside would be cut and could mark
  // another choice.
  if (!ppd || keyword.find('\0') != std::string::npos || choice.find('\0') != std::string::npos) {
    return;
  }
  ppd_choice_t* marked = ppdFindMarkedChoice(ppd, keyword.c_str());
  // A choice that already carries the mark is left alone, so storing the same value again does not
  // touch the host's record.
  if (marked && choice == marked->choice) return;
  ppdMarkOption(ppd, keyword.c_str(), choice.c_str());
}

}  // namespace panelib
