// panekit's interface helpers: icons from the plug-in's resources, the
// summary's indented labels and greying labels. Localized formats are the
// platform's (bundle/LocalizedFormat.h: texts only through "%@" and "%N$@",
// never a printf-style formatter).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "VDSession.h"
#include "bundle/LocalizedFormat.h"
#include "widgets/View.h"

namespace panekit {

// A named image of the plug-in's resources with its four-character type.
struct IconRef {
  std::string name;  // what the control shows
  std::string path;
  uint32_t type = 0;
};

// The image Resources/<base><folder><name>.png (or another image type) of
// the session's bundle ("pv/", "JobManage/", "Jobmanagement_print"); none
// when there is no such file. Names and folders are relative paths of path
// elements.
std::optional<IconRef> GetIconRefArgument(VDSession session, const std::string& name,
                                          const std::string& base, const std::string& folder,
                                          uint32_t type);
// Puts the icon on an image view or button (none: clears it).
void CCControlSetIcon(platform::widgets::View* control, const std::optional<IconRef>& icon);

// The label with 4 blanks in front when indented, else as it is.
std::string MakeSummaryLabelWithIndent(const std::string& label, bool indent);

// A label's text colour: black when enabled, grey when not.
void VDStaticTextSetEnable(platform::widgets::View* label, bool enabled);

}  // namespace panekit
