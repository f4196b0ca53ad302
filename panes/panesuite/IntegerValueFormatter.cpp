// The PIN field's formatter.
#include "IntegerValueFormatter.h"

#include "values/Utf16.h"

namespace panesuite {
namespace {

// Judges an edit by two things: the length of the whole text it would give, then the characters it
// brings in, so a deletion, which brings none, passes.
constexpr size_t kMaxDigits = 4;

}  // namespace

bool IntegerValueFormatter::isPartialStringValid(const std::string& partial,
                                                 platform::widgets::Range proposedSelection,
                                                 const std::string&,
                                                 platform::widgets::Range originalSelection,
                                                 std::string*, std::string*) {
  // "1234" with a "5" typed behind it makes 5 units, over 4.
  if (platform::values::utf16Length(partial) > kMaxDigits) return false;
  for (char16_t c : typedPart(partial, proposedSelection, originalSelection)) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace panesuite
