// PPD option records: one option of the host's PPD record (libcups) copied
// into texts, with its choices, default and current index, and for
// "PageSize" each choice's page size; the searches and look-ups over them,
// and the PPD questions the panes ask (default and display texts, the
// installable options, the constraints).
#pragma once
#include <cups/ppd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/PageFormat.h"
#include "values/Value.h"

namespace panelib {

struct PaperSizeRecord {
  double width = 0, length = 0, top = 0, left = 0, bottom = 0, right = 0;
};

struct _PPDUIOption;

struct _PPDUIChoice {
  std::optional<std::string> key;              // the choice keyword (UTF-8)
  std::optional<std::string> alias;            // its text, from the PPD's language encoding
  std::unique_ptr<PaperSizeRecord> paperSize;  // "PageSize" only
  _PPDUIOption* owner = nullptr;
};

// Owned by whoever set it up; the choices point back at it, so it stays
// where it was made.
struct _PPDUIOption {
  _PPDUIOption() = default;
  _PPDUIOption(const _PPDUIOption&) = delete;
  _PPDUIOption& operator=(const _PPDUIOption&) = delete;

  std::optional<std::string> keyword;
  std::optional<std::string> alias;
  uint8_t conflicted = 0;
  int16_t defIndex = 0;
  int16_t curIndex = 0;
  int16_t numChoices = 0;
  std::vector<_PPDUIChoice> choices;
};

// Field widths of the fixed-size record.
constexpr size_t kTinyKeySize = 41;
constexpr size_t kTinyTextSize = 123;

struct PPDUIOptionTiny;

struct PPDUIChoiceTiny {
  char key[kTinyKeySize] = {};
  char alias[kTinyTextSize] = {};
  PPDUIOptionTiny* owner = nullptr;
};

struct PPDUIOptionTiny {
  PPDUIOptionTiny() = default;
  PPDUIOptionTiny(const PPDUIOptionTiny&) = delete;
  PPDUIOptionTiny& operator=(const PPDUIOptionTiny&) = delete;

  char keyword[kTinyKeySize] = {};
  char alias[kTinyTextSize] = {};
  int16_t defIndex = 0;
  int16_t curIndex = 0;
  int16_t numChoices = 0;
  std::vector<PPDUIChoiceTiny> choices;
};

// The PPD's language encoding as the record gives it.
enum class PPDTextEncoding { MacRoman, ISOLatin1, WindowsLatin1, MacJapanese, UTF8 };
PPDTextEncoding GetCFStringEncodingFromPPD(const ppd_file_t* ppd);
// A text of the record read in that encoding; none when it is not valid
// there. libcups hands over UTF-8 (and says so); a sequence it cut at the
// end of a field is dropped.
std::optional<std::string> PPDTextToString(const ppd_file_t* ppd, const char* text);

// Fills record (cleared first) from the option keyword; false when the
// option is missing or has no choices, and false with the record filled
// when nothing is marked for "InputSlot", "PageSize" or "PageRegion".
bool SetupPPDUIOption(_PPDUIOption* record, ppd_file_t* ppd, const char* keyword);
// The same into the fixed fields (texts cut at a character boundary);
// false also for an empty keyword or text, or a keyword or choice key too
// long for its field (nothing of it is kept then); no page sizes.
bool SetupPPDUIOptionTiny(PPDUIOptionTiny* record, ppd_file_t* ppd, const char* keyword);
// The i-th page size of the PPD for the i-th choice of a "PageSize" record
// whose choice count is the PPD's page-size count.
bool SetupPPDPageSize(_PPDUIOption* record, ppd_file_t* ppd);

// A new record, or null (with "keyword:%s is NULL" logged).
std::unique_ptr<_PPDUIOption> CreatePPDUIOption(ppd_file_t* ppd, const char* keyword);
// The same for a key of at most 40 bytes; null for a longer one.
std::unique_ptr<_PPDUIOption> CreatePPDUIOptionWithCFKey(ppd_file_t* ppd,
                                                         const std::optional<std::string>& key);
void ClearPPDUIOption(_PPDUIOption* record);
void ClearPPDUIOptionTiny(PPDUIOptionTiny* record);
void DeletePPDUIOption(std::unique_ptr<_PPDUIOption>* record);

// Accessors; texts point into the record (null for none).
const std::string* PPDUIOptionGetSelfKey(const _PPDUIOption* record);
const std::string* PPDUIOptionGetSelfAlias(const _PPDUIOption* record);
int PPDUIOptionGetItemCount(const _PPDUIOption* record);
int PPDUIOptionGetDefaultIndex(const _PPDUIOption* record);
const std::string* PPDUIOptionGetDefaultKey(const _PPDUIOption* record);
const std::string* PPDUIOptionGetDefaultAlias(const _PPDUIOption* record);
const std::string* PPDUIOptionIndexToKey(const _PPDUIOption* record, int index);
const std::string* PPDUIOptionIndexToAlias(const _PPDUIOption* record, int index);

// Searches from the last choice to the first, without regard to case.
int PPDUIOptionKeyToIndex(const _PPDUIOption* record, const std::optional<std::string>& key);
const std::string* PPDUIOptionKeyToAlias(const _PPDUIOption* record,
                                         const std::optional<std::string>& key);
const std::string* PPDUIOptionAliasToKey(const _PPDUIOption* record,
                                         const std::optional<std::string>& alias);

using platform::printing::PaperRect;

// The first choice of a "PageSize" record whose size is the rectangle's
// (width and height compared as single-precision numbers); the
// orientation is not used.
bool PPDPaperSizeFindAdjustedPMRect(const _PPDUIOption* record, const PaperRect& rect,
                                    int orientation, std::string* key);

// The option's default choice key (ASCII); none without it. The second form
// takes keys of at most 40 bytes.
std::optional<std::string> PDECustomGetPPDDefaultItemByCStringKey(ppd_file_t* ppd,
                                                                  const char* keyword);
std::optional<std::string> PDECustomGetPPDDefaultItem(ppd_file_t* ppd,
                                                      const std::optional<std::string>& key);
// The text of the first choice whose key is the choice key without regard
// to case.
std::optional<std::string> PDECustomGetPPDAliasItem(const std::optional<std::string>& key,
                                                    const std::optional<std::string>& choice,
                                                    ppd_file_t* ppd);

// Keyword -> marked (else default) choice key of every option of the group
// "InstallableOptions"; null without such a group or options in it.
platform::values::ValueRef CreatePPDInstallableOptionDict(ppd_file_t* ppd);
// One dictionary ("option1", "choice1", "option2", "choice2") per
// constraint; null without constraints.
platform::values::ValueRef CreatePPDConstraintsArray(ppd_file_t* ppd);

// Marks the choice unless it is the option's marked one already.
void markChoiceUnlessMarked(ppd_file_t* ppd, const std::string& keyword, const std::string& choice);

}  // namespace panelib
