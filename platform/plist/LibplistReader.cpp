// Property-list files through libplist: the file is parsed into libplist's
// tree, copied into PlistObject values and the tree is freed at once.
#include "plist/LibplistReader.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace plist {
namespace {

// Deeper nesting than this is no property list a model ships.
constexpr int kMaxDepth = 256;

struct PlistFree {
  void operator()(plist_t p) const { plist_free(p); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

std::unique_ptr<PlistObject> convert(plist_t node, int depth);

std::unique_ptr<PlistObject> convertDict(plist_t node, int depth) {
  auto dict = PlistObject::makeDictionary();
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(node, &iter);
  if (!iter) return nullptr;
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(node, iter, &key, &value);
    if (!value) {
      free(key);
      break;
    }
    std::unique_ptr<PlistObject> converted = convert(value, depth + 1);
    bool ok = key && converted;
    if (ok) dict->set(key, std::move(converted));
    free(key);
    if (!ok) {
      free(iter);
      return nullptr;
    }
  }
  free(iter);
  return dict;
}

std::unique_ptr<PlistObject> convertArray(plist_t node, int depth) {
  auto array = PlistObject::makeArray();
  uint32_t n = plist_array_get_size(node);
  for (uint32_t i = 0; i < n; ++i) {
    std::unique_ptr<PlistObject> item = convert(plist_array_get_item(node, i), depth + 1);
    if (!item) return nullptr;
    array->append(std::move(item));
  }
  return array;
}

std::unique_ptr<PlistObject> convertScalar(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      uint64_t len = 0;
      const char* s = plist_get_string_ptr(node, &len);
      return PlistObject::makeString(s ? std::string(s, static_cast<size_t>(len)) : std::string());
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return PlistObject::makeBoolean(b != 0);
    }
    case PLIST_UINT: {
      // Negative integers come back as their two's-complement bits.
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      return PlistObject::makeInteger(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return PlistObject::makeReal(d);
    }
    case PLIST_DATA: {
      uint64_t len = 0;
      const char* p = plist_get_data_ptr(node, &len);
      return PlistObject::makeData(p ? std::string(p, static_cast<size_t>(len)) : std::string());
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      return PlistObject::makeDate(sec + usec / 1e6);
    }
    default:
      return nullptr;
  }
}

std::unique_ptr<PlistObject> convert(plist_t node, int depth) {
  if (!node || depth > kMaxDepth) return nullptr;
  plist_type type = plist_get_node_type(node);
  if (type == PLIST_DICT) return convertDict(node, depth);
  if (type == PLIST_ARRAY) return convertArray(node, depth);
  return convertScalar(node);
}

bool readWhole(const std::string& path, std::string* out) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<unsigned long long>(st.st_size) <= LibplistReader::kMaxFileSize;
  char buf[65536];
  while (ok) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out->append(buf, static_cast<size_t>(n));
    if (out->size() > LibplistReader::kMaxFileSize) ok = false;
  }
  close(fd);
  return ok;
}

}  // namespace

std::unique_ptr<PlistObject> LibplistReader::parse(const std::string& bytes) const {
  if (bytes.empty() || bytes.size() > kMaxFileSize) return nullptr;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  PlistHandle owner(root);
  return convert(root, 0);
}

std::unique_ptr<PlistObject> LibplistReader::readFile(const std::string& path) const {
  std::string bytes;
  if (!readWhole(path, &bytes)) return nullptr;
  return parse(bytes);
}

const PlistReader& defaultPlistReader() {
  static const LibplistReader reader;
  return reader;
}

}  // namespace plist
}  // namespace platform
