// What the PPD text parser found in the queue's PPD, and the answers to every
// question the panel models ask about a PPD keyword. Features and groups are
// parsed when the store is made; defaults and the options that the installed
// options bar are parsed when first needed. One store serves every panel of
// a panel list.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostCallback.h"
#include "PPDOptionParser.h"
#include "PPDUIOption.h"
#include "pdehost/PDEProtocols.h"

namespace panesuite {

class PPDDataStorage {
 public:
  // initWithCallback: parses features and groups and registers the help
  // book. Without a callback nothing is made and every question answers
  // nothing.
  explicit PPDDataStorage(HostCallback* callback);
  // initWithCallback: with the print dialog's callback object, which the
  // store keeps while it lives; its PPD is read through the callback's
  // printer.
  explicit PPDDataStorage(std::shared_ptr<platform::pdehost::PDEPlugInCallback> callback);
  ~PPDDataStorage();
  PPDDataStorage(const PPDDataStorage&) = delete;
  PPDDataStorage& operator=(const PPDDataStorage&) = delete;

  std::optional<std::string> getManufacturer() const;
  bool isColorDevice() const;
  bool supportPrintAndHold() const;
  bool supportTolverning() const;

  std::optional<std::string> getDefaultOptionForFeature(const std::string& keyword);
  std::optional<std::string> getValueForOptionKeyword(const std::string& optionKeyword,
                                                      const std::string& forFeature);
  std::optional<OptionList> getOptionValuesForFeature(const std::string& keyword);
  std::optional<std::string> getFeatureDisplayString(const std::string& keyword);
  std::optional<std::string> getFeatureKeyword(const std::string& keyword);
  std::optional<size_t> getOptionIndexForOption(const std::string& optionKeyword,
                                                const std::string& forFeature);
  std::optional<std::string> getOptionStringValueForOption(const std::string& optionKeyword,
                                                           const std::string& forFeature);
  std::optional<std::string> getGroupName(const std::string& groupKeyword);
  std::optional<std::vector<std::string>> getConflictOptionsWithInstallableItemForFeature(
      const std::string& keyword);
  // The installable option's default text once defaults are resolved.
  std::optional<std::string> isOptionInstalled(const std::string& keyword);

 private:
  void initWithCallback(HostCallback* callback);
  std::shared_ptr<PPDUIOption> record(const std::string& keyword) const;
  void resolveDefaults();
  void registerHelpBook();

  // The host's callback as the parser reads it; made before the parser and
  // gone after it.
  std::unique_ptr<HostCallback> _hostCallback;
  std::unique_ptr<PPDOptionParser> _ppdParser;
  PPDFeatureMap _ppdFeatureObject;
  PPDGroupMap _ppdUIGroup;
  bool _bDeafultValueResolved = false;
  bool _bConflictParsed = false;
};

}  // namespace panesuite
