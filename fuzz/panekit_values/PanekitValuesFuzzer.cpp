// Arbitrary bytes as what the colour panes read from stored settings, the
// lists and the queue: a stored value's nibble form and its sealed bytes,
// a device URI's host, a constraint program over condition results, and a
// strings-table format. The first byte picks the reader; the round trips
// that must hold are checked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PKConstraints.h"
#include "PKDeviceAddress.h"
#include "PKInterface.h"
#include "PKProtectedValues.h"

using namespace panekit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      std::optional<std::string> bytes = PDECoreNibbleDecode(text);
      if (bytes && PDECoreNibbleEncode(*bytes) != text) abort();
      if (PDECoreNibbleDecode(PDECoreNibbleEncode(text)) != text) abort();
      break;
    }
    case 1: {
      PDECoreOpenBytes(text, "");
      PDECoreOpenBytes(text, "key");
      std::optional<std::string> sealed = PDECoreSealBytes(text, "key");
      if (!sealed || PDECoreOpenBytes(*sealed, "key") != text) abort();
      if (PDECoreOpenBytes(*sealed, "other")) abort();
      break;
    }
    case 2: {
      int type = PDECoreConnectionTypeOfURI(text);
      // A dnssd URI would be resolved over the network: the type only.
      if (type == kConnectionBonjour) break;
      std::optional<std::string> host = PDECoreHostOfURI(text, type);
      if (host && !PDECoreIsUsableAddress(*host)) abort();
      break;
    }
    case 3: {
      // Condition results from the first bytes, then 32-bit codes.
      size_t count =
          text.empty() ? 0 : static_cast<unsigned char>(text[0]) % (kCSTMaxConditions + 1);
      bool results[kCSTMaxConditions] = {};
      for (size_t i = 0; i < count && i + 1 < text.size(); ++i) results[i] = text[i + 1] & 1;
      std::vector<int32_t> program((text.size() / 4) + 1);
      std::memcpy(program.data(), text.data(), text.size() / 4 * 4);
      PDECoreCSTRunProgram(program.data(), text.size() / 4, results, count);
      break;
    }
    default: {
      std::string out = platform::bundle::formatLocalized(text, {"%@", "%n", "arg"});
      (void)out;
      break;
    }
  }
  return 0;
}
