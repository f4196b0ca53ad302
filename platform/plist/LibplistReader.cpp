// Property-list files through libplist: the file is parsed into libplist's
// tree, copied into the value model and the tree is freed at once.
#include "plist/LibplistReader.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// libplist 2.2 aborts (an assertion) when asked for a dictionary key that
// holds U+0000, which a binary list's UTF-16 key can carry. Such a list is
// found here, from its offset table, and refused before libplist reads it;
// whatever else is wrong with a list is left for libplist to refuse.
class BinaryKeyCheck {
 public:
  explicit BinaryKeyCheck(const std::string& bytes) : b_(bytes) {}

  bool hasKeyWithZeroUnit() {
    if (b_.size() < 40 || b_.compare(0, 6, "bplist") != 0) return false;
    trailer_ = b_.size() - 32;
    offsetSize_ = byte(trailer_ + 6);
    refSize_ = byte(trailer_ + 7);
    count_ = number(trailer_ + 8, 8);
    table_ = number(trailer_ + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || table_ > trailer_ ||
        count_ > (trailer_ - table_) / offsetSize_) {
      return false;
    }
    checked_.assign(static_cast<size_t>(count_), 0);
    for (uint64_t i = 0; i < count_; ++i) {
      size_t at = 0, n = 0, refs = 0;
      if (!objectAt(i, &at) || (byte(at) & 0xF0) != 0xD0 || !lengthAt(at, &n, &refs) ||
          n > (trailer_ - refs) / refSize_) {
        continue;
      }
      for (size_t k = 0; k < n; ++k) {
        if (zeroUnitIn(number(refs + k * refSize_, refSize_))) return true;
      }
    }
    return false;
  }

 private:
  uint8_t byte(size_t at) const { return static_cast<uint8_t>(b_[at]); }

  uint64_t number(size_t at, size_t width) const {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | byte(at + i);
    return v;
  }

  bool objectAt(uint64_t ref, size_t* at) const {
    if (ref >= count_) return false;
    uint64_t offset = number(static_cast<size_t>(table_ + ref * offsetSize_), offsetSize_);
    if (offset >= trailer_) return false;
    *at = static_cast<size_t>(offset);
    return true;
  }

  // The object's element count (in its marker, or an integer after it) and
  // where its elements start.
  bool lengthAt(size_t at, size_t* n, size_t* start) const {
    uint64_t length = byte(at) & 0x0F;
    size_t p = at + 1;
    if (length == 0x0F) {
      if (p >= trailer_ || (byte(p) & 0xF0) != 0x10 || (byte(p) & 0x0F) > 3) return false;
      size_t width = size_t(1) << (byte(p) & 0x0F);
      if (width > trailer_ - p - 1) return false;
      length = number(p + 1, width);
      p += 1 + width;
    }
    if (length > trailer_) return false;
    *n = static_cast<size_t>(length);
    *start = p;
    return true;
  }

  // Whether the object is a UTF-16 string with a zero unit; each object is
  // looked at once, however many dictionaries share it.
  bool zeroUnitIn(uint64_t ref) {
    size_t at = 0, units = 0, text = 0;
    if (!objectAt(ref, &at) || checked_[static_cast<size_t>(ref)]) return false;
    checked_[static_cast<size_t>(ref)] = 1;
    if ((byte(at) & 0xF0) != 0x60 || !lengthAt(at, &units, &text) ||
        units > (trailer_ - text) / 2) {
      return false;
    }
    for (size_t u = 0; u < units; ++u) {
      if (byte(text + 2 * u) == 0 && byte(text + 2 * u + 1) == 0) return true;
    }
    return false;
  }

  const std::string& b_;
  size_t trailer_ = 0;
  size_t offsetSize_ = 0, refSize_ = 0;
  uint64_t count_ = 0, table_ = 0;
  std::vector<uint8_t> checked_;
};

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
  if (BinaryKeyCheck(bytes).hasKeyWithZeroUnit()) return nullptr;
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
