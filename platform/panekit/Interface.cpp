// panekit's interface helpers: icons, indented summary labels, grey labels.
#include <sys/stat.h>

#include "PKInterface.h"
#include "bundle/PluginBundle.h"
#include "widgets/Button.h"

namespace panekit {
namespace {

// A relative folder ("pv/JobManage/") as its elements; false when one of
// them cannot be a path element.
bool folderElements(const std::string& folder, std::string* out) {
  size_t start = 0;
  while (start < folder.size()) {
    size_t slash = folder.find('/', start);
    size_t end = slash == std::string::npos ? folder.size() : slash;
    std::string element = folder.substr(start, end - start);
    if (!platform::bundle::isSafePathElement(element)) return false;
    *out += "/" + element;
    start = end + 1;
  }
  return true;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<IconRef> GetIconRefArgument(VDSession session, const std::string& name,
                                          const std::string& base, const std::string& folder,
                                          uint32_t type) {
  if (!session || !session->Bundle || !platform::bundle::isSafePathElement(name)) {
    return std::nullopt;
  }
  std::string path = session->Bundle->resourcePath();
  if (!folderElements(base, &path) || !folderElements(folder, &path)) return std::nullopt;
  for (const char* extension : {"png", "tiff", "icns", "pdf"}) {
    std::string file = path + "/" + name + "." + extension;
    if (isRegularFile(file)) return IconRef{name, file, type};
  }
  return std::nullopt;
}

void CCControlSetIcon(platform::widgets::View* control, const std::optional<IconRef>& icon) {
  std::string name = icon ? icon->name : std::string();
  if (auto* image = dynamic_cast<platform::widgets::ImageView*>(control)) {
    image->setImage(name);
  } else if (auto* button = dynamic_cast<platform::widgets::Button*>(control)) {
    button->setImage(name);
  }
}

std::string MakeSummaryLabelWithIndent(const std::string& label, bool indent) {
  return indent ? "    " + label : label;
}

void VDStaticTextSetEnable(platform::widgets::View* label, bool enabled) {
  if (auto* c = dynamic_cast<platform::widgets::Control*>(label)) {
    c->setTextColor(enabled ? platform::widgets::Color::Black : platform::widgets::Color::Grey);
  }
}

}  // namespace panekit
