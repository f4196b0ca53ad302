// Arbitrary bytes as a property-list file (customisation or system-version
// list): parsed, converted and looked up the way the filters read them.
#include <cstdint>
#include <string>

#include "common/PlistLookup.h"
#include "plist/LibplistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::plist::LibplistReader reader;
  std::unique_ptr<platform::plist::PlistObject> root =
      reader.parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!root) return 0;
  const platform::plist::PlistObject* value =
      CFDictionaryGetValueWithType(root.get(), "ProductVersion", kPlistTypeString);
  if (value) (void)value->utf16Length();
  const platform::plist::PlistObject* parts =
      CFDictionaryGetValueWithType(root.get(), "PDL_Compornents", kPlistTypeDictionary);
  if (parts) (void)parts->clone();
  return 0;
}
