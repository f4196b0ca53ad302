// Arbitrary bytes as the stored screen definition: parsed as a property
// list (XML or binary) and read into a zero-filled record. What that record
// writes is read back into a second record, whose dictionary form must
// read back exactly: the form is a fixed point after one round.
#include <stdlib.h>
#include <string.h>

#include <cstdint>
#include <memory>
#include <string>

#include "MiddleServerDictionary.h"
#include "plist/LibplistReader.h"
#include "plist/PlistWriter.h"

namespace {

using platform::values::ValueRef;
using Record = std::unique_ptr<_MiddleServerSetting>;

Record readBack(const platform::values::Value& dict) {
  std::string bytes;
  if (!platform::plist::serialize(dict, platform::plist::Format::Binary, &bytes)) abort();
  ValueRef parsed = platform::plist::LibplistReader().parse(bytes);
  if (!parsed) abort();
  Record record(new _MiddleServerSetting());
  if (MyCRVConvertDictToData(parsed.get(), record.get()) != 0) abort();
  return record;
}

ValueRef written(const _MiddleServerSetting& record) {
  ValueRef dict;
  if (MyCRVConvertDataToDict(&record, &dict) != 0 || !dict) abort();
  return dict;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ValueRef input = platform::plist::LibplistReader().parse(
      std::string(reinterpret_cast<const char*>(data), size));
  if (!input) return 0;
  Record first(new _MiddleServerSetting());
  int result = MyCRVConvertDictToData(input.get(), first.get());
  if (result != (input->isDictionary() ? 0 : -1)) abort();
  if (result != 0) return 0;
  Record second = readBack(*written(*first));
  Record third = readBack(*written(*second));
  if (memcmp(second.get(), third.get(), sizeof *second) != 0) abort();
  return 0;
}
