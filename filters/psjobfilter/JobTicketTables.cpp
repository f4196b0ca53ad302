// The job-ticket tables from the model's customisation file.
#include "psjobfilter/JobTicketTables.h"

#include "common/PlistLookup.h"
#include "psjobfilter/ModelFolder.h"

using platform::plist::PlistObject;

stPsPjlTables ctrl1st;

std::string sFilterCustomizePath(const char* modelFolder) {
  std::string folder = sModelFolderPath(modelFolder);
  return folder.empty() ? folder : folder + "/Plist/FilterCustomize.plist";
}

std::unique_ptr<PlistObject> MyPListCreateDictionaryFromPath(const char* path) {
  return CreateDictionaryFromPath(path);
}

std::unique_ptr<PlistObject> MyEntryPListCreateCustomDictionary(const char* modelFolder,
                                                                const char* key) {
  std::unique_ptr<PlistObject> root =
      MyPListCreateDictionaryFromPath(sFilterCustomizePath(modelFolder).c_str());
  const PlistObject* value = CFDictionaryGetValueWithType(root.get(), key, 0);
  return value ? value->clone() : nullptr;
}

int ossFilterCreatePsPjlTables(stPsPjlTables* tables, const char* modelFolder) {
  *tables = stPsPjlTables{};
  std::unique_ptr<PlistObject> components =
      MyEntryPListCreateCustomDictionary(modelFolder, "PDL_Compornents");
  if (!components || components->kind() != PlistObject::Kind::Dictionary) return -1;
  // The pane lists, the items of "PDL_Compornents" and the three encoding
  // lists are taken into the tables by the job-ticket table builder, which
  // comes with the job header; until then the tables stay empty.
  return 0;
}

int ossFilterFreePsPjlTables(stPsPjlTables* tables) {
  *tables = stPsPjlTables{};
  return 0;
}
