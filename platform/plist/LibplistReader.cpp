// Property-list files through libplist: the file is parsed into libplist's
// tree, copied into the value model and the tree is freed at once.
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

values::ValueRef convert(plist_t node, int depth, bool mut);

values::ValueRef convertDict(plist_t node, int depth, bool mut) {
  values::ValueRef dict = values::Value::makeDictionary(true);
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
    values::ValueRef converted = convert(value, depth + 1, mut);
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

values::ValueRef convertArray(plist_t node, int depth, bool mut) {
  values::ValueRef array = values::Value::makeArray(true);
  uint32_t n = plist_array_get_size(node);
  for (uint32_t i = 0; i < n; ++i) {
    values::ValueRef item = convert(plist_array_get_item(node, i), depth + 1, mut);
    if (!item) return nullptr;
    array->append(std::move(item));
  }
  return array;
}

values::ValueRef convertScalar(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      uint64_t len = 0;
      const char* s = plist_get_string_ptr(node, &len);
      return values::Value::makeString(s ? std::string(s, static_cast<size_t>(len))
                                         : std::string());
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return values::Value::makeBoolean(b != 0);
    }
    case PLIST_UINT: {
      // Negative integers come back as their two's-complement bits.
      uint64_t u = 0;
      plist_get_uint_val(node, &u);
      return values::Value::makeInteger(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return values::Value::makeReal(d);
    }
    case PLIST_DATA: {
      uint64_t len = 0;
      const char* p = plist_get_data_ptr(node, &len);
      return values::Value::makeData(p ? std::string(p, static_cast<size_t>(len)) : std::string());
    }
    case PLIST_DATE: {
      int32_t sec = 0, usec = 0;
      plist_get_date_val(node, &sec, &usec);
      return values::Value::makeDate(sec + usec / 1e6);
    }
    default:
      return nullptr;
  }
}

values::ValueRef convert(plist_t node, int depth, bool mut) {
  if (!node || depth > kMaxDepth) return nullptr;
  plist_type type = plist_get_node_type(node);
  if (type == PLIST_DICT || type == PLIST_ARRAY) {
    values::ValueRef built =
        type == PLIST_DICT ? convertDict(node, depth, mut) : convertArray(node, depth, mut);
    // Built mutable, then the whole tree frozen once when asked for an
    // immutable one.
    return built && !mut && depth == 0 ? built->deepCopy(false) : built;
  }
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

values::ValueRef LibplistReader::parse(const std::string& bytes, Mutability mutability) const {
  if (bytes.empty() || bytes.size() > kMaxFileSize) return nullptr;
  plist_t root = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  PlistHandle owner(root);
  return convert(root, 0, mutability == Mutability::MutableContainers);
}

values::ValueRef LibplistReader::readFile(const std::string& path, Mutability mutability) const {
  std::string bytes;
  if (!readWhole(path, &bytes)) return nullptr;
  return parse(bytes, mutability);
}

const PlistReader& defaultPlistReader() {
  static const LibplistReader reader;
  return reader;
}

}  // namespace plist
}  // namespace platform
