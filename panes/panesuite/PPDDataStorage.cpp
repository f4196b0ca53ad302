// The PPD data store.
#include "PPDDataStorage.h"

#include <sys/stat.h>

#include <exception>

#include "FrameServices.h"
#include "HelpBook.h"
#include "PDEHostCallback.h"
#include "TraceLine.h"

namespace panesuite {
namespace {

// A question's answer, or nothing when the lookup throws.
template <typename Question>
auto answered(Question question) -> decltype(question()) {
  try {
    return question();
  } catch (const std::exception&) {
    // The empty optional converts to whatever optional type the question declares, which is why
    // the lambdas below spell out their return type.
    return std::nullopt;
  }
}

}  // namespace

// The store keeps no ownership of this callback, yet the later default and constraint parses read
// the PPD through it again, so it must outlive those questions.
PPDDataStorage::PPDDataStorage(HostCallback* callback) {
  initWithCallback(callback);
}

PPDDataStorage::PPDDataStorage(std::shared_ptr<platform::pdehost::PDEPlugInCallback> callback)
    : _hostCallback(callback ? std::make_unique<PDEHostCallback>(std::move(callback)) : nullptr) {
  // An empty shared pointer gives a null _hostCallback, so the store ends up without a parser,
  // just as with a null raw pointer.
  initWithCallback(_hostCallback.get());
}

void PPDDataStorage::initWithCallback(HostCallback* callback) {
  if (!callback) return;
  _ppdParser = std::make_unique<PPDOptionParser>(callback);
  // The result is not checked: when no PPD text can be read the maps stay empty, the counts below
  // are traced as 0 and the store still answers questions.
  _ppdParser->parsePPDAndSaveGroupsTo(_ppdUIGroup, _ppdFeatureObject);
  traceLine("-------------Items in _ppdUIGroup =%lu", _ppdUIGroup.size());
  traceLine("-------------Items in _ppdFeatureObject =%lu", _ppdFeatureObject.size());
  // Must follow the parse, because the book's path is built from the manufacturer that the parse
  // reads.
  registerHelpBook();
}

PPDDataStorage::~PPDDataStorage() {
  traceLine("+PPDDataStorage::dealloc");
  traceLine("-PPDDataStorage::dealloc");
}

void PPDDataStorage::registerHelpBook() {
  std::optional<std::string> path = helpBookPath(_ppdParser->getManufacturer());
  struct stat st;
  // A path is registered when something exists there; stat accepts a directory as well as a file,
  // and a bundle is a directory.
  if (!path || ::stat(path->c_str(), &st) != 0) return;
  traceLine("Calling AHRegisterHelpBook with path=%@", *path);
  int code = frameServices().AHRegisterHelpBook(*path);
  traceLine(" AHRegisterHelpBook returns with : return Code = %d", code);
}

std::optional<std::string> PPDDataStorage::getManufacturer() const {
  return _ppdParser ? _ppdParser->getManufacturer() : std::nullopt;
}

bool PPDDataStorage::isColorDevice() const {
  return _ppdParser && _ppdParser->isColorDevice();
}

bool PPDDataStorage::supportPrintAndHold() const {
  return _ppdParser && _ppdParser->supportPrintAndHold();
}

bool PPDDataStorage::supportTolverning() const {
  return _ppdParser && _ppdParser->supportTolverning();
}

// Looks the feature up by its exact keyword, without the leading "*". The record is shared with
// the map, so defaults and conflicts parsed later show up in it.
std::shared_ptr<PPDUIOption> PPDDataStorage::record(const std::string& keyword) const {
  auto it = _ppdFeatureObject.find(keyword);
  return it == _ppdFeatureObject.end() ? nullptr : it->second;
}

// The flag takes the parse's result, so a failed read leaves it false and the next question tries
// again, while a success ends the reading for good.
void PPDDataStorage::resolveDefaults() {
  if (_ppdParser && !_bDeafultValueResolved) {
    _bDeafultValueResolved = _ppdParser->parseDefaultOptionAndSaveTo(_ppdFeatureObject);
  }
}

std::optional<std::string> PPDDataStorage::getDefaultOptionForFeature(const std::string& keyword) {
  return answered([&]() -> std::optional<std::string> {
    resolveDefaults();
    auto r = record(keyword);
    return r ? r->getDefaultOption() : std::nullopt;
  });
}

std::optional<std::string> PPDDataStorage::getValueForOptionKeyword(
    const std::string& optionKeyword, const std::string& forFeature) {
  return answered([&]() -> std::optional<std::string> {
    auto r = record(forFeature);
    // The feature must be known, but an unlisted option is answered with the feature's first text:
    // "Tray9" of "InputSlot" gives "Auto Select" in the tests.
    return r ? r->getOptionStringValueforOptionKeyword(optionKeyword) : std::nullopt;
  });
}

std::optional<OptionList> PPDDataStorage::getOptionValuesForFeature(const std::string& keyword) {
  return answered([&]() -> std::optional<OptionList> {
    auto r = record(keyword);
    if (!r) return std::nullopt;
    // A known feature without options answers an empty list, which callers can tell from the
    // nothing given for an unknown feature.
    return r->getOptionValues();
  });
}

std::optional<std::string> PPDDataStorage::getFeatureDisplayString(const std::string& keyword) {
  auto r = record(keyword);
  if (!r) return std::nullopt;
  return r->getFeatureDisplayString();
}

std::optional<std::string> PPDDataStorage::getFeatureKeyword(const std::string& keyword) {
  auto r = record(keyword);
  if (!r) return std::nullopt;
  return r->getFeatureKeyword();
}

std::optional<size_t> PPDDataStorage::getOptionIndexForOption(const std::string& optionKeyword,
                                                              const std::string& forFeature) {
  auto r = record(forFeature);
  return r ? r->getIndexForOptionKeyword(optionKeyword) : std::nullopt;
}

std::optional<std::string> PPDDataStorage::getOptionStringValueForOption(
    const std::string& optionKeyword, const std::string& forFeature) {
  return getValueForOptionKeyword(optionKeyword, forFeature);
}

std::optional<std::string> PPDDataStorage::getGroupName(const std::string& groupKeyword) {
  auto it = _ppdUIGroup.find(groupKeyword);
  if (it == _ppdUIGroup.end()) return std::nullopt;
  return it->second;
}

std::optional<std::vector<std::string>>
PPDDataStorage::getConflictOptionsWithInstallableItemForFeature(const std::string& keyword) {
  return answered([&]() -> std::optional<std::vector<std::string>> {
    // Defaults come first because a constraint bars an option when its installable option's
    // default equals the value named in the constraint; with defaults unset, no constraint would
    // match.
    resolveDefaults();
    if (_ppdParser && !_bConflictParsed) {
      _ppdParser->parseConflictsAndSaveTo(_ppdFeatureObject);
      // Set whatever the parse returned, so the constraints are read once per store and the barred
      // lists then stay as they are.
      _bConflictParsed = true;
    }
    auto r = record(keyword);
    if (!r) return std::nullopt;
    return r->getConflictOptions();
  });
}

// Answers the text of the default, not a yes or no: "False" is an answer too, so callers must
// compare the text instead of testing for a value.
std::optional<std::string> PPDDataStorage::isOptionInstalled(const std::string& keyword) {
  return answered([&]() -> std::optional<std::string> {
    resolveDefaults();
    if (!_bDeafultValueResolved) return std::nullopt;
    auto r = record(keyword);
    return r ? r->getDefaultOption() : std::nullopt;
  });
}

}  // namespace panesuite
