// Arbitrary bytes as the text of a queue's PPD, read by PaneSuite's parser in
// a user's language, on 10.6 or not: the three parses, then every question
// the panels ask the PPD data store about what was found. The first byte
// picks the language (low bits) and 10.6 (top bit); the rest is the PPD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FakeFrameServices.h"
#include "PPDDataStorage.h"
#include "PPDOptionParser.h"

using namespace panesuite;

namespace {

void askAbout(PPDDataStorage& store, const std::string& keyword, const OptionList& options) {
  store.getFeatureKeyword(keyword);
  store.getFeatureDisplayString(keyword);
  store.getOptionValuesForFeature(keyword);
  store.getDefaultOptionForFeature(keyword);
  store.isOptionInstalled(keyword);
  store.getGroupName(keyword);
  store.getConflictOptionsWithInstallableItemForFeature(keyword);
  store.getValueForOptionKeyword("PrinterS", keyword);
  for (const OptionEntry& e : options) {
    store.getValueForOptionKeyword(e.key, keyword);
    store.getOptionIndexForOption(e.key, keyword);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kLanguages[] = {"en",      "fr",    "de", "ja", "zh-Hans",
                                           "zh-Hant", "pt-BR", "nb", "",   "he"};
  if (size == 0) return 0;
  FakeFrameServices& os = quietFrameServices();
  os.language = std::string(kLanguages[(data[0] & 0x7F) % 10]);
  os.major = 10;
  os.minor = (data[0] & 0x80) ? 6 : 5;
  FakeHostCallback callback(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

  PPDOptionParser parser(&callback);
  PPDGroupMap groups;
  PPDFeatureMap features;
  parser.parsePPDAndSaveGroupsTo(groups, features);
  parser.parseDefaultOptionAndSaveTo(features);
  parser.parseConflictsAndSaveTo(features);

  PPDDataStorage store(&callback);
  store.getManufacturer();
  store.isColorDevice();
  store.supportPrintAndHold();
  store.supportTolverning();
  for (const auto& f : features) askAbout(store, f.first, f.second->getOptionValues());
  for (const auto& g : groups) store.getGroupName(g.first);
  askAbout(store, "InputSlot", {});
  return 0;
}
