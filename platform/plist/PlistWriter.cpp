// Values to libplist's tree and out as XML or binary property lists.
#include "plist/PlistWriter.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {
namespace plist {
namespace {

// Builds a libplist tree from a value tree, has libplist encode it, and can put the bytes in a
// file. writeFile calls serialize, which calls the recursive build, and a failure at any depth
// fails the whole call. libplist nodes are plain C pointers: a handle owns each container while it
// is being filled, and a finished item belongs to the container it is added to.
struct PlistFree {
  void operator()(plist_t p) const { plist_free(p); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

// The root is depth 0, so values may sit up to 256 levels below it. The limit bounds the
// recursion, which a container holding itself would otherwise never end.
constexpr int kMaxDepth = 256;

plist_t build(const values::Value& v, int depth) {
  using K = values::Value::Kind;
  if (depth > kMaxDepth) return nullptr;
  switch (v.kind()) {
    case K::Dictionary: {
      PlistHandle dict(plist_new_dict());
      for (const auto& kv : v.entries()) {
        // A value reached under two keys is built once for each, because a libplist node can have
        // only one parent.
        plist_t item = build(*kv.second, depth + 1);
        // Returning here lets the handle free the dictionary with the items already added.
        if (!item) return nullptr;
        plist_dict_set_item(dict.get(), kv.first.c_str(), item);
      }
      return dict.release();
    }
    case K::Array: {
      PlistHandle array(plist_new_array());
      for (const auto& item : v.items()) {
        plist_t node = build(*item, depth + 1);
        if (!node) return nullptr;
        plist_array_append_item(array.get(), node);
      }
      return array.release();
    }
    case K::String:
      // libplist takes C strings: a string holding a NUL is refused rather
      // than written cut short.
      if (v.text().find('\0') != std::string::npos) return nullptr;
      return plist_new_string(v.text().c_str());
    case K::Integer:
      // libplist keeps integers as 64 bits; a negative one travels as its
      // two's-complement bits and is read back the same way.
      return plist_new_uint(static_cast<uint64_t>(v.integerValue()));
    case K::Real:
      return plist_new_real(v.realValue());
    case K::Boolean:
      return plist_new_bool(v.boolValue() ? 1 : 0);
    case K::Data:
      return plist_new_data(v.text().data(), v.text().size());
    case K::Date: {
      // Rounding down keeps the microseconds from going negative: -1.25 becomes -2 seconds and
      // 750000 microseconds.
      double whole = std::floor(v.realValue());
      // The negated form also refuses NaN, which fails every comparison. The cast to int32_t below
      // needs a value within this range.
      if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return nullptr;
      auto usec = static_cast<int32_t>((v.realValue() - whole) * 1e6);
      return plist_new_date(static_cast<int32_t>(whole), usec);
    }
  }
  return nullptr;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  // write may accept fewer bytes than asked, so each pass continues from done.
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool serialize(const values::Value& value, Format format, std::string* out) {
  if (!out) return false;
  PlistHandle root(build(value, 0));
  if (!root) return false;
  char* bytes = nullptr;
  uint32_t length = 0;
  if (format == Format::Xml) {
    plist_to_xml(root.get(), &bytes, &length);
  } else {
    plist_to_bin(root.get(), &bytes, &length);
  }
  if (!bytes) return false;
  out->assign(bytes, length);
  free(bytes);
  return true;
}

bool writeFile(const std::string& path, const values::Value& value, Format format, int mode) {
  std::string bytes;
  if (path.empty() || !serialize(value, format, &bytes)) return false;
  std::vector<char> temp(path.begin(), path.end());
  static const char kSuffix[] = ".XXXXXX";
  // sizeof counts the terminating NUL, which mkstemp needs, so 8 bytes are added. Extending the
  // full path keeps the file in the target's directory, and so lets rename replace the target in
  // one step.
  temp.insert(temp.end(), kSuffix, kSuffix + sizeof kSuffix);
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp applies its own restrictive mode, so the requested one is set on the descriptor, where
  // the umask has no effect. fsync comes before the rename so that the new name is not given to
  // unflushed data.
  bool ok = fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
  // close stands first so that the descriptor is released even when an earlier step failed.
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.data(), path.c_str()) == 0;
  if (!ok) unlink(temp.data());
  return ok;
}

}  // namespace plist
}  // namespace platform
