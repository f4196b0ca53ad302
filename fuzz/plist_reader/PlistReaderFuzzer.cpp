// Arbitrary bytes as a property-list file (customisation or system-version
// list): parsed, converted and looked up the way the filters read them.
#include <cstdint>
#include <string>

#include "common/PlistLookup.h"
#include "plist/LibplistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::plist::LibplistReader reader;
  platform::values::ValueRef root =
      reader.parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!root) return 0;
  const platform::values::Value* value =
      CFDictionaryGetValueWithType(root.get(), "ProductVersion", kPlistTypeString);
  if (value) (void)value->utf16Length();
  const platform::values::Value* parts =
      CFDictionaryGetValueWithType(root.get(), "PDL_Compornents", kPlistTypeDictionary);
  if (parts) (void)parts->deepCopy(false);
  return 0;
}
