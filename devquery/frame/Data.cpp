// The byte buffer of the device-query requests and answers.
#include "Data.h"

#include <climits>
#include <cstring>
#include <utility>

namespace {

// Keeps a private heap copy of bytes next to an int count of them. Constructors and assign go
// through copyOf, while append builds a joined array and swaps it in. A copied length of 0 yields
// a non-null array, so a null pointer marks a Data that was default-made or copied from one.
std::unique_ptr<unsigned char[]> copyOf(unsigned char const* bytes, int length) {
  std::unique_ptr<unsigned char[]> copy(new unsigned char[length > 0 ? length : 0]);
  if (bytes && length > 0) std::memcpy(copy.get(), bytes, static_cast<size_t>(length));
  return copy;
}

}  // namespace

Data::Data() = default;

Data::Data(unsigned char const* bytes, int length)
    : buffer(copyOf(bytes, bytes ? length : 0)), dataSize(bytes && length > 0 ? length : 0) {}

// A text longer than INT_MAX gives an empty Data, not a truncated count.
Data::Data(const std::string& text)
    : buffer(copyOf(reinterpret_cast<unsigned char const*>(text.data()),
                    text.size() > INT_MAX ? 0 : static_cast<int>(text.size()))),
      dataSize(text.size() > INT_MAX ? 0 : static_cast<int>(text.size())) {}

Data::Data(const Data& other)
    : buffer(other.buffer ? copyOf(other.buffer.get(), other.dataSize) : nullptr),
      dataSize(other.dataSize),
      headerSize(other.headerSize),
      errorCheckingByte(other.errorCheckingByte) {}

Data& Data::operator=(const Data& other) {
  if (this == &other) return *this;
  buffer = other.buffer ? copyOf(other.buffer.get(), other.dataSize) : nullptr;
  dataSize = other.dataSize;
  // The error code stays behind, as in the copy constructor, where it keeps its default of 0.
  errorCode = 0;
  headerSize = other.headerSize;
  errorCheckingByte = other.errorCheckingByte;
  return *this;
}

Data::~Data() = default;

void Data::assign(unsigned char const* bytes, int length) {
  if (!bytes || length <= 0) return;
  // The copy is complete before the old array is freed, so bytes may point into this buffer.
  buffer = copyOf(bytes, length);
  dataSize = length;
}

void Data::append(unsigned char const* bytes, int length) {
  if (!bytes || length <= 0) return;
  // Summed in 64 bits, since 2147483647 + 1 would overflow an int before the check.
  long long total = static_cast<long long>(dataSize) + length;
  if (total > INT_MAX) return;  // a Data never holds more than an int counts
  std::unique_ptr<unsigned char[]> joined(new unsigned char[total]);
  if (dataSize > 0) std::memcpy(joined.get(), buffer.get(), static_cast<size_t>(dataSize));
  std::memcpy(joined.get() + dataSize, bytes, static_cast<size_t>(length));
  buffer = std::move(joined);
  dataSize = static_cast<int>(total);
}
