// The localized texts that take values (a pane's "PIN:" shows the allowed
// digits, an alert names the field that is empty): the values go where the
// text has "%@" (in order) or "%1$@", "%2$@", ...
// (by position, as a translation may need another order). Nothing else in
// the text is a conversion, so a translated text holding "%s" or "%n" is
// shown as it stands and can neither crash the dialog nor read its memory.
#pragma once
#include <string>
#include <vector>

namespace platform {
namespace bundle {

// "%%" is one "%"; a conversion whose value is missing stays as written.
std::string formatLocalized(const std::string& format, const std::vector<std::string>& values);

}  // namespace bundle
}  // namespace platform
